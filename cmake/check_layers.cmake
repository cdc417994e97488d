# The include arrows between the source folders, checked on every build: a file may include
# only from its own folder and the folders listed for it below, so the floors of the game link
# one way. The core floors use the standard library and nlohmann/json alone.
#
#   cmake -DROOT=<source dir> [-DSTAMP=<file written on success>] [-DGRAPH=ON]
#         -P cmake/check_layers.cmake
#
# With GRAPH=ON it prints the folder-level graph of the includes it found instead of checking.

cmake_minimum_required(VERSION 3.25)

# Each folder and the folders its files may include, lowest floor first. A folder not named
# here is not checked; an include of a folder not allowed is an error.
set(LAYER_FOLDERS
  platform calendar characters puzzle ports_std monetization services
  qt ui/kit ui/board ui/screens ui
  tools/sound tools/levels tools/puzzle tools/art)
set(ALLOWED_platform)
set(ALLOWED_calendar platform)
set(ALLOWED_characters platform)
set(ALLOWED_puzzle calendar characters platform)
set(ALLOWED_ports_std puzzle calendar characters platform)
set(ALLOWED_monetization puzzle calendar characters platform)
set(ALLOWED_services monetization puzzle calendar characters platform)
set(ALLOWED_qt ports_std platform)
set(CORE_FOR_UI services monetization ports_std puzzle calendar characters platform qt)
set(ALLOWED_ui/kit ${CORE_FOR_UI})
set(ALLOWED_ui/board ui/kit ${CORE_FOR_UI})
set(ALLOWED_ui/screens ui/board ui/kit ${CORE_FOR_UI})
set(ALLOWED_ui ui/screens ui/board ui/kit ${CORE_FOR_UI})
set(ALLOWED_tools/sound ports_std puzzle calendar characters platform)
set(ALLOWED_tools/levels ports_std puzzle calendar characters platform)
set(ALLOWED_tools/puzzle services monetization ports_std puzzle calendar characters platform)
# The art tool paints with the game's own colours.
set(ALLOWED_tools/art ui/kit puzzle calendar characters platform)
# Folders whose angle-bracket includes must be standard headers (<vector>) or nlohmann/json.
set(STANDARD_ONLY
  platform calendar characters puzzle ports_std monetization services
  tools/sound tools/levels tools/puzzle)

if(NOT ROOT)
  message(FATAL_ERROR "check_layers: pass -DROOT=<source dir>")
endif()

# The folder a path (relative to the source root, "src/puzzle/x.cpp") belongs to, or "".
function(layer_of_file path out)
  set(layer "")
  if(path MATCHES "^src/ui/(kit|board|screens)/")
    set(layer "ui/${CMAKE_MATCH_1}")
  elseif(path MATCHES "^src/([a-z_]+)/")
    set(layer "${CMAKE_MATCH_1}")
  elseif(path MATCHES "^src/ui/[^/]+$")
    set(layer "ui")
  elseif(path MATCHES "^tools/([a-z_]+)/")
    set(layer "tools/${CMAKE_MATCH_1}")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The folder a quoted include names ("ui/kit/label.hpp" -> ui/kit), or "" for one beside the file.
function(layer_of_include name out)
  set(layer "")
  if(name MATCHES "^ui/(kit|board|screens)/")
    set(layer "ui/${CMAKE_MATCH_1}")
  elseif(name MATCHES "^([a-z_]+)/")
    set(layer "${CMAKE_MATCH_1}")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.hpp ${ROOT}/src/*.mm
     ${ROOT}/tools/*.cpp ${ROOT}/tools/*.hpp)
list(SORT files)
set(faults "")
set(edges "")
foreach(file IN LISTS files)
  layer_of_file(${file} from)
  if(NOT from IN_LIST LAYER_FOLDERS)
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*(include|import)[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(line MATCHES "[<\"]([^>\"]+)[>\"]")
      set(name "${CMAKE_MATCH_1}")
    else()
      continue()
    endif()
    if(line MATCHES "^[ \t]*#[ \t]*(include|import)[ \t]*<")
      # Standard headers have no extension and no folder; nlohmann/json is the one library.
      # The one atomic file writer needs the POSIX calls that sync and rename (every target
      # platform has them).
      if(from IN_LIST STANDARD_ONLY AND NOT name MATCHES "^[a-z_]+$" AND
         NOT name MATCHES "^nlohmann/" AND
         NOT (file MATCHES "src/ports_std/atomic_file\\.cpp$" AND
              name MATCHES "^(fcntl|unistd|sys/stat)\\.h$"))
        list(APPEND faults "${file}: <${name}> is not the standard library (${from} builds without Qt or a platform SDK)")
      endif()
      continue()
    endif()
    if(name MATCHES "\\.\\./")
      list(APPEND faults "${file}: \"${name}\" climbs out of its folder; name headers from src/")
      continue()
    endif()
    layer_of_include(${name} to)
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    list(APPEND edges "${from} -> ${to}")
    if(NOT to IN_LIST ALLOWED_${from})
      list(APPEND faults "${file}: ${from} may not include \"${name}\" (${to} is not below ${from})")
    endif()
  endforeach()
endforeach()

if(GRAPH)
  list(REMOVE_DUPLICATES edges)
  foreach(from IN LISTS LAYER_FOLDERS)
    set(targets "")
    foreach(edge IN LISTS edges)
      if(edge MATCHES "^${from} -> (.+)$")
        list(APPEND targets ${CMAKE_MATCH_1})
      endif()
    endforeach()
    list(JOIN targets ", " joined)
    message("${from} -> ${joined}")
  endforeach()
  return()
endif()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "Include arrows broken (${count}); see cmake/check_layers.cmake:\n  ${listed}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
