/*
 * Wraps SDL's clipboard calls, turning their results into standard strings and booleans.
 */
#include "platform/uikit/Pasteboard.h"

#include <SDL2/SDL.h>

namespace platform::uikit {

bool Pasteboard::hasStrings() { return SDL_HasClipboardText() == SDL_TRUE; }

std::optional<std::string> Pasteboard::string() {
    if (SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return std::nullopt;
    // SDL allocated the text, so it is copied before being given back with SDL_free.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

bool Pasteboard::setString(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

}  // namespace platform::uikit
