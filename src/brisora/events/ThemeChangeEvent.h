#pragma once

#include <memory>
#include <string>
#include <utility>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora::global {
class Theme;
}

namespace brisora::events {

/// Published by every theme change, also when the theme stays the same.
class ThemeChangeEvent final : public ZindoEvent {
public:
    explicit ThemeChangeEvent(std::shared_ptr<brisora::global::Theme> theme)
        : ZindoEvent(Type::ThemeChange), theme(std::move(theme)) {}

    const std::shared_ptr<brisora::global::Theme>& getTheme() const { return theme; }
    /// "ThemeChangeEvent[theme=" + the theme's text form ("null" for none) + "]".
    std::string toString() const override;

private:
    std::shared_ptr<brisora::global::Theme> theme;
};

using ThemeChangeListener = EventListener<ThemeChangeEvent>;

}  // namespace brisora::events
