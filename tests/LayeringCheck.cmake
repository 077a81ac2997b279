# The libraries' layering, checked by CTest on the sources:
#   cmake -DSOURCES=<src folder> -P LayeringCheck.cmake
# Every library of src/ sits on a layer, lowest first. A file may include the headers of its own
# library and of libraries on lower layers; a header of a library on its own layer (a sibling) or
# a higher one is an offence. docs/ARCHITECTURE.md draws the same order; a library added to
# src/CMakeLists.txt gets its line here, and a source file in no library fails the check.
cmake_minimum_required(VERSION 3.22)

# "layer:library:folder prefix" entries. The longest prefix that starts a path names its library
# (doz/graphics/d3i/loader/ belongs to the asset manager, doz/graphics/d3i/ to the 3D library,
# doz/graphics/ to the graphics core).
set(layering
  # Our layers in place of the phone's frameworks: the object runtime of the stand-in SDKs and
  # the layers over a Linux library only.
  "1:platform_objects:platform/objects/"
  "1:platform_http:platform/http/"
  "1:platform_glview:platform/glview/"
  "1:platform_audio:platform/audio/"
  "1:platform_haptics:platform/haptics/"
  "1:platform_bluetooth:platform/bluetooth/"
  "1:platform_push:platform/push/"
  "1:platform_tracking:platform/tracking/"
  "1:platform_auth:platform/auth/"
  # The layers that hand out native objects: the application model and the stand-in SDKs.
  "2:platform_uikit:platform/uikit/"
  "2:platform_social:platform/social/"
  "2:platform_ads:platform/ads/"
  "2:platform_consent:platform/consent/"
  "2:platform_analytics:platform/analytics/"
  # The engine, from its core up.
  "3:doz_core:doz/"
  "4:doz_headless:doz/backends/headless/"
  "4:doz_graphics:doz/graphics/"
  "4:doz_graphics:doz/utils/viewport/"
  "4:doz_graphics:doz/utils/ScreenUtils."
  "5:doz_scene:doz/scenes/"
  "5:doz_d3i:doz/graphics/d3i/"
  "6:doz_assets:doz/assets/"
  "6:doz_assets:doz/graphics/d3i/loader/"
  "7:doz_d3i_particles:doz/graphics/d3i/particles/"
  # The platform library and game protocol, the SDK adapters, the social wrapper, the game.
  "8:nubo:nubo/"
  "9:bindings:bindings/"
  "10:dozfacebook:dozfacebook/"
  "11:brisora_game:brisora/"
  # The application shell sits above the game, which never depends on it; the launcher joins
  # the two, and the program starts the launcher.
  "12:doz_ios:doz/backends/ios/"
  "13:brisora_launcher:brisora/launcher/"
  "14:brisora:main.cpp")

# The entries, longest prefix first, so that the first prefix that starts a path names its
# library; and the top folders they name, to read only the includes of our own headers.
set(entries "")
set(roots "")
foreach(entry IN LISTS layering)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 2 prefix)
  string(LENGTH "${prefix}" length)
  math(EXPR key "1000 + ${length}")
  list(APPEND entries "${key}:${entry}")
  string(REGEX REPLACE "/.*$" "" root "${prefix}")
  list(APPEND roots "${root}")
endforeach()
list(SORT entries ORDER DESCENDING)
list(REMOVE_DUPLICATES roots)
list(JOIN roots "|" roots_pattern)
string(REPLACE "." "\\." roots_pattern "${roots_pattern}")

# Sets layer_library and layer_number for a path relative to src/ (both empty when no entry
# fits); remembers each answer, since most headers are included many times.
macro(layer_of path)
  if(DEFINED "layer_cache_${path}")
    set(layer_library "${layer_cache_${path}}")
    set(layer_number "${layer_cache_number_${path}}")
  else()
    set(layer_library "")
    set(layer_number "")
    foreach(entry IN LISTS entries)
      string(REPLACE ":" ";" parts "${entry}")
      list(GET parts 3 prefix)
      string(FIND "${path}" "${prefix}" position)
      if(position EQUAL 0)
        list(GET parts 1 layer_number)
        list(GET parts 2 layer_library)
        break()
      endif()
    endforeach()
    set("layer_cache_${path}" "${layer_library}")
    set("layer_cache_number_${path}" "${layer_number}")
  endif()
endmacro()

file(GLOB_RECURSE files RELATIVE "${SOURCES}" "${SOURCES}/*.h" "${SOURCES}/*.cpp")
if(NOT files)
  message(FATAL_ERROR "no sources under '${SOURCES}'")
endif()
set(offenders "")
set(strays "")
foreach(file IN LISTS files)
  layer_of("${file}")
  set(library "${layer_library}")
  set(layer "${layer_number}")
  if(NOT library)
    string(APPEND strays "  ${file}\n")
    continue()
  endif()
  file(STRINGS "${SOURCES}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${roots_pattern})")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" included "${line}")
    layer_of("${included}")
    set(included_library "${layer_library}")
    set(included_layer "${layer_number}")
    if(NOT included_library OR included_library STREQUAL library)
      continue()
    endif()
    if(NOT included_layer LESS layer)
      string(APPEND offenders
        "  ${file} (${library}, layer ${layer}) includes ${included} (${included_library}, layer ${included_layer})\n")
    endif()
  endforeach()
endforeach()
set(failures "")
if(strays)
  string(APPEND failures "sources that belong to no library of the layering (add their folder to "
    "tests/LayeringCheck.cmake and docs/ARCHITECTURE.md):\n${strays}")
endif()
if(offenders)
  string(APPEND failures "a library includes a header of its own layer or a higher one:\n${offenders}")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
