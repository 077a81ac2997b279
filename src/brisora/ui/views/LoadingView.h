#pragma once

#include <memory>
#include <string>

#include "brisora/ui/views/ZindoView.h"

namespace brisora::ui::widgets {
class LoadingWidget;
}

namespace brisora::ui::views {

/// The full-screen busy view: one loading widget over the whole area. The main screen shows it
/// as an overlay outside its view stack and stretches it like the game view. Made with create().
class LoadingView : public ZindoView {
public:
    LoadingView() = default;
    static std::shared_ptr<LoadingView> create();

    float getPrefHeight() override { return 1072; }
    /// BACK is consumed while the view is up.
    bool handleBackKey() override { return true; }
    std::string getViewName() const override { return "LoadingView"; }
    widgets::LoadingWidget& getWidget() { return *widget; }

private:
    std::shared_ptr<widgets::LoadingWidget> widget;
};

}  // namespace brisora::ui::views
