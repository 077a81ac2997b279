# The sanitized build (DOZ_SANITIZE): AddressSanitizer with its leak checker and
# UndefinedBehaviorSanitizer, every undefined behaviour fatal.
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# Links the runtime's default options (cmake/SanitizerDefaults.cpp) into every program the build
# defines, so no program can be left without them; called once, after every target is defined.
# The file is compiled without instrumentation: it links into the unsanitized asset makers too,
# where nothing reads it.
function(doz_link_sanitizer_defaults)
  add_library(doz_sanitizer_defaults OBJECT ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
  target_compile_options(doz_sanitizer_defaults PRIVATE -fno-sanitize=all)
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${below})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE doz_sanitizer_defaults)
      endif()
    endforeach()
  endwhile()
endfunction()
