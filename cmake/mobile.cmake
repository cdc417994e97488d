# Android and iOS packaging of the game (see docs/mobile.md): the phone ports' sources that only
# a phone build compiles, the Android package source directory and the iOS bundle. Desktop
# builds skip all of it.
if(NOT ANDROID AND NOT IOS)
  return()
endif()

set(TUMBLEWICK_APP_ID "com.pindlebar.tumblewick")
# The Android versionCode, from the one place the game keeps it.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/services/brand.hpp version_code_line
     REGEX "VERSION_CODE = [0-9]+")
string(REGEX MATCH "VERSION_CODE = ([0-9]+)" version_code_match "${version_code_line}")
set(TUMBLEWICK_VERSION_CODE ${CMAKE_MATCH_1})
if(NOT TUMBLEWICK_VERSION_CODE)
  message(FATAL_ERROR "No VERSION_CODE found in src/services/brand.hpp")
endif()

# Google's published sample AdMob app ids. They serve test ads only; a release needs the
# publisher's own ids in config/ads.json.
set(TUMBLEWICK_ADMOB_TEST_APP_ID_android "ca-app-pub-3940256099942544~3347511713")
set(TUMBLEWICK_ADMOB_TEST_APP_ID_ios "ca-app-pub-3940256099942544~1458002511")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/config/ads.json)

# The AdMob app id of one platform block of config/ads.json ("android" or "ios"); Google's
# sample id, with a warning, while the block holds no well-formed id of its own.
function(tumblewick_admob_app_id platform out_var)
  file(READ ${PROJECT_SOURCE_DIR}/config/ads.json ads_json)
  string(JSON app_id ERROR_VARIABLE json_error GET "${ads_json}" ${platform} app_id)
  string(STRIP "${app_id}" app_id)
  if(json_error OR NOT app_id MATCHES "^ca-app-pub-[0-9]+~[0-9]+$"
     OR app_id MATCHES "^ca-app-pub-0+~0+$")
    set(app_id ${TUMBLEWICK_ADMOB_TEST_APP_ID_${platform}})
    message(WARNING "config/ads.json holds no AdMob app id of its own for ${platform}: the "
                    "package carries Google's test app id ${app_id}, which serves test ads only "
                    "and must be replaced before a release")
  endif()
  set(${out_var} ${app_id} PARENT_SCOPE)
endfunction()

# The drawn icons (assets/icons/tumblewick_<N>.png), smallest first.
set(TUMBLEWICK_DRAWN_ICON_SIZES)
foreach(size 16 24 32 48 64 72 96 128 144 192 256 512 1024)
  if(EXISTS ${PROJECT_SOURCE_DIR}/assets/icons/tumblewick_${size}.png)
    list(APPEND TUMBLEWICK_DRAWN_ICON_SIZES ${size})
  endif()
endforeach()

# The smallest drawn icon at least `wanted` pixels wide, else the largest; "" when none is drawn.
function(tumblewick_icon_for wanted out_var)
  set(chosen "")
  foreach(size IN LISTS TUMBLEWICK_DRAWN_ICON_SIZES)
    set(chosen ${size})
    if(size GREATER_EQUAL wanted)
      break()
    endif()
  endforeach()
  if(chosen)
    set(${out_var} ${PROJECT_SOURCE_DIR}/assets/icons/tumblewick_${chosen}.png PARENT_SCOPE)
  else()
    set(${out_var} "" PARENT_SCOPE)
  endif()
endfunction()

