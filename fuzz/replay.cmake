# The fuzz corpora as ordinary tests: each target's entry point, linked to a small main that
# runs it once on every committed seed, in every tree with tests (libFuzzer is not needed).
set(TUMBLEWICK_FUZZ_TARGETS fuzz_level_catalog fuzz_save_manager fuzz_board_restore
                            fuzz_puzzle_input)
foreach(target IN LISTS TUMBLEWICK_FUZZ_TARGETS)
  add_executable(${target}_replay ${PROJECT_SOURCE_DIR}/fuzz/${target}.cpp
                                  ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(${target}_replay PRIVATE tumblewick_test_support)
  target_compile_definitions(${target}_replay PRIVATE
    TUMBLEWICK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  tumblewick_warnings(${target}_replay)
  add_test(NAME fuzz_replay.${target}
           COMMAND ${target}_replay ${PROJECT_SOURCE_DIR}/fuzz/corpus/${target})
  set_tests_properties(fuzz_replay.${target} PROPERTIES TIMEOUT 300 LABELS fuzz_replay)
endforeach()

# The puzzle tool's readers, without its main.
get_target_property(puzzle_tool_sources tumblewick-puzzle SOURCES)
list(FILTER puzzle_tool_sources EXCLUDE REGEX "^main\\.cpp$")
list(TRANSFORM puzzle_tool_sources PREPEND ${PROJECT_SOURCE_DIR}/tools/puzzle/)
target_sources(fuzz_puzzle_input_replay PRIVATE ${puzzle_tool_sources})
target_include_directories(fuzz_puzzle_input_replay PRIVATE ${PROJECT_SOURCE_DIR}/tools/puzzle)
