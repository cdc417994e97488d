# Desktop install layout and the Debian package: the game under games/ (where Debian keeps
# games), its manual page, its copyright and changelog, its launcher entry, its AppStream record
# and its icons under the freedesktop names. Phones package through Gradle and Xcode.
if(ANDROID OR IOS)
  return()
endif()

include(GNUInstallDirs)

set(TUMBLEWICK_APP_ID "com.pindlebar.tumblewick")
set(TUMBLEWICK_INSTALL_COMPONENT "game")
set(TUMBLEWICK_ICON_SIZES 16 24 32 48 64 128 256 512)
set(TUMBLEWICK_MAINTAINER "Pindlebar Studio <packaging@pindlebar.example>")
set(TUMBLEWICK_HOMEPAGE "https://pindlebar.example/tumblewick/")
set(TUMBLEWICK_INSTALL_GAMESDIR "games" CACHE STRING
    "Folder of the game's executable, under the install prefix")

install(TARGETS tumblewick RUNTIME DESTINATION ${TUMBLEWICK_INSTALL_GAMESDIR}
        COMPONENT ${TUMBLEWICK_INSTALL_COMPONENT})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TUMBLEWICK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT ${TUMBLEWICK_INSTALL_COMPONENT})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TUMBLEWICK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT ${TUMBLEWICK_INSTALL_COMPONENT})

# The copyright file in Debian's machine-readable format, with the licence texts of
# packaging/licenses laid in as its continuation lines.
function(tumblewick_dep5_text file out_var)
  file(READ ${file} text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out_var} " ${text}" PARENT_SCOPE)
endfunction()
set(doc_stage ${CMAKE_BINARY_DIR}/package-docs)
tumblewick_dep5_text(${PROJECT_SOURCE_DIR}/packaging/licenses/Tumblewick.txt
                     TUMBLEWICK_LICENSE_TEXT)
tumblewick_dep5_text(${PROJECT_SOURCE_DIR}/packaging/licenses/OFL-1.1.txt TUMBLEWICK_OFL_TEXT)
tumblewick_dep5_text(${PROJECT_SOURCE_DIR}/packaging/licenses/Expat.txt TUMBLEWICK_EXPAT_TEXT)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${doc_stage}/copyright @ONLY)

# The changelog and the manual page, compressed as Debian's policy asks (gzip -9n: the best
# compression and no time stamp, so that the package builds the same every time).
find_program(TUMBLEWICK_GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${doc_stage}/changelog COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/tumblewick.6.in ${doc_stage}/tumblewick.6 @ONLY)
add_custom_command(
  OUTPUT ${doc_stage}/changelog.gz ${doc_stage}/tumblewick.6.gz
  COMMAND ${TUMBLEWICK_GZIP} -9nkf ${doc_stage}/changelog ${doc_stage}/tumblewick.6
  DEPENDS ${doc_stage}/changelog ${doc_stage}/tumblewick.6
  COMMENT "Compressing the changelog and the manual page")
add_custom_target(tumblewick_package_docs
                  DEPENDS ${doc_stage}/changelog.gz ${doc_stage}/tumblewick.6.gz)
# `make package` builds only the game's target.
add_dependencies(tumblewick tumblewick_package_docs)
install(FILES ${doc_stage}/copyright ${doc_stage}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tumblewick
        COMPONENT ${TUMBLEWICK_INSTALL_COMPONENT})
install(FILES ${doc_stage}/tumblewick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT ${TUMBLEWICK_INSTALL_COMPONENT})

# The icons are drawn by tools/art; a size that has not been drawn yet is left out of the
# install rather than stood in for.
set(TUMBLEWICK_INSTALLED_ICON_SIZES)
set(TUMBLEWICK_MISSING_ICON_SIZES)
foreach(size IN LISTS TUMBLEWICK_ICON_SIZES)
  set(icon ${PROJECT_SOURCE_DIR}/assets/icons/tumblewick_${size}.png)
  if(EXISTS ${icon})
    install(FILES ${icon}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TUMBLEWICK_APP_ID}.png
            COMPONENT ${TUMBLEWICK_INSTALL_COMPONENT})
    list(APPEND TUMBLEWICK_INSTALLED_ICON_SIZES ${size})
  else()
    list(APPEND TUMBLEWICK_MISSING_ICON_SIZES ${size})
  endif()
endforeach()
if(TUMBLEWICK_MISSING_ICON_SIZES)
  list(JOIN TUMBLEWICK_MISSING_ICON_SIZES " " missing_sizes)
  message(STATUS "Tumblewick icons not drawn yet, left out of the install: ${missing_sizes} "
                 "(assets/icons/tumblewick_<N>.png)")
endif()

# The Debian package. Library dependencies come from dpkg-shlibdeps; Qt's media back ends
# and the xcb platform plugin ship inside the libraries' own packages.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tumblewick")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Pindlebar Studio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cosy logic puzzle: seat one animal friend per row, column and meadow")
# The long description in lines short enough for a terminal; CPack puts the summary first,
# indents each line and writes the empty line between paragraphs as Debian's ".".
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tumblewick is a single-player logic puzzle. Every board is a square split\n"
  "into meadows: seat one animal friend in every row, every column and every\n"
  "meadow, so that no two friends touch, not even at the corners.\n"
  "\n"
  "Play a campaign of numbered levels, a daily puzzle with a streak calendar,\n"
  "or an endless mode of freshly generated boards with exactly one solution.\n"
  "Hints of three strengths explain the next logical step, and a goose called\n"
  "Honk keeps an eye on wrong seats.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TUMBLEWICK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TUMBLEWICK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Only the game's own files: tools, tests and benchmarks stay out of the package.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};${TUMBLEWICK_INSTALL_COMPONENT};/")
include(CPack)
