# The fuzz targets in the test build: one program, doz_fuzz_seeds, holds every fuzz/<Target>.cpp
# with the seed-running main (fuzz/SeedMain.cpp) over the sanitized libraries of this build, linked
# once for all of them. Each target is compiled on its own, its LLVMFuzzerTestOneInput named
# <Target>TestOneInput, and is a CTest test (label "fuzz") that runs its seed corpus,
# fuzz/corpus/<Target>/: `doz_fuzz_seeds <Target> <corpus>`. The libFuzzer builds for fuzzing by
# hand are a project of their own (fuzz/CMakeLists.txt, scripts/fuzz.sh).
file(GLOB DOZ_FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
list(REMOVE_ITEM DOZ_FUZZ_TARGET_SOURCES ${PROJECT_SOURCE_DIR}/fuzz/SeedMain.cpp)
set(doz_fuzz_target_list)
foreach(source IN LISTS DOZ_FUZZ_TARGET_SOURCES)
  get_filename_component(target ${source} NAME_WE)
  set_source_files_properties(${source} PROPERTIES COMPILE_DEFINITIONS LLVMFuzzerTestOneInput=${target}TestOneInput
    SKIP_UNITY_BUILD_INCLUSION ON)
  string(APPEND doz_fuzz_target_list " TARGET(${target})")
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${target})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "The fuzz target ${target} has no seed corpus (fuzz/corpus/${target}/)")
  endif()
  add_test(NAME fuzz_${target} COMMAND doz_fuzz_seeds ${target} ${corpus})
  set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz)
endforeach()
# The main's table of the targets, rewritten only when the list changes.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/fuzz/SeedTargets.h
  CONTENT "// Every fuzz target of fuzz/, listed by fuzz/SeedTests.cmake.\n#define DOZ_FUZZ_SEED_TARGETS(TARGET)${doz_fuzz_target_list}\n")
add_executable(doz_fuzz_seeds ${PROJECT_SOURCE_DIR}/fuzz/SeedMain.cpp ${DOZ_FUZZ_TARGET_SOURCES})
target_include_directories(doz_fuzz_seeds PRIVATE ${CMAKE_BINARY_DIR}/fuzz)
# The static libraries give the program only what the targets reach: the readers of the engine,
# the scene graph (skins), the 3D model and particle effect readers, the platform library's
# parsers, property lists, the game's history and themes file, keyed archives, the radio between
# games and the launcher's deployment file.
target_link_libraries(doz_fuzz_seeds PRIVATE brisora_launcher brisora_game nubo doz_g3d_particles doz_assets doz_g3d
  doz_scene doz_headless doz_graphics doz_core platform_uikit platform_objects platform_bluetooth)
