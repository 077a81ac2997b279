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

# One test program per area, registered with CTest as one test: a process per test case would
# spend far more time starting sanitized processes than running tests. Run one case with
# --gtest_filter. A program whose cases take long (drawing screens) is registered as SHARDS tests
# that each run a share of its cases, so CTest spreads it over the cores.
#   doz_add_tests(name DIRS a b FLAT c FILES d/f.cpp EXCLUDE a/x/ LIBS lib1 lib2 [SHARDS n])
function(doz_add_tests name)
  cmake_parse_arguments(ARG "" "SHARDS" "LIBS" ${ARGN})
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
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}_${shard} PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
