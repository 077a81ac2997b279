#pragma once

#include "doz/Screen.h"

namespace doz {

/// A screen whose operations all do nothing; subclasses override what they need.
class ScreenAdapter : public Screen {
public:
    void show() override {}
    void render(float) override {}
    void resize(int32_t, int32_t) override {}
    void pause() override {}
    void resume() override {}
    void hide() override {}
    void dispose() override {}
};

}  // namespace doz
