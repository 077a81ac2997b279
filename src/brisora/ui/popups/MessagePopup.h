#pragma once

#include <memory>
#include <string>

#include "brisora/ui/popups/PlexaPopup.h"

namespace brisora::ui::popups {

/// The green popup of one wrapped message, dismissed by a tap on the message, a tap outside or
/// its close-X. Also the base of the "please wait" popups shown while a request runs (those
/// hide the close-X and keep the message tap from closing).
class MessagePopup : public PlexaPopup {
public:
    /// The message area: a wrapped, centred label 460 wide that takes the whole widget; the
    /// widget itself takes the message taps.
    class CentralWidget : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        CentralWidget();
        float getPrefWidth() override { return 460; }
        float getPrefHeight() override;
        void layout() override;
        const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getLabel() const { return label; }

    private:
        std::shared_ptr<doz::scenes::scene2d::ui::Label> label;
    };

    MessagePopup() : MessagePopup(std::string()) {}
    explicit MessagePopup(const std::string& message);

    virtual void setMessage(const std::string& message);
    virtual std::string getMessage() const;
    /// Whether a tap on the message hides the popup; true.
    virtual bool canTapMessageToClose() { return true; }
    bool canTapOutsideToClose() override { return true; }

    const std::shared_ptr<CentralWidget>& getMessageWidget() const { return messageWidget; }

private:
    void messageTapped();

    std::shared_ptr<CentralWidget> messageWidget;
};

}  // namespace brisora::ui::popups
