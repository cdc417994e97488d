#!/usr/bin/python3
"""Reads the running game through AT-SPI, as a screen reader would, and checks what it hears.

Started by run_screen_reader_check.sh with the game already up on a private bus. It opens
level 1 from home, skips the tutorial, checks that the board is a table of named tiles and
that no button or toggle on the way is named by a glyph, digits or a bare "On"/"Off", stamps
one tile with a click and checks that the tile's new name is both read and announced.
Prints the tree it read (board and buttons) so a person can see it; exits 1 on a fault.
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

BUTTON_ROLES = {"push button", "check box", "toggle button", "radio button"}
CELL_NAME = re.compile(r"^Row (\d+), column (\d+), (\w+) meadow, (empty|paw|friend|wrong paw)$")


def fault_of(name):
    """Why a button's name will not do, or None: it needs a word of three letters or more
    and must be more than a bare On or Off."""
    if not name.strip():
        return "empty"
    if re.fullmatch(r"\W*(on|off)\W*", name, re.IGNORECASE):
        return "a bare On or Off"
    if not re.search(r"[^\W\d_]{3,}", name):
        return "no word of three or more letters"
    return None


def the_game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and "tumblewick" in (app.name or "").lower():
            return app
    return None


def walk(acc, depth=0):
    try:
        role, name, count = acc.getRoleName(), acc.name, acc.childCount
    except Exception:  # a widget that went away mid-walk
        return
    yield depth, acc, role, name
    for i in range(count):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def wait_for(what, find, seconds=30.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        pump(0.2)
    sys.exit(f"screen reader check: gave up waiting for {what}")


EVENTS = []


def on_name_changed(event):
    try:
        EVENTS.append((event.source.getRoleName(), event.source.name))
    except Exception:
        pass


def pump(seconds):
    """Lets the bus deliver events for `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def button(name_start):
    def find():
        app = the_game()
        if app is None:
            return None
        for _, acc, role, name in walk(app):
            if role in BUTTON_ROLES and name.startswith(name_start) and showing(acc):
                return acc
        return None
    return find


def press(name_start):
    acc = wait_for(f'the button "{name_start}"', button(name_start))
    acc.queryAction().doAction(0)
    pump(1.0)


def board():
    app = the_game()
    if app is None:
        return None
    for _, acc, role, _ in walk(app):
        if role == "table" and showing(acc):
            return acc
    return None


def button_faults(app, where):
    faults = []
    for _, acc, role, name in walk(app):
        if role in BUTTON_ROLES and showing(acc):
            fault = fault_of(name)
            if fault:
                faults.append(f"{where}: {role} {name!r}: {fault}")
    return faults


def dump(app, out):
    for depth, _, role, name in walk(app):
        if role in BUTTON_ROLES or role in ("table", "table cell", "label") or name:
            out.append("  " * depth + f"{role} {name!r}")


def main():
    pyatspi.Registry.registerEventListener(on_name_changed, "object:property-change:accessible-name")
    faults = []
    app = wait_for("the game on the accessibility bus", the_game)
    press("Play")
    faults += button_faults(the_game(), "home, then level 1")
    press("Skip the tutorial")

    table = wait_for("the board table", board)
    grid = table.queryTable()
    tree = []
    dump(the_game(), tree)
    print("\n".join(tree))
    if grid.nRows != 4 or grid.nColumns != 4:
        faults.append(f"level 1 is 4 x 4, the table says {grid.nRows} x {grid.nColumns}")
    for r in range(grid.nRows):
        for c in range(grid.nColumns):
            name = grid.getAccessibleAt(r, c).name
            match = CELL_NAME.match(name)
            if not match or (int(match[1]), int(match[2])) != (r + 1, c + 1):
                faults.append(f"cell {r},{c} is named {name!r}")
    faults += button_faults(the_game(), "level 1")

    # A click on the top-left tile stamps a paw once the double-tap window has passed.
    cell = grid.getAccessibleAt(0, 0)
    box = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    EVENTS.clear()
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                    str(box.y + box.height // 2), "click", "1"], check=True)
    deadline = time.monotonic() + 15.0
    while time.monotonic() < deadline and not grid.getAccessibleAt(0, 0).name.endswith(", paw"):
        pump(0.2)
    pump(0.5)  # the announcement may trail the name a little
    name = grid.getAccessibleAt(0, 0).name
    print(f"after a click on the top-left tile: {name!r}")
    print(f"name changes announced: {EVENTS}")
    if not name.endswith(", paw"):
        faults.append(f"the stamped tile reads {name!r}")
    if ("table cell", name) not in EVENTS:
        faults.append("the stamped tile's new name was not announced")

    for fault in faults:
        print("FAULT", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
