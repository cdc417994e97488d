#!/usr/bin/env bash
# The phone packages' sources as the stores read them, checked here without an SDK: the
# Android manifest and the adaptive launcher icon, the iOS Info.plist, privacy manifest and
# asset catalog are well-formed and carry what a store submission needs, and every icon is
# at the size its slot asks for.
#
#   phone_packages_test.sh --source DIR
set -euo pipefail

source_dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --source) source_dir="$2"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
cd "$source_dir"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# Whether the XPath expression matches anything in the file (names compared without prefixes).
has() { [ "$(xmllint --xpath "count($2)" "$1" 2>/dev/null)" != "0" ]; }
want() {
  local file="$1" xpath="$2" what="$3"
  has "$file" "$xpath" && pass "$(basename "$file"): $what" || fail "$(basename "$file") lacks $what"
}
attr() { echo "@*[local-name()='$1']"; }

# A PNG's width, height and colour type (2 RGB, 6 RGBA) from its header.
png_facts() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N10 "$1")
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7])) ${b[9]}"
}

for xml in android/AndroidManifest.xml android/res/mipmap-anydpi-v26/ic_launcher.xml \
  ios/Info.plist ios/PrivacyInfo.xcprivacy; do
  if out=$(xmllint --noout --nonet "$xml" 2>&1); then pass "$xml is well-formed"; else fail "$xml: $out"; fi
done

# --- Android --------------------------------------------------------------------------------
manifest=android/AndroidManifest.xml
want "$manifest" "/manifest[@package='com.pindlebar.tumblewick']" "the package name"
for permission in INTERNET ACCESS_NETWORK_STATE VIBRATE; do
  want "$manifest" "//uses-permission[$(attr name)='android.permission.$permission']" "$permission"
done
want "$manifest" "//uses-permission[$(attr name)='com.google.android.gms.permission.AD_ID' and $(attr node)='remove']" \
  "the advertising id permission removed"
want "$manifest" "//application[$(attr icon) and $(attr roundIcon)]" "an icon and a round icon"
want "$manifest" "//activity[$(attr exported)='true'][intent-filter/action[$(attr name)='android.intent.action.MAIN'] and intent-filter/category[$(attr name)='android.intent.category.LAUNCHER']]" \
  "a launcher activity"
want "$manifest" "//application/meta-data[$(attr name)='com.google.android.gms.ads.APPLICATION_ID']" \
  "the AdMob app id"

adaptive=android/res/mipmap-anydpi-v26/ic_launcher.xml
for layer in background foreground; do
  ref=$(xmllint --xpath "string(/adaptive-icon/$layer/$(attr drawable))" "$adaptive" 2>/dev/null)
  if [[ "$ref" != @mipmap/* ]]; then
    fail "the adaptive icon's $layer is '$ref', not a mipmap"
    continue
  fi
  # 108 dp at every density bucket; the foreground floats on the background.
  for bucket in mdpi:108 hdpi:162 xhdpi:216 xxhdpi:324 xxxhdpi:432; do
    png="android/res/mipmap-${bucket%%:*}/${ref#@mipmap/}.png"
    side=${bucket##*:}
    if [ ! -f "$png" ]; then
      fail "the adaptive icon's $layer has no $png"
      continue
    fi
    read -r size type < <(png_facts "$png")
    [ "$size" = "${side}x${side}" ] || fail "$png is $size, not ${side}x${side}"
    [ "$layer" = background ] || [ "$type" = 6 ] || fail "$png has no transparency"
  done
done
[ "$failures" -eq 0 ] && pass "adaptive icon layers at every density"

# The legacy launcher icons: a drawn icon at least as large as each density's 48 dp.
for side in 48 72 96 144 192; do
  found=""
  for icon in assets/icons/tumblewick_*.png; do
    read -r size _ < <(png_facts "$icon")
    [ "${size%%x*}" -ge "$side" ] && found=1
  done
  [ -n "$found" ] || fail "no drawn icon reaches the ${side}-pixel launcher bucket"
done

# The store's target API level and the 16 KB page alignment of the native library.
target=$(sed -n 's/^ *set(TUMBLEWICK_ANDROID_TARGET_SDK \([0-9]*\))$/\1/p' cmake/mobile.cmake)
[ "${target:-0}" -ge 36 ] && pass "target API $target" ||
  fail "the target API level is '${target}', below the 36 Google Play requires"
grep -q -- '-Wl,-z,max-page-size=16384' cmake/mobile.cmake &&
  grep -q '"ANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES": "ON"' CMakePresets.json &&
  pass "native library aligned to 16 KB pages" || fail "the native library is not aligned to 16 KB pages"

# --- iOS --------------------------------------------------------------------------------------
plist=ios/Info.plist
for key in CFBundleIdentifier CFBundleShortVersionString CFBundleVersion CFBundleExecutable \
  CFBundleIconName UILaunchStoryboardName GADApplicationIdentifier SKAdNetworkItems \
  ITSAppUsesNonExemptEncryption UISupportedInterfaceOrientations; do
  want "$plist" "/plist/dict/key[.='$key']" "$key"
done
# No App Tracking Transparency prompt: the game does not track, so it has no usage text for
# one, and its privacy manifest says the same.
has "$plist" "/plist/dict/key[.='NSUserTrackingUsageDescription']" &&
  fail "Info.plist asks for tracking (NSUserTrackingUsageDescription) though the game does not track"

privacy=ios/PrivacyInfo.xcprivacy
want "$privacy" "/plist/dict/key[.='NSPrivacyTracking']/following-sibling::*[1][self::false]" \
  "NSPrivacyTracking false"
for category in FileTimestamp SystemBootTime DiskSpace UserDefaults; do
  want "$privacy" "//dict[string[.='NSPrivacyAccessedAPICategory$category']]/key[.='NSPrivacyAccessedAPITypeReasons']/following-sibling::array[1][string]" \
    "a reason for $category"
done
want "$privacy" "//dict[key[.='NSPrivacyCollectedDataType'] and key[.='NSPrivacyCollectedDataTypeLinked'] and key[.='NSPrivacyCollectedDataTypeTracking'] and key[.='NSPrivacyCollectedDataTypePurposes']]" \
  "collected data types with their use"
has "$privacy" "//key[.='NSPrivacyCollectedDataTypeTracking']/following-sibling::*[1][self::true]" &&
  fail "a collected data type is used for tracking"

catalog=ios/Assets.xcassets/AppIcon.appiconset
if cmake -DFILE="$catalog/Contents.json" -P tests/package/json_object.cmake >/dev/null 2>&1 &&
  grep -q '"filename" : "AppIcon.png"' "$catalog/Contents.json" &&
  grep -q '"size" : "1024x1024"' "$catalog/Contents.json"; then
  pass "the asset catalog names AppIcon.png at 1024x1024"
else
  fail "the asset catalog does not name AppIcon.png at 1024x1024"
fi
if [ -f "$catalog/AppIcon.png" ]; then
  read -r size type < <(png_facts "$catalog/AppIcon.png")
  [ "$size" = 1024x1024 ] && [ "$type" = 2 ] && pass "the App Store icon is 1024x1024 and opaque" ||
    fail "the App Store icon is $size with colour type $type, not 1024x1024 without alpha"
else
  fail "no $catalog/AppIcon.png"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
