#pragma once

#include <memory>

#include "brisora/ui/popups/ZindoPopup.h"
#include "nubo/core/common/BuddyInfoEx.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace brisora::events {
class LanguageChangeEvent;
template <typename E>
class EventListener;
}  // namespace brisora::events

namespace brisora::ui::popups {

/// Another player's card: name, rank and chips over the rank's background picture, with the
/// buddy action that fits the relation read when it opens: add, remove (after a question), or
/// accept and decline a request. Optionally a note above the card says the player sent a
/// buddy request. Its size is 1.3 times the picture's; positions are in the picture's pixels,
/// scaled. Made with ZindoPopup::create. Render thread only.
///
/// The player's name comes from outside and is always shown as written (no colour markup).
class UserInfoPopup : public ZindoPopup {
public:
    /// The card's size over the picture's.
    static constexpr float kScale = 1.3f;

    explicit UserInfoPopup(nubo::core::common::BuddyInfoEx buddyInfo);
    ~UserInfoPopup() override;

    /// Shows or removes the note above the card, then lays out again; nothing when unchanged.
    virtual void setIsBuddyRequestNotification(bool shown);
    bool isBuddyRequestNotification() const { return buddyRequestNotification; }
    bool canTapOutsideToClose() override { return true; }
    /// Removes the language listener.
    void dispose() override;

    /// kScale times the background picture's size.
    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

    const nubo::core::common::BuddyInfoEx& getBuddyInfo() const { return buddyInfo; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getNameLabel() const { return lblName; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getRankLabel() const { return lblRank; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getBalanceLabel() const { return lblBalance; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getTopNote() const { return lblTopNote; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getBackgroundImage() const { return imgBackground; }
    /// The action buttons; only those of the relation exist, the others are null.
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getAddButton() const { return btnAdd; }
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getRemoveButton() const { return btnRemove; }
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getAcceptButton() const { return btnAccept; }
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getDeclineButton() const { return btnDecline; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getCloseButton() const { return btnClose; }

    /// The background picture's index for a rank: the rank within 0 to 7, else 0.
    static int32_t backgroundIndex(int32_t rank);

private:
    void createButtons();
    void retranslateUI();
    void onAdd();
    void onAccept();
    void onDecline();
    void onRemove();

    nubo::core::common::BuddyInfoEx buddyInfo;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblName, lblRank, lblBalance, lblTopNote;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnAdd, btnRemove, btnAccept, btnDecline;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnClose;
    bool buddyRequestNotification = false;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
};

}  // namespace brisora::ui::popups
