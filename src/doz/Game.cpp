/*
 * Passes application callbacks on to the current screen, with dispose() arriving there as hide(),
 * and drops them while no screen is set.
 */
#include "doz/Game.h"

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/Screen.h"

namespace doz {

void Game::dispose() {
    if (screen != nullptr) screen->hide();
}

void Game::pause() {
    if (screen != nullptr) screen->pause();
}

void Game::resume() {
    if (screen != nullptr) screen->resume();
}

void Game::render() {
    if (screen != nullptr) screen->render(Doz::graphics->getDeltaTime());
}

void Game::resize(int32_t width, int32_t height) {
    if (screen != nullptr) screen->resize(width, height);
}

void Game::setScreen(Screen* newScreen) {
    if (screen != nullptr) screen->hide();
    // Stored between hide() and show(), so getScreen() gives the old screen during hide() and the
    // new one during show().
    screen = newScreen;
    if (screen != nullptr) {
        screen->show();
        screen->resize(Doz::graphics->getWidth(), Doz::graphics->getHeight());
    }
}

Screen* Game::getScreen() {
    return screen;
}

}  // namespace doz
