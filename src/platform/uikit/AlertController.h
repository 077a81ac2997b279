#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/TextField.h"

namespace platform::uikit {

/// A modal alert with a title, a message, text fields and buttons. While it is presented the
/// keyboard's text goes to its first field; Return chooses its first default action and Escape
/// its cancel action, then the alert closes. Main thread only.
class AlertController : public std::enable_shared_from_this<AlertController> {
public:
    enum class ActionStyle { Default, Cancel };
    struct Action {
        std::string title;
        ActionStyle style;
        std::function<void()> handler;
    };

    AlertController(std::string title, std::string message) : title_(std::move(title)), message_(std::move(message)) {}

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }

    /// Adds a field and lets the caller set it up.
    void addTextField(const std::function<void(TextField&)>& configure);
    const std::vector<std::unique_ptr<TextField>>& textFields() const { return fields_; }
    void addAction(Action action) { actions_.push_back(std::move(action)); }
    const std::vector<Action>& actions() const { return actions_; }

    /// Closes the alert and runs the first action of that style (the alert lives until it
    /// returns); false when there is none.
    bool choose(ActionStyle style);

private:
    friend class Window;
    std::string title_;
    std::string message_;
    std::vector<std::unique_ptr<TextField>> fields_;
    std::vector<Action> actions_;
    Window* presentedIn_ = nullptr;
};

}  // namespace platform::uikit