if(ANDROID)
  # The API level Google Play requires new apps and updates to target at release (API 36 from
  # the end of August 2026); docs/mobile.md says how to move it.
  set(TUMBLEWICK_ANDROID_TARGET_SDK 36)
  tumblewick_admob_app_id(android TUMBLEWICK_ADMOB_APP_ID)
  set(package_dir ${CMAKE_BINARY_DIR}/android-package)

  # android/ as written, into the build tree: configure_file re-runs the configure step when
  # a file changes.
  file(GLOB_RECURSE android_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/android
       ${PROJECT_SOURCE_DIR}/android/*)
  list(REMOVE_ITEM android_files AndroidManifest.xml)
  foreach(file IN LISTS android_files)
    configure_file(${PROJECT_SOURCE_DIR}/android/${file} ${package_dir}/${file} COPYONLY)
  endforeach()

  # Launcher icons per density bucket (48 dp at 1x, 1.5x, 2x, 3x and 4x).
  set(TUMBLEWICK_ANDROID_ICON "@android:drawable/sym_def_app_icon")
  foreach(bucket mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192)
    string(REPLACE ":" ";" bucket "${bucket}")
    list(GET bucket 0 density)
    list(GET bucket 1 pixels)
    tumblewick_icon_for(${pixels} icon)
    if(icon)
      configure_file(${icon} ${package_dir}/res/mipmap-${density}/ic_launcher.png COPYONLY)
      set(TUMBLEWICK_ANDROID_ICON "@mipmap/ic_launcher")
    endif()
  endforeach()
  if(NOT TUMBLEWICK_DRAWN_ICON_SIZES)
    message(WARNING "No icon drawn yet in assets/icons: the package uses Android's default icon")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/android/AndroidManifest.xml
                 ${package_dir}/AndroidManifest.xml @ONLY)

  set_target_properties(tumblewick PROPERTIES
    QT_ANDROID_PACKAGE_SOURCE_DIR ${package_dir}
    QT_ANDROID_PACKAGE_NAME ${TUMBLEWICK_APP_ID}
    QT_ANDROID_VERSION_NAME ${PROJECT_VERSION}
    QT_ANDROID_VERSION_CODE ${TUMBLEWICK_VERSION_CODE}
    QT_ANDROID_MIN_SDK_VERSION 28
    QT_ANDROID_TARGET_SDK_VERSION ${TUMBLEWICK_ANDROID_TARGET_SDK})
  # Devices with 16 KB memory pages load only libraries whose segments are aligned to 16 KB
  # (Google Play requires it of new apps and updates). NDK r27 aligns so with
  # ANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES (set by the presets); the flag covers older NDKs.
  target_link_options(tumblewick PRIVATE "-Wl,-z,max-page-size=16384")
endif()

if(IOS)
  set(ios_sources
    ${PROJECT_SOURCE_DIR}/src/qt/ios/ios_window.mm
    ${PROJECT_SOURCE_DIR}/src/qt/ios/ios_platform_info.mm
    ${PROJECT_SOURCE_DIR}/src/qt/ios/ios_share.mm
    ${PROJECT_SOURCE_DIR}/src/qt/ios/ios_night_mode.mm
    ${PROJECT_SOURCE_DIR}/src/qt/ios/ios_ads_plugin.mm)
  target_sources(tumblewick_qt PRIVATE ${ios_sources})
  # Objects of UIKit and the SDK live in C++ members, so ARC manages them. Pedantic C++ has no
  # word for Objective-C's own syntax.
  set_source_files_properties(${ios_sources} PROPERTIES
    COMPILE_OPTIONS "-fobjc-arc;-Wno-pedantic")
  target_link_libraries(tumblewick_qt PRIVATE "-framework UIKit" "-framework AudioToolbox"
                                              "-framework CoreHaptics")

  set(TUMBLEWICK_IOS_GMA_DIR "" CACHE PATH
      "Folder with GoogleMobileAds.xcframework and UserMessagingPlatform.xcframework; empty builds the game without ads")
  if(TUMBLEWICK_IOS_GMA_DIR)
    if(CMAKE_VERSION VERSION_LESS 3.28)
      message(FATAL_ERROR "Linking the Google Mobile Ads xcframeworks needs CMake 3.28 or later")
    endif()
    foreach(framework GoogleMobileAds UserMessagingPlatform)
      if(NOT EXISTS ${TUMBLEWICK_IOS_GMA_DIR}/${framework}.xcframework)
        message(FATAL_ERROR "${framework}.xcframework not found in ${TUMBLEWICK_IOS_GMA_DIR}")
      endif()
      target_link_libraries(tumblewick_qt PRIVATE
                            ${TUMBLEWICK_IOS_GMA_DIR}/${framework}.xcframework)
    endforeach()
    target_compile_definitions(tumblewick_qt PRIVATE TUMBLEWICK_HAS_GMA)
    # The SDK's static frameworks carry Objective-C categories.
    target_link_options(tumblewick PRIVATE -ObjC)
  else()
    message(STATUS "TUMBLEWICK_IOS_GMA_DIR is empty: the iOS build has no ads")
  endif()

  tumblewick_admob_app_id(ios TUMBLEWICK_GAD_APP_ID)
  set(ios_stage ${CMAKE_BINARY_DIR}/ios)
  configure_file(${PROJECT_SOURCE_DIR}/ios/Info.plist ${ios_stage}/Info.plist @ONLY)

  # The asset catalog with the app icon: one opaque, square 1024-pixel image drawn by
  # tools/art (the App Store refuses an icon with transparency; iOS rounds it and makes the
  # other sizes).
  foreach(file Contents.json AppIcon.appiconset/Contents.json AppIcon.appiconset/AppIcon.png)
    configure_file(${PROJECT_SOURCE_DIR}/ios/Assets.xcassets/${file}
                   ${ios_stage}/Assets.xcassets/${file} COPYONLY)
  endforeach()
  target_sources(tumblewick PRIVATE ${ios_stage}/Assets.xcassets)
  # The privacy manifest: the required-reason APIs of the linked Qt libraries and what the ads
  # SDK collects (the SDK's own manifest comes with its framework).
  target_sources(tumblewick PRIVATE ${PROJECT_SOURCE_DIR}/ios/PrivacyInfo.xcprivacy)
  set_source_files_properties(${ios_stage}/Assets.xcassets
                              ${PROJECT_SOURCE_DIR}/ios/PrivacyInfo.xcprivacy PROPERTIES
                              MACOSX_PACKAGE_LOCATION Resources)

  set(TUMBLEWICK_IOS_TEAM "" CACHE STRING "Apple development team id used to sign the app")
  set_target_properties(tumblewick PROPERTIES
    MACOSX_BUNDLE TRUE
    MACOSX_BUNDLE_INFO_PLIST ${ios_stage}/Info.plist
    MACOSX_BUNDLE_GUI_IDENTIFIER ${TUMBLEWICK_APP_ID}
    MACOSX_BUNDLE_BUNDLE_VERSION ${TUMBLEWICK_VERSION_CODE}
    MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION}
    QT_IOS_LAUNCH_SCREEN ${PROJECT_SOURCE_DIR}/ios/LaunchScreen.storyboard
    XCODE_ATTRIBUTE_PRODUCT_BUNDLE_IDENTIFIER ${TUMBLEWICK_APP_ID}
    XCODE_ATTRIBUTE_ASSETCATALOG_COMPILER_APPICON_NAME AppIcon
    XCODE_ATTRIBUTE_TARGETED_DEVICE_FAMILY "1"
    XCODE_ATTRIBUTE_IPHONEOS_DEPLOYMENT_TARGET "16.0"
    XCODE_ATTRIBUTE_CODE_SIGN_STYLE Automatic
    XCODE_ATTRIBUTE_DEVELOPMENT_TEAM "${TUMBLEWICK_IOS_TEAM}")
endif()
