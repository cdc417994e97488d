#!/usr/bin/env python3
"""Every text the game shows has its Spanish.

lupdate, run over src/ui against a scratch copy of the committed catalogue, must find no text
that the catalogue lacks and none that the code no longer has; no translation may be
unfinished or empty, and each Spanish text keeps the %1 ... %9 and %n of its English.

  check_catalogue.py --source DIR --lupdate PATH [--break blank|new_text|gone_text|placeholder]

--break spoils the scratch copy (or the scanned code) one way first, so a test can show that
the check notices it.
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CATALOGUE = "translations/tumblewick_es.ts"
# Texts gone from the code stay in the scratch copy, marked vanished, so they are reported.
OPTIONS = ["-locations", "none", "-tr-function-alias", "translate+=translated"]


def placeholders(text):
    return sorted(set(re.findall(r"%(?:[1-9]|n)", text)))


def spoil(how, catalogue, work):
    extra = []
    text = catalogue.read_text(encoding="utf-8")
    if how == "blank":
        text = re.sub(r"<translation>[^<]+</translation>", "<translation></translation>", text, 1)
    elif how == "placeholder":
        text = re.sub(r"(<source>[^<]*%1[^<]*</source>\s*<translation>[^<]*)%1", r"\1", text, 1)
    elif how == "gone_text":
        text = text.replace("</context>", "    <message>\n        <source>A text the code no "
                            "longer has</source>\n        <translation>Un texto que ya no "
                            "está</translation>\n    </message>\n</context>", 1)
    elif how == "new_text":
        extra_file = work / "new_text.cpp"
        extra_file.write_text('QString f() { return QCoreApplication::translate("Kit", '
                              '"A text nobody put into Spanish"); }\n')
        extra.append(str(extra_file))
    catalogue.write_text(text, encoding="utf-8")
    return extra


def problems_in(catalogue):
    found = []
    root = ET.parse(catalogue).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"{name}: {source!r}"
            kind = translation.get("type") if translation is not None else "missing"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                found.append(f"{where} is {kind}")
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")]
            if message.get("numerus") != "yes":
                forms = [translation.text or ""]
            for form in forms:
                if not form.strip():
                    found.append(f"{where} has an empty translation")
                elif placeholders(form) != placeholders(source):
                    found.append(f"{where} -> {form!r} changes the placeholders")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--break", dest="spoil", default="")
    args = parser.parse_args()
    source = pathlib.Path(args.source)
    with tempfile.TemporaryDirectory() as scratch:
        work = pathlib.Path(scratch)
        catalogue = work / "tumblewick_es.ts"
        shutil.copy(source / CATALOGUE, catalogue)
        extra = spoil(args.spoil, catalogue, work)
        run = subprocess.run([args.lupdate, str(source / "src/ui"), *extra, "-extensions",
                              "cpp,hpp", "-I", str(source / "src"), *OPTIONS, "-ts", str(catalogue)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout, run.stderr, sep="\n")
            return 1
        found = problems_in(catalogue)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} text(s) out of step with the Spanish catalogue; run `cmake --build build --target "
              f"update_translations` and translate them in {CATALOGUE}")
        return 1
    print("every text has its Spanish")
    return 0


if __name__ == "__main__":
    sys.exit(main())
