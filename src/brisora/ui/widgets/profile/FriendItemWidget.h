#pragma once

#include <memory>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/core/common/BuddyInfoEx.h"

namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::profile {

/// One line showing another player: background strip, rank icon, the name over a tappable
/// (optionally checkable) name button and, for a pending buddy request, accept and decline
/// buttons at the right end. The row does nothing itself: its taps call the empty hooks
/// onClick, onAccept and onDecline, which the owning list overrides. The owner sizes and places
/// the row; the row lays out its children from its size. Render thread only; made with
/// std::make_shared.
class FriendItemWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    explicit FriendItemWidget(const nubo::core::common::BuddyInfoEx& info, bool checkable = false);

    void layout() override;

    bool getShowAcceptDeclineButtons() const { return showAcceptDeclineButtons; }
    /// Stores the flag and lays the row out at once (buttons shown or hidden, name re-placed).
    virtual void setShowAcceptDeclineButtons(bool show);
    /// True only for a checkable row whose name button is checked.
    virtual bool isChecked() const;
    /// Sets the name button's checked state, checkable or not.
    virtual void setChecked(bool checked);
    const nubo::core::common::BuddyInfoEx& getBuddyInfo() const { return buddyInfo; }

    /// Hooks, called after the input guard accepted the tap; empty here.
    virtual void onClick() {}
    virtual void onAccept() {}
    virtual void onDecline() {}

    /// The rank icon of a rank: region `rank` of the mini rank pictures, region 0 outside 0..7.
    static std::shared_ptr<doz::graphics::g2d::TextureRegion> getPlayerRankTextureRegion(int32_t rank);

    // The children, for the owner's and the tests' reading.
    doz::scenes::scene2d::ui::Image& getRankImage() const { return *imgPlayerRank; }
    doz::scenes::scene2d::ui::Label& getNameLabel() const { return *lblPlayerName; }
    doz::scenes::scene2d::ui::TextButton& getNameButton() const { return *btnPlayerName; }
    doz::scenes::scene2d::ui::ImageButton& getAcceptButton() const { return *btnAccept; }
    doz::scenes::scene2d::ui::ImageButton& getDeclineButton() const { return *btnDecline; }

private:
    void layoutPlayerNameLabel();

    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgPlayerRank;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblPlayerName;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnPlayerName;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnAccept;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnDecline;
    bool showAcceptDeclineButtons = false;
    nubo::core::common::BuddyInfoEx buddyInfo;
    bool checkable;
};

}  // namespace brisora::ui::widgets::profile
