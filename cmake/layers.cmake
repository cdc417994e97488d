# Every build first checks the include arrows between the source folders
# (cmake/check_layers.cmake), so an upward include fails the build before anything compiles.
file(GLOB_RECURSE TUMBLEWICK_LAYERED_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.hpp ${PROJECT_SOURCE_DIR}/src/*.mm
  ${PROJECT_SOURCE_DIR}/tools/*.cpp ${PROJECT_SOURCE_DIR}/tools/*.hpp)
set(TUMBLEWICK_LAYERS_STAMP ${CMAKE_BINARY_DIR}/include_arrows.stamp)
add_custom_command(
  OUTPUT ${TUMBLEWICK_LAYERS_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${TUMBLEWICK_LAYERS_STAMP}
          -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
  DEPENDS ${TUMBLEWICK_LAYERED_FILES} ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking the include arrows between the source folders"
  VERBATIM)
add_custom_target(tumblewick_layers ALL DEPENDS ${TUMBLEWICK_LAYERS_STAMP})
