# Shared settings for every brickroad target.
add_library(brickroad_options INTERFACE)
target_compile_options(brickroad_options INTERFACE -Wall -Wextra -Wpedantic)
if(BRICKROAD_WERROR)
  target_compile_options(brickroad_options INTERFACE -Werror)
endif()
if(BRICKROAD_SANITIZE)
  list(JOIN BRICKROAD_SANITIZE "," _brickroad_sanitizers)
  target_compile_options(brickroad_options INTERFACE -fsanitize=${_brickroad_sanitizers} -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=all)
  target_link_options(brickroad_options INTERFACE -fsanitize=${_brickroad_sanitizers})
endif()
if(BRICKROAD_MINIMAL_DEBUG_INFO)
  # Comes after the build type's -g, so it wins; function names and line tables still make whole backtraces.
  target_compile_options(brickroad_options INTERFACE -g1)
endif()

# brickroad_library(<name> [DEPS <targets>...])
# One static library per source folder: every .cpp below the calling folder, public headers from src/.
# A folder of headers only becomes an interface library.
function(brickroad_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(brickroad_${name} STATIC ${sources})
    target_include_directories(brickroad_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(brickroad_${name} PUBLIC brickroad_options ${ARG_DEPS})
  else()
    add_library(brickroad_${name} INTERFACE)
    target_include_directories(brickroad_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(brickroad_${name} INTERFACE brickroad_options ${ARG_DEPS})
  endif()
  add_library(brickroad::${name} ALIAS brickroad_${name})
endfunction()

# brickroad_test(<label> [DEPS <targets>...] [LABELS <labels>...] [LEAKS_UNCHECKED <gtest filter>])
# One GoogleTest executable per test folder, labelled by that folder for `ctest -L <label>`.
# LEAKS_UNCHECKED names tests that run without the leak checker: its stop-the-world step can crash on the threads
# of the X11 and GL drivers that real windows start, which says nothing about our code.
function(brickroad_test label)
  cmake_parse_arguments(ARG "" "LEAKS_UNCHECKED" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder whose tests are not written yet
  endif()
  add_executable(${label}_tests ${sources})
  target_link_libraries(${label}_tests PRIVATE brickroad_options brickroad_testing GTest::gmock GTest::gtest GTest::gtest_main ${ARG_DEPS})
  set(environment "BRICKROAD_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  if(ARG_LEAKS_UNCHECKED)
    gtest_discover_tests(${label}_tests DISCOVERY_MODE PRE_TEST TEST_FILTER "-${ARG_LEAKS_UNCHECKED}"
                         PROPERTIES LABELS "${label};${ARG_LABELS}" ENVIRONMENT "${environment}")
    gtest_discover_tests(${label}_tests DISCOVERY_MODE PRE_TEST TEST_FILTER "${ARG_LEAKS_UNCHECKED}"
                         PROPERTIES LABELS "${label};${ARG_LABELS}" ENVIRONMENT "${environment}"
                                    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
  else()
    gtest_discover_tests(${label}_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${label};${ARG_LABELS}"
                         ENVIRONMENT "${environment}")
  endif()
endfunction()
