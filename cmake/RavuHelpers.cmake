# Small helpers shared by every folder's CMakeLists.txt.

add_custom_target(ravu_fuzzers)

# ravu_add_subfolders()
# Adds every subfolder of the current folder that has a CMakeLists.txt, in name order. A macro,
# so that what a subfolder sets in PARENT_SCOPE reaches the folder that calls it.
macro(ravu_add_subfolders)
  file(GLOB _ravu_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _ravu_children)
  foreach(_ravu_child ${_ravu_children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_ravu_child}/CMakeLists.txt)
      add_subdirectory(${_ravu_child})
    endif()
  endforeach()
endmacro()

# ravu_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l])
# A GoogleTest executable whose tests ctest runs one by one.
function(ravu_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests run through `cmake -E env` so that every variable reaches them: a list given as the
  # ENVIRONMENT property loses all but its first entry on its way through test discovery.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;RAVU_ASSET_DIR=${RAVU_ASSET_DIR};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${T_LABELS}")
endfunction()

# ravu_add_fuzzer(NAME SOURCES fuzz.cpp LIBS lib [CORPUS dir])
# With RAVU_FUZZ: a libFuzzer binary, run for RAVU_FUZZ_SECONDS by `ctest -L fuzz`.
# Without: the same entry point replays the seed corpus as an ordinary test, so a
# crash once found stays found.
function(ravu_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(RAVU_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(ravu_fuzzers ${name})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${work})
    add_test(NAME ${name}
             COMMAND ${name} -max_total_time=${RAVU_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                     ${work} ${F_CORPUS})
    set_tests_properties(${name} PROPERTIES LABELS fuzz)
  else()
    add_executable(${name}_replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/FuzzReplayMain.cpp)
    target_link_libraries(${name}_replay PRIVATE ${F_LIBS})
    if(F_CORPUS)
      add_test(NAME ${name}_replay COMMAND ${name}_replay ${F_CORPUS})
    endif()
  endif()
endfunction()
