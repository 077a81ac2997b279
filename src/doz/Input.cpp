/*
 * Maps key codes to readable names and back. makeKeyNames fills one table at compile time,
 * toString indexes it after a range check, and valueOf searches a map built from toString's
 * answers, so the table is the single source for both directions. A name added to the table needs
 * no further change to be found, but it must be unique for the reverse lookup to be exact.
 */
#include "doz/Input.h"

#include <string>

#include "doz/utils/ObjectIntMap.h"
#include "doz/utils/detail/Throw.h"

namespace doz {

namespace {

/// The readable name of every key code that has one; nullptr elsewhere.
constexpr std::array<const char*, Input::Keys::MAX_KEYCODE + 1> makeKeyNames() {
    // The empty braces set each slot to nullptr, which marks a code as unnamed until a later step
    // fills it.
    std::array<const char*, Input::Keys::MAX_KEYCODE + 1> names{};
    struct Named {
        int32_t code;
        const char* name;
    };
    // Codes missing here are either filled by the loops below or stay unnamed, such as 240 and
    // 255.
    constexpr Named table[] = {
        {0, "Unknown"}, {1, "Soft Left"}, {2, "Soft Right"}, {3, "Home"}, {4, "Back"}, {5, "Call"},
        {6, "End Call"}, {17, "*"}, {18, "#"}, {19, "Up"}, {20, "Down"}, {21, "Left"}, {22, "Right"},
        {23, "Center"}, {24, "Volume Up"}, {25, "Volume Down"}, {26, "Power"}, {27, "Camera"},
        {28, "Clear"}, {55, ","}, {56, "."}, {57, "L-Alt"}, {58, "R-Alt"}, {59, "L-Shift"},
        {60, "R-Shift"}, {61, "Tab"}, {62, "Space"}, {63, "SYM"}, {64, "Explorer"}, {65, "Envelope"},
        {66, "Enter"}, {67, "Delete"}, {68, "`"}, {69, "-"}, {70, "="}, {71, "["}, {72, "]"},
        {73, "\\"}, {74, ";"}, {75, "'"}, {76, "/"}, {77, "@"}, {78, "Num"}, {79, "Headset Hook"},
        {80, "Focus"}, {81, "Plus"}, {82, "Menu"}, {83, "Notification"}, {84, "Search"},
        {85, "Play/Pause"}, {86, "Stop Media"}, {87, "Next Media"}, {88, "Prev Media"},
        {89, "Rewind"}, {90, "Fast Forward"}, {91, "Mute"}, {92, "Page Up"}, {93, "Page Down"},
        {94, "PICTSYMBOLS"}, {95, "SWITCH_CHARSET"}, {96, "A Button"}, {97, "B Button"},
        {98, "C Button"}, {99, "X Button"}, {100, "Y Button"}, {101, "Z Button"}, {102, "L1 Button"},
        {103, "R1 Button"}, {104, "L2 Button"}, {105, "R2 Button"}, {106, "Left Thumb"},
        {107, "Right Thumb"}, {108, "Start"}, {109, "Select"}, {110, "Button Mode"}, {111, "Escape"},
        {112, "Forward Delete"}, {115, "Caps Lock"}, {116, "Scroll Lock"}, {120, "Print"},
        {121, "Pause"}, {123, "End"}, {124, "Insert"}, {129, "L-Ctrl"}, {130, "R-Ctrl"},
        {143, "Num Lock"}, {154, "Num /"}, {155, "Num *"}, {156, "Num -"}, {157, "Num +"},
        {158, "Num ."}, {159, "Num ,"}, {160, "Num Enter"}, {161, "Num ="}, {162, "Num ("},
        {163, "Num )"}, {243, ":"},
    };
    // This runs at compile time, so an entry with a code outside the array stops the build.
    for (const Named& entry : table) names[static_cast<size_t>(entry.code)] = entry.name;

    constexpr const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    constexpr const char* numpad[] = {"Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3", "Numpad 4",
                                      "Numpad 5", "Numpad 6", "Numpad 7", "Numpad 8", "Numpad 9"};
    // Works because both runs are consecutive: i = 3 fills code 10 with "3" and code 147 with
    // "Numpad 3".
    for (int32_t i = 0; i < 10; i++) {
        names[static_cast<size_t>(Input::Keys::NUM_0 + i)] = digits[i];
        names[static_cast<size_t>(Input::Keys::NUMPAD_0 + i)] = numpad[i];
    }
    constexpr const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                       "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    for (int32_t i = 0; i < 26; i++) names[static_cast<size_t>(Input::Keys::A + i)] = letters[i];
    constexpr const char* functionKeys[] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                            "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                            "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
    // The function keys form two separate runs: i = 0 names 131 as F1 and 183 as F13, while i = 11
    // names 142 as F12 and 194 as F24.
    for (int32_t i = 0; i < 12; i++) {
        names[static_cast<size_t>(Input::Keys::F1 + i)] = functionKeys[i];
        names[static_cast<size_t>(Input::Keys::F13 + i)] = functionKeys[12 + i];
    }
    return names;
}

constexpr std::array<const char*, Input::Keys::MAX_KEYCODE + 1> keyNameTable = makeKeyNames();

}  // namespace

const char* Input::Keys::toString(int32_t keycode) {
    // Both range checks must come before the lookup: a negative code cast to size_t would become a
    // huge index.
    if (keycode < 0) utils::throwIllegalArgumentException("keycode cannot be negative, keycode: " + std::to_string(keycode));
    if (keycode > MAX_KEYCODE) {
        utils::throwIllegalArgumentException("keycode cannot be greater than 255, keycode: " + std::to_string(keycode));
    }
    return keyNameTable[static_cast<size_t>(keycode)];
}

int32_t Input::Keys::valueOf(std::string_view keyname) {
    // Built once, on the first lookup.
    static const utils::ObjectIntMap<std::string> keyNames = [] {
        utils::ObjectIntMap<std::string> map;
        for (int32_t code = 0; code <= MAX_KEYCODE; code++) {
            // Unnamed codes are skipped, since a std::string key cannot be built from nullptr.
            if (const char* name = toString(code)) map.put(name, code);
        }
        return map;
    }();
    // The map's keys are std::string, so the view is copied for the search. The name "Unknown" has
    // code 0, which keeps it apart from the -1 for no match.
    return keyNames.get(std::string(keyname), -1);
}

}  // namespace doz
