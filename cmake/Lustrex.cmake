# Shared build rules: warnings, sanitizers, and one call per library and per test suite.
include(LxVersion)

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# The fuzzing build: every library instrumented for libFuzzer's coverage, under the sanitizers.
if(LX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LX_FUZZ needs clang, whose libFuzzer drives the harnesses")
  endif()
  set(LX_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(LX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

if(LX_TSAN)
  if(LX_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

set(LX_LSAN_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/cmake/lsan.supp)

# lx_library(<name> <SHARED|STATIC> [DEPS <targets>...])
# Sources are every .cpp under <dir>/src; public headers live in <dir>/include/<name>/.
function(lx_library name kind)
  cmake_parse_arguments(LX "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${name} ${kind} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${LX_DEPS} PRIVATE ${LX_PRIVATE_DEPS})
  if(NOT kind STREQUAL "STATIC")
    lx_embed_version(${name})
  endif()
endfunction()

# lx_tests(<library> [MODULE] [DEPS <targets>...] [LABELS <labels>...] [UI_TESTS <filter>])
# One GoogleTest binary per library from <dir>/tests/*.cpp, discovered by CTest. For a filter
# module (MODULE) the binary does not link the plug-in: the tests load it as the program does.
# The tests that UI_TESTS names (a GoogleTest filter) run on the display, labelled "ui".
function(lx_tests library)
  if(NOT LX_TESTS)
    return()
  endif()
  cmake_parse_arguments(LX "MODULE" "UI_TESTS" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  set(target ${library}_tests)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  if(LX_MODULE)
    target_link_libraries(${target} PRIVATE ${LX_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  else()
    target_link_libraries(${target} PRIVATE ${library} ${LX_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  lx_embed_version(${target})
  # The reproducers of fuzzing finds, which the tests of the faults they found start from.
  target_compile_definitions(${target} PRIVATE LX_FUZZ_REGRESSIONS="${CMAKE_SOURCE_DIR}/fuzz/regressions/")
  # Sanitizer settings reach every run (discovery included) through `env`: a list-valued
  # ENVIRONMENT property loses all but its first entry in test discovery.
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
      ${CMAKE_SOURCE_DIR}/cmake/own-display.sh env ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
      LSAN_OPTIONS=suppressions=${LX_LSAN_SUPPRESSIONS}
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
  set(props "")
  if(LX_LABELS)
    list(APPEND props LABELS "${LX_LABELS}")
  endif()
  # Tests on the display drive a pointer and keyboard: each gets an X server of its own
  # (cmake/own-display.sh), so the input of one never lands in another's windows, and they run
  # side by side: each steps on its windows' own events, never on a clock.
  if("ui" IN_LIST LX_LABELS)
    list(APPEND props ENVIRONMENT LX_OWN_DISPLAY=1)
  endif()
  if(NOT LX_UI_TESTS)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES ${props})
    return()
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_FILTER "-${LX_UI_TESTS}"
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES ${props})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_FILTER "${LX_UI_TESTS}"
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES LABELS ui ENVIRONMENT LX_OWN_DISPLAY=1)
endfunction()

# lx_filter_module(<name> [DEPS <targets>...])
# An in-process server plug-in (<name>.so) from <dir>/src/*.cpp. Only the four server entry points
# of com/InprocServer.h are exported: everything else, including the code of static libraries
# linked in, stays hidden, so the module's own copies never bind to the host's symbols.
function(lx_filter_module name)
  cmake_parse_arguments(LX "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${name} MODULE ${sources})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE ${LX_DEPS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
  # Clang links its sanitizer runtimes into executables only: a sanitized module's calls into them
  # are resolved when the host loads it.
  if(NOT (LX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  lx_embed_version(${name})
endfunction()

# lx_register_module(<module>): after each build, lx-regsvr registers the module into the build
# tree's own registry (${CMAKE_BINARY_DIR}/config, the per-user folder of a program run with
# XDG_CONFIG_HOME pointing there); the user's own registry is left alone.
function(lx_register_module name)
  add_dependencies(${name} lx-regsvr)
  add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/config $<TARGET_FILE:lx-regsvr> $<TARGET_FILE:${name}>
      COMMENT "Registering ${name} in the build tree's registry" VERBATIM)
endfunction()
