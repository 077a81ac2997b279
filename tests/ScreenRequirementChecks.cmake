# Checks that the test run of scripts/test.sh (DOZ_REQUIRE_SCREENS=1) cannot pass on a machine
# without screens, run by CTest:
#   cmake -DPROGRAM=<test program> -DFILTER=<tests> -DWORK=<scratch folder> -DCHECK=<check> -P ScreenRequirementChecks.cmake
# CHECK=without-x: Xvfb cannot be started (PATH names only an empty folder). With the variable the
#   program fails, saying what is missing; without it (a person running the program by hand) the
#   tests are skipped with the same reason.
# CHECK=without-gl: EGL is pointed at no driver (__EGL_VENDOR_LIBRARY_DIRS names an empty folder),
#   so no GL context can be made: with the variable the program fails, and its output names EGL
#   and the package to install.
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/empty")

# run(<result prefix> <variables...>): runs the filtered tests with the variables set.
function(run prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN} "${PROGRAM}" --gtest_brief=1 "--gtest_filter=${FILTER}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${prefix}_status "${status}" PARENT_SCOPE)
  set(${prefix}_output "${out}${err}" PARENT_SCOPE)
endfunction()

if(CHECK STREQUAL "without-x")
  run(required "PATH=${WORK}/empty" DOZ_REQUIRE_SCREENS=1)
  if(required_status STREQUAL "0" OR NOT required_output MATCHES "cannot start Xvfb; install xvfb"
     OR NOT required_output MATCHES "DOZ_REQUIRE_SCREENS=1")
    message(FATAL_ERROR "without an X server, screens required: exit status ${required_status}\n${required_output}")
  endif()
  run(by_hand --unset=DOZ_REQUIRE_SCREENS "PATH=${WORK}/empty")
  if(NOT by_hand_status STREQUAL "0" OR NOT by_hand_output MATCHES "cannot start Xvfb"
     OR NOT by_hand_output MATCHES "SKIPPED")
    message(FATAL_ERROR "without an X server, by hand: exit status ${by_hand_status}\n${by_hand_output}")
  endif()
elseif(CHECK STREQUAL "without-gl")
  run(required "__EGL_VENDOR_LIBRARY_DIRS=${WORK}/empty" DOZ_REQUIRE_SCREENS=1)
  if(required_status STREQUAL "0" OR NOT required_output MATCHES "EGL[^\n]*install libegl-mesa0")
    message(FATAL_ERROR "without a GL context, screens required: exit status ${required_status}\n${required_output}")
  endif()
else()
  message(FATAL_ERROR "unknown CHECK '${CHECK}'")
endif()
