# Desktop install layout and the Debian package: the game, its launcher entry, its AppStream
# record and its icons under the freedesktop names. Phones package through Gradle and Xcode.
if(ANDROID OR IOS)
  return()
endif()

include(GNUInstallDirs)

set(TUMBLEWICK_APP_ID "com.pindlebar.tumblewick")
set(TUMBLEWICK_INSTALL_COMPONENT "game")
set(TUMBLEWICK_ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS tumblewick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT ${TUMBLEWICK_INSTALL_COMPONENT})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TUMBLEWICK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT ${TUMBLEWICK_INSTALL_COMPONENT})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TUMBLEWICK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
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
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tumblewick is a single-player logic puzzle. Every board is split into meadows; seat one "
  "animal friend in every row, every column and every meadow, so that no two friends touch, "
  "not even at the corners. A campaign of levels, a daily puzzle and an endless mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Pindlebar Studio")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Only the game's own files: tools, tests and benchmarks stay out of the package.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};${TUMBLEWICK_INSTALL_COMPONENT};/")
include(CPack)
