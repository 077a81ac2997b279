# The fuzz targets in the test build: each fuzz/<Target>.cpp is linked with the seed-running main
# (fuzz/SeedMain.cpp) over the sanitized libraries of this build, and is a CTest test (label
# "fuzz") that runs its seed corpus, fuzz/corpus/<Target>/. The libFuzzer builds for fuzzing by
# hand are a project of their own (fuzz/CMakeLists.txt, scripts/fuzz.sh).
file(GLOB DOZ_FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
list(REMOVE_ITEM DOZ_FUZZ_TARGET_SOURCES ${PROJECT_SOURCE_DIR}/fuzz/SeedMain.cpp)
add_library(doz_fuzz_seed_main OBJECT ${PROJECT_SOURCE_DIR}/fuzz/SeedMain.cpp)
foreach(source IN LISTS DOZ_FUZZ_TARGET_SOURCES)
  get_filename_component(target ${source} NAME_WE)
  set(program ${target}Seeds)
  add_executable(${program} ${source} $<TARGET_OBJECTS:doz_fuzz_seed_main>)
  # The static libraries give each target only what it reaches: the readers of the engine, the
  # scene graph (skins), the 3D model and particle effect readers, the platform library's parsers, property lists,
  # the game's history and themes file, keyed archives and the radio between games.
  target_link_libraries(${program} PRIVATE brisora_game nubo doz_g3d_particles doz_assets doz_g3d doz_scene doz_headless
    doz_graphics doz_core platform_uikit platform_objects platform_bluetooth)
  # The deployment file's reader belongs to the launcher.
  if(target STREQUAL "DeploymentFuzz")
    target_link_libraries(${program} PRIVATE brisora_launcher)
  endif()
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${target})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "The fuzz target ${target} has no seed corpus (fuzz/corpus/${target}/)")
  endif()
  add_test(NAME fuzz_${target} COMMAND ${program} ${corpus})
  set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz)
endforeach()
