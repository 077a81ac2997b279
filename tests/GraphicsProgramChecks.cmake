# Checks on the drawing test program as a whole, run by CTest:
#   cmake -DPROGRAM=<doz_graphics_tests> -DWORK=<scratch folder> -DCHECK=<check> -P GraphicsProgramChecks.cmake
# CHECK=without-gl: with EGL pointed at no driver (__EGL_VENDOR_LIBRARY_DIRS names an empty
#   folder, so no context can be made), the program fails cleanly: exit status 1, the missing
#   context reported once, no test run, no sanitizer report.
# CHECK=shader-cache: compiling shaders leaves Mesa's shader cache alone (XDG_CACHE_HOME names a
#   fresh folder, which must stay empty).
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/no-drivers" "${WORK}/cache")

if(CHECK STREQUAL "without-gl")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "__EGL_VENDOR_LIBRARY_DIRS=${WORK}/no-drivers"
                          "${PROGRAM}" --gtest_brief=1
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  string(REGEX MATCHALL "No headless GL ES context" reports "${all}")
  list(LENGTH reports count)
  if(NOT status STREQUAL "1" OR NOT count EQUAL 1 OR all MATCHES "Sanitizer|runtime error|\\[ RUN|\\[  FAILED")
    message(FATAL_ERROR "without a GL context: exit status ${status}, ${count} reports of the missing context:\n${all}")
  endif()
elseif(CHECK STREQUAL "shader-cache")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "XDG_CACHE_HOME=${WORK}/cache"
                          "${PROGRAM}" --gtest_brief=1 "--gtest_filter=ShaderProgramTest.*"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(GLOB_RECURSE cached "${WORK}/cache/*")
  if(NOT status STREQUAL "0" OR cached)
    message(FATAL_ERROR "shader tests: exit status ${status}; files in the cache folder: ${cached}\n${out}${err}")
  endif()
else()
  message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
