# The Qt game: port implementations on Qt (src/qt, tumblewick_qt), widgets and screens (src/ui,
# tumblewick_ui), the read-only resources embedded with the Qt resource system, and the
# executable. The phone ports' sources under src/qt/android and src/qt/ios compile to nothing on
# the desktop; cmake/mobile.cmake adds the iOS ones.
file(GLOB_RECURSE TUMBLEWICK_QT_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/qt/*.cpp ${PROJECT_SOURCE_DIR}/src/qt/*.hpp)
add_library(tumblewick_qt STATIC ${TUMBLEWICK_QT_SOURCES})
set_target_properties(tumblewick_qt PROPERTIES AUTOMOC ON)
# The core's signals have an `emit` member; Qt code says Q_EMIT instead of the macro.
target_compile_definitions(tumblewick_qt PUBLIC QT_NO_EMIT)
target_link_libraries(tumblewick_qt PUBLIC tumblewick_ports_std Qt6::Widgets Qt6::Multimedia
                                           Qt6::Network)
tumblewick_warnings(tumblewick_qt)

# The studio card and the motifs it is drawn with, on Qt Gui alone: the studio splash paints the
# intro with it and the art tool (tools/art) writes the still picture from it.
set(TUMBLEWICK_CARD_SOURCES ${PROJECT_SOURCE_DIR}/src/ui/kit/drawn_motifs.cpp
  ${PROJECT_SOURCE_DIR}/src/ui/kit/drawn_motifs.hpp ${PROJECT_SOURCE_DIR}/src/ui/kit/studio_card.cpp
  ${PROJECT_SOURCE_DIR}/src/ui/kit/studio_card.hpp)
add_library(tumblewick_studio_card STATIC ${TUMBLEWICK_CARD_SOURCES})
target_link_libraries(tumblewick_studio_card PUBLIC tumblewick_puzzle Qt6::Gui)
tumblewick_warnings(tumblewick_studio_card)

file(GLOB_RECURSE TUMBLEWICK_UI_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/ui/*.cpp ${PROJECT_SOURCE_DIR}/src/ui/*.hpp)
list(REMOVE_ITEM TUMBLEWICK_UI_SOURCES ${TUMBLEWICK_CARD_SOURCES})
add_library(tumblewick_ui STATIC ${TUMBLEWICK_UI_SOURCES})
set_target_properties(tumblewick_ui PROPERTIES AUTOMOC ON)
target_link_libraries(tumblewick_ui PUBLIC tumblewick_services tumblewick_qt tumblewick_studio_card
                                           Qt6::Widgets)
tumblewick_warnings(tumblewick_ui)

# The texts in other languages: the committed Qt Linguist sources under translations/ become
# .qm catalogues at build time, embedded under :/i18n. `cmake --build build --target
# update_translations` brings the sources up to date with the texts in the code.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)
set(TUMBLEWICK_TS_FILES ${PROJECT_SOURCE_DIR}/translations/tumblewick_es.ts)
qt_add_translations(tumblewick_ui TS_FILES ${TUMBLEWICK_TS_FILES} RESOURCE_PREFIX "/i18n"
  LUPDATE_OPTIONS -no-obsolete -locations none -tr-function-alias translate+=translated)

# Level files, configuration, our own assets and the licence texts the "About" panel shows,
# at the paths the game names them by.
file(GLOB_RECURSE TUMBLEWICK_RESOURCE_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/data/*.json ${PROJECT_SOURCE_DIR}/config/*.json
  ${PROJECT_SOURCE_DIR}/assets/* ${PROJECT_SOURCE_DIR}/packaging/licenses/*.txt)
list(FILTER TUMBLEWICK_RESOURCE_FILES EXCLUDE REGEX "^assets/fonts/")
# The icons are installed beside the game; only the sizes a window icon is drawn at are read
# by it (the window manager's title bar, task switcher and dock, up to 256 pixels).
list(FILTER TUMBLEWICK_RESOURCE_FILES EXCLUDE REGEX
     "^assets/icons/tumblewick_(72|96|144|192|512|1024)\\.png$")
list(TRANSFORM TUMBLEWICK_RESOURCE_FILES PREPEND ${PROJECT_SOURCE_DIR}/)
qt_add_resources(tumblewick_ui "tumblewick_data" PREFIX "/" BASE ${PROJECT_SOURCE_DIR}
  FILES ${TUMBLEWICK_RESOURCE_FILES})

# Quicksand comes from Debian's fonts-quicksand at build time; it is not committed.
set(TUMBLEWICK_FONT_DIR /usr/share/fonts/truetype/quicksand)
set(TUMBLEWICK_FONT_STAGE ${CMAKE_BINARY_DIR}/staged_resources)
set(TUMBLEWICK_FONTS)
foreach(face Regular Bold)
  set(font_src ${TUMBLEWICK_FONT_DIR}/Quicksand-${face}.ttf)
  if(EXISTS ${font_src})
    configure_file(${font_src} ${TUMBLEWICK_FONT_STAGE}/assets/fonts/Quicksand-${face}.ttf COPYONLY)
    list(APPEND TUMBLEWICK_FONTS ${TUMBLEWICK_FONT_STAGE}/assets/fonts/Quicksand-${face}.ttf)
  else()
    message(WARNING "Quicksand-${face}.ttf not found; install fonts-quicksand")
  endif()
endforeach()
if(TUMBLEWICK_FONTS)
  qt_add_resources(tumblewick_ui "tumblewick_fonts" PREFIX "/" BASE ${TUMBLEWICK_FONT_STAGE}
    FILES ${TUMBLEWICK_FONTS})
endif()

qt_add_executable(tumblewick ${PROJECT_SOURCE_DIR}/src/main.cpp)
target_link_libraries(tumblewick PRIVATE tumblewick_ui)
tumblewick_warnings(tumblewick)

# The desktop install layout and Debian package; the Android and iOS packaging.
include(${PROJECT_SOURCE_DIR}/cmake/install.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/mobile.cmake)
