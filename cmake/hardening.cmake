# The distribution's hardening flags, as Debian builds its own packages: dpkg-buildflags with
# every hardening feature on (fortified libc calls, the strong stack protector, read-only
# relocations bound at start, format-string errors; Debian's gcc makes position-independent
# executables by default). Its optimisation, debug and path-mapping flags are left out: the
# build type sets those.
option(TUMBLEWICK_DISTRO_HARDENING "Add the hardening flags of dpkg-buildflags" OFF)
if(NOT TUMBLEWICK_DISTRO_HARDENING)
  return()
endif()

find_program(TUMBLEWICK_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(tumblewick_dpkg_buildflags kind out_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${TUMBLEWICK_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
  set(${out_var} ${flags} PARENT_SCOPE)
endfunction()

tumblewick_dpkg_buildflags(CPPFLAGS hardening_cppflags)
tumblewick_dpkg_buildflags(CXXFLAGS hardening_cxxflags)
tumblewick_dpkg_buildflags(LDFLAGS hardening_ldflags)
add_compile_options(${hardening_cppflags} ${hardening_cxxflags})
add_link_options(${hardening_ldflags})
list(JOIN hardening_cppflags " " shown_cpp)
list(JOIN hardening_cxxflags " " shown_cxx)
list(JOIN hardening_ldflags " " shown_ld)
message(STATUS "Hardening flags of dpkg-buildflags: ${shown_cpp} ${shown_cxx}; linker: ${shown_ld}")
