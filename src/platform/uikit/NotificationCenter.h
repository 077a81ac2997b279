#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/uikit/UIKitTypes.h"

namespace platform::uikit {

/// Hands keyboard notifications to the observers registered for their name ("keyboardWillShow",
/// "keyboardWillHide"), in registration order. Main thread only.
class NotificationCenter {
public:
    using Observer = std::function<void(const KeyboardNotification&)>;

    static constexpr const char* KEYBOARD_WILL_SHOW = "keyboardWillShow";
    static constexpr const char* KEYBOARD_WILL_HIDE = "keyboardWillHide";

    /// Registers an observer; the token removes it.
    int64_t addObserver(const std::string& name, Observer observer);
    void removeObserver(int64_t token);
    /// How many observers the name has.
    int32_t observerCount(const std::string& name) const;
    void post(const std::string& name, const KeyboardNotification& notification);

private:
    struct Entry {
        std::string name;
        Observer observer;
    };
    std::map<int64_t, Entry> observers_;
    int64_t nextToken_ = 1;
};

}  // namespace platform::uikit
