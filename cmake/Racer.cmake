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

# The fence: nothing has the source tree on its include path. Each library
# publishes the headers of its folder outside detail/ as links under
# <build>/fence/<name>/public, with their "engine/core/X.h" paths, and only
# what links it sees them there. Its own sources also see the whole folder,
# detail/ included, through <build>/fence/<name>/private. So an include of a
# library that is not named as a dependency, or of another's detail/, fails
# to compile. The links are made again at every configure; the glob notices
# a header that is added or moved.
# racer_fence(NAME PUBLIC|INTERFACE|PRIVATE [HEADERS ...]): PUBLIC for a
# library, INTERFACE for a header-only one (public part only), PRIVATE for a
# program (its own folder only). HEADERS publishes just those of the folder.
function(racer_fence name scope)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(fence ${CMAKE_BINARY_DIR}/fence/${name})
  file(REMOVE_RECURSE ${fence})
  if(NOT scope STREQUAL "PRIVATE")
    if(ARG_HEADERS)
      set(headers ${ARG_HEADERS})
    else()
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    foreach(header ${headers})
      if(header MATCHES "(^|/)detail/")
        continue()
      endif()
      set(link ${fence}/public/${folder}/${header})
      get_filename_component(link_dir ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${link_dir})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${link} SYMBOLIC)
    endforeach()
    file(MAKE_DIRECTORY ${fence}/public)
    target_include_directories(${name} ${scope} ${fence}/public)
  endif()
  if(NOT scope STREQUAL "INTERFACE")
    get_filename_component(private_dir ${fence}/private/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${private_dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${fence}/private/${folder} SYMBOLIC)
    target_include_directories(${name} BEFORE PRIVATE ${fence}/private)
  endif()
endfunction()

# racer_library(NAME SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# DEPS are used by the sources only; PUBLIC_DEPS also by the public headers,
# so whatever links NAME sees them too.
function(racer_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  racer_fence(${name} PUBLIC)
  target_compile_options(${name} PRIVATE ${RACER_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# racer_program(NAME SOURCES ... [DEPS ...]): an executable of the game.
function(racer_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RACER_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# racer_test(NAME SOURCES ... [DEPS ...] [LABELS ...])
# Tests run with the working directory set to the build tree and a private
# data directory, so they never touch the player's saved preferences; files
# they write for a person to look at go to RACER_TEST_OUTPUT_DIR.
function(racer_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  racer_fence(${name} PRIVATE)
  target_compile_options(${name} PRIVATE ${RACER_WARNINGS})
  target_compile_definitions(${name} PRIVATE RACER_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-data")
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

# racer_fuzzer(NAME SOURCES ... [DEPS ...]): a libFuzzer target (clang only,
# RACER_BUILD_FUZZ); the fuzzers target builds them all.
function(racer_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  racer_fence(${name} PRIVATE)
  target_compile_options(${name} PRIVATE ${RACER_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
endfunction()
