# The standard headers nearly every source file includes, parsed once per library or test program
# instead of once per file (about a quarter of the compile time of an unoptimised build).
set(DOZ_PRECOMPILED_HEADERS <cstdint> <functional> <memory> <optional> <string> <string_view> <vector>)

# Collects the .cpp files of an area: DIRS are searched with their subfolders, FLAT without them,
# FILES are single files, and any path starting with an EXCLUDE prefix is left out (it belongs to
# another area: "doz/utils/viewport/" a folder, "doz/utils/ScreenUtils.cpp" a file).
function(doz_collect_sources out)
  cmake_parse_arguments(ARG "" "" "DIRS;FLAT;FILES;EXCLUDE" ${ARGN})
  set(sources)
  foreach(file IN LISTS ARG_FILES)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_FLAT)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE)
    string(LENGTH "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" prefix_length)
    foreach(source IN LISTS sources)
      string(SUBSTRING "${source}" 0 ${prefix_length} prefix)
      if(prefix STREQUAL "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
        list(REMOVE_ITEM sources "${source}")
      endif()
    endforeach()
  endforeach()
  # A source that includes the GL ES or EGL headers is compiled on its own in a unity build: their
  # macros (GL_VERSION, GL_VENDOR, ...) would replace the engine's GL20 constants of the same names
  # in the files batched after it.
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" gl_includes REGEX "^#include <(GLES[23]?|EGL)/")
    if(gl_includes)
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# One static library per area: every .cpp below the area's folders belongs to it. An area that has
# only headers so far becomes an interface library, so the tree builds at every step.
#   doz_add_library(name DIRS a b FLAT c FILES d/f.cpp EXCLUDE a/x/ LINK public-deps PRIVATE_LINK private-deps
#                   [INCLUDE include-dir, by default src/])
function(doz_add_library name)
  cmake_parse_arguments(ARG "" "INCLUDE" "LINK;PRIVATE_LINK" ${ARGN})
  doz_collect_sources(sources ${ARG_UNPARSED_ARGUMENTS})
  if(NOT ARG_INCLUDE)
    set(ARG_INCLUDE ${PROJECT_SOURCE_DIR}/src)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE})
    target_precompile_headers(${name} PRIVATE ${DOZ_PRECOMPILED_HEADERS})
    target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE})
    target_link_libraries(${name} INTERFACE ${ARG_LINK} ${ARG_PRIVATE_LINK})
  endif()
endfunction()

# The cores CTest runs the tests on: a program registered with SHARDS CORES gets one shard per core.
# scripts/test.sh passes the cores it has; by default, the cores this process may use.
if(NOT DEFINED DOZ_TEST_CORES)
  execute_process(COMMAND nproc OUTPUT_VARIABLE doz_cores OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT doz_cores MATCHES "^[0-9]+$")
    cmake_host_system_information(RESULT doz_cores QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  set(DOZ_TEST_CORES ${doz_cores} CACHE STRING "The cores CTest runs the tests on (shards of the long test programs)")
endif()

# One test program per area, registered with CTest as one test: a process per test case would
# spend far more time starting sanitized processes than running tests. Run one case with
# --gtest_filter. A program whose cases take long (drawing screens, the game in a window) is
# registered as SHARDS tests that each run a share of its cases (SHARDS CORES: one per core of
# DOZ_TEST_CORES), so CTest spreads it over the cores; a case far longer than the others is named
# in ALONE (a GoogleTest filter) and runs as a test of its own (<name>_<Suite>), so no shard waits
# for it. COST orders the program's tests before the others (CTest starts the costliest first; a
# fresh build has no timings of its own), its ALONE tests first of all.
#   doz_add_tests(name DIRS a b FLAT c FILES d/f.cpp EXCLUDE a/x/ LIBS lib1 lib2 [SHARDS n|CORES]
#                 [ALONE Suite.* ...] [COST c])
function(doz_add_tests name)
  cmake_parse_arguments(ARG "" "SHARDS;COST" "LIBS;ALONE" ${ARGN})
  doz_collect_sources(sources ${ARG_UNPARSED_ARGUMENTS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Files the tests read from the tree (regression inputs).
  target_compile_definitions(${name} PRIVATE DOZ_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # Every test file includes GoogleTest and the common standard headers: parsed once per program.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> ${DOZ_PRECOMPILED_HEADERS})
  set(shards ${ARG_SHARDS})
  if(shards STREQUAL "CORES")
    set(shards ${DOZ_TEST_CORES})
  endif()
  set(rest)
  set(tests)
  foreach(filter IN LISTS ARG_ALONE)
    string(REGEX REPLACE "[^A-Za-z0-9]" "" suite "${filter}")
    add_test(NAME ${name}_${suite} COMMAND ${name} --gtest_brief=1 --gtest_filter=${filter})
    if(ARG_COST)
      math(EXPR cost "${ARG_COST} * 2")
      set_tests_properties(${name}_${suite} PROPERTIES COST ${cost})
    endif()
    list(APPEND rest ${filter})
  endforeach()
  set(others)
  if(rest)
    list(JOIN rest ":" joined)
    set(others --gtest_filter=-${joined})
  endif()
  if(NOT shards OR shards LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 ${others})
    list(APPEND tests ${name})
  else()
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1 ${others})
      set_tests_properties(${name}_${shard} PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
      list(APPEND tests ${name}_${shard})
    endforeach()
  endif()
  if(ARG_COST)
    set_tests_properties(${tests} PROPERTIES COST ${ARG_COST})
  endif()
endfunction()
