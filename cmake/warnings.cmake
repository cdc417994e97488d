# One warning set for every target of ours, so gcc and clang agree on what breaks the build.
function(tumblewick_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(TUMBLEWICK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
