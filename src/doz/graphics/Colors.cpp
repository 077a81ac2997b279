/*
 * Keeps one process-wide map from names to colour copies, built by the first call that reaches it.
 * Lookups, registrations and the reset go through the same map object, so a change made through
 * the reference from getColors() shows up in later get() calls.
 */
#include "doz/graphics/Colors.h"

#include <utility>

namespace doz::graphics {

namespace {

void putStandardColors(utils::ObjectMap<std::string, Color>& map) {
    // The table holds addresses, so the colour values are read when the loop below copies them,
    // not when the table is set up.
    static const std::pair<const char*, const Color*> standard[] = {
        {"CLEAR", &Color::CLEAR},         {"CLEAR_WHITE", &Color::CLEAR_WHITE}, {"BLACK", &Color::BLACK},
        {"WHITE", &Color::WHITE},         {"LIGHT_GRAY", &Color::LIGHT_GRAY},   {"GRAY", &Color::GRAY},
        {"DARK_GRAY", &Color::DARK_GRAY}, {"BLUE", &Color::BLUE},               {"NAVY", &Color::NAVY},
        {"ROYAL", &Color::ROYAL},         {"SLATE", &Color::SLATE},             {"SKY", &Color::SKY},
        {"CYAN", &Color::CYAN},           {"TEAL", &Color::TEAL},               {"GREEN", &Color::GREEN},
        {"CHARTREUSE", &Color::CHARTREUSE}, {"LIME", &Color::LIME},             {"FOREST", &Color::FOREST},
        {"OLIVE", &Color::OLIVE},         {"YELLOW", &Color::YELLOW},           {"GOLD", &Color::GOLD},
        {"GOLDENROD", &Color::GOLDENROD}, {"ORANGE", &Color::ORANGE},           {"BROWN", &Color::BROWN},
        {"TAN", &Color::TAN},             {"FIREBRICK", &Color::FIREBRICK},     {"RED", &Color::RED},
        {"SCARLET", &Color::SCARLET},     {"CORAL", &Color::CORAL},             {"SALMON", &Color::SALMON},
        {"PINK", &Color::PINK},           {"MAGENTA", &Color::MAGENTA},         {"PURPLE", &Color::PURPLE},
        {"VIOLET", &Color::VIOLET},       {"MAROON", &Color::MAROON},
    };
    // Clearing first drops names added by callers; without it a reset would restore the standard
    // values but keep the extras.
    map.clear();
    for (const auto& [name, color] : standard) map.put(name, *color);
}

utils::ObjectMap<std::string, Color>& registry() {
    static utils::ObjectMap<std::string, Color> map = [] {
        utils::ObjectMap<std::string, Color> defaults;
        putStandardColors(defaults);
        return defaults;
    }();
    return map;
}

}  // namespace

utils::ObjectMap<std::string, Color>& Colors::getColors() { return registry(); }

std::optional<Color> Colors::get(const std::string& name) {
    auto& map = registry();
    // Checked first so that an unknown name, including one in another case such as "red", yields
    // nullopt.
    if (!map.containsKey(name)) return std::nullopt;
    return map.get(name);
}

std::optional<Color> Colors::put(const std::string& name, const Color& color) {
    auto& map = registry();
    std::optional<Color> previous;
    // The old colour must be copied out before the put below overwrites it. The first put under
    // "RED" returns the standard red, a second one returns the colour given to the first.
    if (map.containsKey(name)) previous = map.get(name);
    map.put(name, color);
    return previous;
}

void Colors::reset() { putStandardColors(registry()); }

}  // namespace doz::graphics
