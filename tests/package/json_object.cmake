# Exits non-zero unless FILE holds one JSON object: `cmake -DFILE=path -P json_object.cmake`.
file(READ "${FILE}" text)
string(JSON kind ERROR_VARIABLE error TYPE "${text}")
if(error OR NOT kind STREQUAL "OBJECT")
  message(FATAL_ERROR "${FILE} is not a JSON object: ${error}")
endif()
