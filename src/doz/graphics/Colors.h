#pragma once

#include <optional>
#include <string>

#include "doz/graphics/Color.h"
#include "doz/utils/ObjectMap.h"

namespace doz::graphics {

/// The process-wide registry of colours by case-sensitive name, set up on first use with the 35
/// standard colours under their constant names. It holds copies: changing a registered colour
/// never changes a `Color` constant, and reset() brings the standard values back. Render thread
/// only.
class Colors {
public:
    Colors() = delete;

    /// The map itself.
    static utils::ObjectMap<std::string, Color>& getColors();
    /// The registered colour, or nullopt.
    static std::optional<Color> get(const std::string& name);
    /// Registers the colour; returns the one previously under the name, or nullopt.
    static std::optional<Color> put(const std::string& name, const Color& color);
    /// Clears the map and registers the 35 standard colours.
    static void reset();
    static void resetForTests() { reset(); }
};

}  // namespace doz::graphics
