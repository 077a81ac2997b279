/*
 * Gives widgets shared helpers for firing change events, rounding, naming, testing characters and
 * borrowing a glyph layout. They keep no state of their own; the pooled objects are held for a
 * single scope.
 */
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"

#include <unicode/uchar.h>

#include <cmath>
#include <typeinfo>

#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/PooledEvent.h"
#include "doz/scenes/scene2d/detail/ClassName.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Pools.h"

namespace doz::scenes::scene2d::ui::detail {

bool fireChange(Actor& actor) {
    PooledEvent<utils::ChangeListener::ChangeEvent> event;
    return actor.fire(*event);
}

float roundHalfUp(float value) { return static_cast<float>(doz::utils::f2i(std::floor(value + 0.5f))); }

float truncate(float value) { return static_cast<float>(doz::utils::f2i(value)); }

std::string unnamedPrefix(const Actor& actor, std::string_view base) {
    const std::string className = scene2d::detail::simpleClassName(typeid(actor));
    std::string prefix;
    if (className.find('$') != std::string::npos) {
        prefix += base;
        prefix += ' ';
    }
    return prefix + className + ": ";
}

bool isLetterOrDigit(char16_t c) { return u_isalnum(c) != 0; }

bool isDigit(char16_t c) { return u_isdigit(c) != 0; }

char16_t toLowerCase(char16_t c) { return static_cast<char16_t>(u_tolower(c)); }

// release() detaches the layout from its owning handle, so the destructor must return it to the
// pool.
PooledGlyphLayout::PooledGlyphLayout() : layout(doz::utils::Pools::obtain<graphics::g2d::GlyphLayout>().release()) {}

PooledGlyphLayout::~PooledGlyphLayout() { doz::utils::Pools::free(layout); }

}  // namespace doz::scenes::scene2d::ui::detail
