# Settings of the build that the platform library compiles in: the ids the platform's operator
# assigns to this game, 32 lower-case hexadecimal digits each. NUBO_GAME_ID_DEFINITIONS holds them
# as compile definitions for the source that reads them (nubo/core/common/NuboInfo.cpp).
set(NUBO_GAME_CONFIG_ID "5b0c9a3e1f7d4c2a8e6b9d0f3a1c7e24" CACHE STRING "Game configuration id of the game on the platform")
set(NUBO_GAME_PLUGIN_ID "c3e8a1f05d2b4e7a9c6f1b3d8e0a2f57" CACHE STRING "Plugin id of the game on the platform")
foreach(id NUBO_GAME_CONFIG_ID NUBO_GAME_PLUGIN_ID)
  string(LENGTH "${${id}}" id_length)
  if(NOT id_length EQUAL 32 OR NOT "${${id}}" MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "${id} must be 32 lower-case hexadecimal digits")
  endif()
endforeach()
set(NUBO_GAME_ID_DEFINITIONS "NUBO_GAME_CONFIG_ID=\"${NUBO_GAME_CONFIG_ID}\";NUBO_GAME_PLUGIN_ID=\"${NUBO_GAME_PLUGIN_ID}\"")
