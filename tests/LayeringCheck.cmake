# The libraries' layering, checked by CTest on the sources:
#   cmake -DSOURCES=<src folder> -P LayeringCheck.cmake
# The platform library (src/nubo) sits below the game: none of its files includes a game header.
cmake_minimum_required(VERSION 3.22)
file(GLOB_RECURSE files "${SOURCES}/nubo/*.h" "${SOURCES}/nubo/*.cpp")
set(offenders "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]brisora/")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH name "${SOURCES}" "${file}")
    string(APPEND offenders "  ${name}: ${line}\n")
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "the platform library includes the game's headers:\n${offenders}")
endif()
