# Shared build rules. Every folder globs its own sources, so adding a file needs no CMake edit.

set(LUMETRA_WARNINGS -Wall -Wextra)

# lumetra_add_library(<name> [DEPS <targets>...])
# A static library of every .cpp below the calling folder (main.cpp excepted).
# A folder without sources yet becomes an interface library, so its dependants still link.
function(lumetra_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${LUMETRA_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# lumetra_add_tests(<label> LIBS <targets>...)
# One test program per *_test.cpp in the calling folder, each test case registered with CTest
# under the folder's label.
function(lumetra_add_tests label)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  file(GLOB helpers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER helpers EXCLUDE REGEX "_test\\.cpp$")
  # The tests build without a warning: one that appears fails the build, so it is mended at once.
  set(warnings ${LUMETRA_WARNINGS} -Werror)
  # The folder's shared helpers are compiled once and linked into each of its programs.
  set(common ${label}_testcommon)
  add_library(${common} INTERFACE)
  target_link_libraries(${common} INTERFACE ${ARG_LIBS} lumetra_testmain)
  target_compile_definitions(${common} INTERFACE
    LUMETRA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    LUMETRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(helpers)
    add_library(${label}_testhelpers OBJECT ${helpers})
    target_link_libraries(${label}_testhelpers PUBLIC ${common})
    target_compile_options(${label}_testhelpers PRIVATE ${warnings})
  endif()
  foreach(test ${tests})
    get_filename_component(stem ${test} NAME_WE)
    set(exe ${label}_${stem})
    add_executable(${exe} ${test})
    target_link_libraries(${exe} PRIVATE ${common})
    if(helpers)
      target_link_libraries(${exe} PRIVATE ${label}_testhelpers)
    endif()
    target_compile_options(${exe} PRIVATE ${warnings})
    gtest_discover_tests(${exe}
      TEST_PREFIX "${label}."
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()

# lumetra_add_benchmarks(<label> LIBS <targets>...)
# One Google Benchmark program per .cpp in the calling folder. Built, never run by the tests.
function(lumetra_add_benchmarks label)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB benches CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(bench ${benches})
    get_filename_component(stem ${bench} NAME_WE)
    add_executable(bench_${label}_${stem} ${bench})
    target_link_libraries(bench_${label}_${stem} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_compile_options(bench_${label}_${stem} PRIVATE ${LUMETRA_WARNINGS})
  endforeach()
endfunction()
