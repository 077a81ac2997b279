#pragma once

#include <memory>
#include <string>

#include "brisora/ui/popups/PlexaPopup.h"

namespace brisora::ui::popups {

/// The green popup of a question: a message over an accept and a cancel button ("OK" and
/// "CANCEL" unless changed), and up to two more full-width buttons inside the message area.
/// A tap outside does not close it.
class ConfirmationPopup : public PlexaPopup {
public:
    /// The message over the bottom buttons: button 2 lowest, button 1 above it, each 86 high
    /// and 0.7 of the width.
    class CentralWidget : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        static constexpr float kBottomButtonHeight = 86;
        static constexpr float kBottomButtonPadding = 0;

        CentralWidget();
        float getPrefWidth() override { return 513; }
        float getPrefHeight() override;
        void layout() override;
        const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getLabel() const { return label; }
        const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getBottomButton1() const { return bottomButton1; }
        const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getBottomButton2() const { return bottomButton2; }

    private:
        friend class ConfirmationPopup;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> label;
        std::shared_ptr<doz::scenes::scene2d::ui::TextButton> bottomButton1;
        std::shared_ptr<doz::scenes::scene2d::ui::TextButton> bottomButton2;
    };

    explicit ConfirmationPopup(const std::string& message) : ConfirmationPopup(message, CancelStyle::Red) {}
    ConfirmationPopup(const std::string& message, CancelStyle cancelStyle);

    void setMessage(const std::string& message);
    virtual std::string getMessage() const;
    virtual void setTitle(const std::string& title);
    virtual void setAcceptButtonText(const std::string& text);
    virtual std::string getAcceptButtonText() const;
    virtual void setCancelButtonText(const std::string& text);
    virtual std::string getCancelButtonText() const;
    /// Creates the bottom button with the text the first time; later calls change nothing. The
    /// popup is not packed again: the caller packs it.
    virtual void setBottomButton1Enabled(const std::string& text);
    virtual void setBottomButton2Enabled(const std::string& text);
    /// Bottom button hooks; each closes the popup unless overridden.
    virtual void onBottomButton1() { close(); }
    virtual void onBottomButton2() { close(); }

    const std::shared_ptr<CentralWidget>& getQuestionWidget() const { return questionWidget; }

private:
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> newBottomButton(const std::string& text, bool first);

    std::shared_ptr<CentralWidget> questionWidget;
};

}  // namespace brisora::ui::popups
