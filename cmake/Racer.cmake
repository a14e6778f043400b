# Helpers shared by every library, test and benchmark of the project.

# Test programs labelled "threaded" also hang off this target, so the
# ThreadSanitizer build compiles only what it runs.
add_custom_target(threaded_tests)

# GCC 12 reports false overlaps in std::string concatenation at -O3
# (-Wrestrict); the release build of the game must not fail on them.
set(RACER_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND RACER_WARNINGS -Wno-restrict)
endif()

# racer_library(NAME SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
function(racer_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${RACER_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# racer_test(NAME SOURCES ... [DEPS ...] [LABELS ...])
# Tests run with the working directory set to the build tree and a private
# data directory, so they never touch the player's saved preferences.
function(racer_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RACER_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  set(props ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if("threaded" IN_LIST ARG_LABELS)
    add_dependencies(threaded_tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# racer_bench(NAME SOURCES ... [DEPS ...])
function(racer_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RACER_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
