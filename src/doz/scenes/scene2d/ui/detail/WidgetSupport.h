#pragma once

// What the widgets share: their change events, half-up rounding of drawn positions, the text
// form of a widget without a name, and a glyph layout borrowed for one measurement.

#include <string>
#include <string_view>

namespace doz::graphics::g2d {
class GlyphLayout;
}

namespace doz::scenes::scene2d {
class Actor;
}

namespace doz::scenes::scene2d::ui::detail {

/// Fires a pooled change event at the actor; true when a listener cancelled it.
bool fireChange(Actor& actor);

/// The nearest whole number, halves up (floor of value + 0.5, saturating, NaN gives 0).
float roundHalfUp(float value);
/// The whole number toward zero (saturating, NaN gives 0).
float truncate(float value);

/// "Label: " for a plain Label: the class name without namespaces, preceded by `base` and a
/// blank when it contains '$' (a nested or local subclass), then ": ".
std::string unnamedPrefix(const Actor& actor, std::string_view base);

/// Unicode character tests of the text widgets (UTF-16 code units).
bool isLetterOrDigit(char16_t c);
bool isDigit(char16_t c);
char16_t toLowerCase(char16_t c);

/// A glyph layout from the shared pool for one scope, given back when the scope ends.
class PooledGlyphLayout {
public:
    PooledGlyphLayout();
    ~PooledGlyphLayout();
    PooledGlyphLayout(const PooledGlyphLayout&) = delete;
    PooledGlyphLayout& operator=(const PooledGlyphLayout&) = delete;

    graphics::g2d::GlyphLayout& operator*() const { return *layout; }
    graphics::g2d::GlyphLayout* operator->() const { return layout; }

private:
    graphics::g2d::GlyphLayout* layout;
};

}  // namespace doz::scenes::scene2d::ui::detail

#include <any>
#include <memory>

#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui::detail {

/// The style an untyped setStyle carries: a std::shared_ptr to Style or to one of the listed
/// derived styles; anything else is an invalid-argument error with the message.
template <typename Style, typename... Derived>
std::shared_ptr<Style> styleFromAny(const std::any& style, const char* message) {
    if (const auto* exact = std::any_cast<std::shared_ptr<Style>>(&style)) return *exact;
    std::shared_ptr<Style> found;
    ((found == nullptr ? (void)([&] {
        if (const auto* derived = std::any_cast<std::shared_ptr<Derived>>(&style)) found = *derived;
    }()) : (void)0), ...);
    if (found == nullptr) doz::utils::throwIllegalArgumentException(message);
    return found;
}

}  // namespace doz::scenes::scene2d::ui::detail
