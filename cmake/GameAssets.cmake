# The game's packaged assets, made in the normal build by our own tools from sources in the
# repository (tools/README.md says how each kind is made) into one folder, ${BRISORA_ASSETS_DIR}:
#   brisora_dice_frames  the dice and dice-cup frames, into ${BRISORA_ART_SRC_DIR}/dice for the packer
#   brisora_images       every image and the atlas (tools/art)
#   brisora_fonts        fonts/coolvetica-{18,24,32,38}.fnt and their pages
#   brisora_sounds       sounds/*.wav
#   brisora_assets       all of the above plus a copy of the repository's assets/, and a link
#                        "assets" beside the game executable, where the shell looks for them.
# The tools build optimised and without sanitizers in every configuration, so the asset step stays
# short even in the sanitized test build.
if(NOT DEFINED BRISORA_ASSETS_DIR)
  set(BRISORA_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
endif()
set(BRISORA_ART_SRC_DIR ${CMAKE_BINARY_DIR}/art-src)

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
if(NOT TARGET PkgConfig::SPNG)
  pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET GLOBAL spng)
endif()

# An asset maker: optimised and unsanitized whatever the build type.
function(brisora_asset_tool target)
  target_compile_options(${target} PRIVATE -O2 -fno-sanitize=all)
  target_link_options(${target} PRIVATE -fno-sanitize=all)
endfunction()

add_subdirectory(tools/g2d)
add_subdirectory(tools/dice)
add_subdirectory(tools/sounds)

# Fonts: the interface font at four sizes, white glyphs, from a free rounded sans. The characters:
# tools/fonts/charset.txt plus every character the translation bundles use, so a new text cannot
# miss a glyph, and the scripts and symbols of people's names (tools/fonts/name-ranges.txt), those
# the rounded sans lacks drawn from a fallback sans; code 149 (the text field's default password
# bullet) gets the glyph of U+2022, and U+202F (the narrow no-break space that groups a French
# number's digits, which the font lacks) the no-break space's. A character no font has is drawn
# as the replacement mark.
set(BRISORA_FONT_FILE /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  CACHE FILEPATH "The TrueType font the interface fonts are rasterised from (Debian package fonts-comfortaa)")
set(BRISORA_FALLBACK_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  CACHE FILEPATH "The TrueType font of the characters the interface font lacks (Debian package fonts-dejavu-core)")
file(GLOB brisora_text_bundles CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/i18n/*.properties)
set(brisora_font_chars --chars ${PROJECT_SOURCE_DIR}/tools/fonts/charset.txt
  --ranges ${PROJECT_SOURCE_DIR}/tools/fonts/name-ranges.txt --fallback ${BRISORA_FALLBACK_FONT_FILE})
foreach(bundle IN LISTS brisora_text_bundles)
  list(APPEND brisora_font_chars --chars ${bundle})
endforeach()
set(brisora_font_outputs)
set(brisora_font_commands)
foreach(size 18 24 32 38)
  list(APPEND brisora_font_outputs ${BRISORA_ASSETS_DIR}/fonts/coolvetica-${size}.fnt)
  list(APPEND brisora_font_commands COMMAND dozfont ${BRISORA_FONT_FILE} ${size} ${BRISORA_ASSETS_DIR}/fonts
    coolvetica-${size} ${brisora_font_chars} --map 149=8226 --map 8239=160 --missing-glyph)
endforeach()
add_custom_command(
  OUTPUT ${brisora_font_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BRISORA_ASSETS_DIR}/fonts
  ${brisora_font_commands}
  DEPENDS dozfont ${BRISORA_FONT_FILE} ${BRISORA_FALLBACK_FONT_FILE} ${PROJECT_SOURCE_DIR}/tools/fonts/charset.txt
    ${PROJECT_SOURCE_DIR}/tools/fonts/name-ranges.txt ${brisora_text_bundles}
  COMMENT "Rasterising the interface fonts"
  VERBATIM)
add_custom_target(brisora_fonts ALL DEPENDS ${brisora_font_outputs})

# The umbrella: copies the repository's assets/ (rules data, texts, the engine's font) and waits
# for every maker.
file(GLOB_RECURSE brisora_source_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(brisora_assets_stamp ${CMAKE_BINARY_DIR}/CMakeFiles/brisora_assets_copied.stamp)
set(brisora_assets_link)
if(TARGET brisora)
  set(brisora_assets_link COMMAND ${CMAKE_COMMAND} -E create_symlink ${BRISORA_ASSETS_DIR} $<TARGET_FILE_DIR:brisora>/assets)
endif()
add_custom_command(
  OUTPUT ${brisora_assets_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${BRISORA_ASSETS_DIR}
  ${brisora_assets_link}
  COMMAND ${CMAKE_COMMAND} -E touch ${brisora_assets_stamp}
  DEPENDS ${brisora_source_assets}
  COMMENT "Copying the repository's assets"
  VERBATIM)
add_custom_target(brisora_assets ALL DEPENDS ${brisora_assets_stamp})
if(TARGET brisora)
  add_dependencies(brisora brisora_assets)
endif()

# The makers may be defined after this file (the images' own CMake file): link them in once the
# whole project is read.
function(brisora_assets_add_makers)
  foreach(maker brisora_images brisora_dice_frames brisora_fonts brisora_sounds)
    if(TARGET ${maker})
      add_dependencies(brisora_assets ${maker})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brisora_assets_add_makers)
