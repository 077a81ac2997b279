// Pictures of the account, rank and player card popups on the main screen, in portrait and
// landscape and in the language with the longest texts (German): each popup fits the window, its
// frame is drawn where it stands, and its texts stay inside it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brisora/User.h"
#include "brisora/enums/Language.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/AccountBed.h"
#include "brisora/ui/popups/ChangeNicknamePopup.h"
#include "brisora/ui/popups/ChangePasswordPopup.h"
#include "brisora/ui/popups/DeleteAccountPopup.h"
#include "brisora/ui/popups/ForgotPasswordPopup.h"
#include "brisora/ui/popups/LoginPlexaPopup.h"
#include "brisora/ui/popups/RankPopups.h"
#include "brisora/ui/popups/SupportTicketPopup.h"
#include "brisora/ui/popups/UpgradePlexaPopup.h"
#include "brisora/ui/popups/UserInfoPopup.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/SnapshotArray.h"
#include "nubo/core/common/BuddyInfoEx.h"

namespace brisora {
namespace {

using global::Zindo;
using ui::popups::ZindoPopup;

// Opens each account popup in German on a window of one orientation, measures it and its labels,
// and saves a screenshot. A table of factories feeds one parameterised test, which shows a popup,
// compares its scaled bounds with the window, walks its tree of groups for labels that stick out,
// samples the frame's colour where the frame is green, and hides it again. A popup must be gone
// before the next is shown, because each round expects its own popup to be the current one.
struct AccountPopupPicture {
    // Goes into the screenshot's file name and the failure messages, so it should differ between
    // entries.
    const char* name;
    // A factory and not a finished popup, so that each one is created inside the loop, after the
    // sign-in and the change of language.
    std::function<std::shared_ptr<ZindoPopup>()> make;
    /// Whether the frame is the green one (else the popup's own picture).
    bool green;
    /// Whether its labels may cut their texts with an ellipsis.
    bool cutTexts = false;
};

// The sample player has a long name and a balance in the millions to strain the card's width. The
// lambda captures the player by copy, because it is called after this function has returned.
std::vector<AccountPopupPicture> accountPictures() {
    nubo::core::common::BuddyInfoEx player;
    player.clid = 7;
    player.userName = "Bernadette-Sophie Langenname";
    player.rank = 3;
    player.balance = 2500000;
    return {
        {"login", [] { return ZindoPopup::create<ui::popups::LoginPlexaPopup>(); }, true},
        {"register", [] { return ZindoPopup::create<ui::popups::UpgradePlexaPopup>(); }, true},
        {"nickname", [] { return ZindoPopup::create<ui::popups::ChangeNicknamePopup>(); }, true},
        {"password", [] { return ZindoPopup::create<ui::popups::ChangePasswordPopup>(); }, true},
        {"reset", [] { return ZindoPopup::create<ui::popups::ForgotPasswordPopup>(); }, true},
        {"delete", [] { return ZindoPopup::create<ui::popups::DeleteAccountFinalPopup>(); }, true},
        {"support", [] { return ZindoPopup::create<ui::popups::SupportTicketPopup>(); }, true},
        {"rank-info", [] { return ZindoPopup::create<ui::popups::RankInfoPopup>(2); }, false},
        {"player-card", [player] { return ZindoPopup::create<ui::popups::UserInfoPopup>(player); }, false, true},
    };
}

// Every shown label under the group lies within it, and its text within the label (labels that
// wrap report no width of their own).
void expectAccountLabelsInside(doz::scenes::scene2d::Group& group, const std::string& where, bool cutTexts) {
    // Positions are relative to the direct parent, so each label is measured against the group
    // that holds it and not against the popup. Only the horizontal extent is checked.
    const auto& children = group.getChildren();
    for (int32_t i = 0; i < children.size; ++i) {
        auto* child = children.get(i).get();
        // Skips a hidden group together with everything below it, since nothing in it is drawn.
        if (!child->isVisible()) continue;
        if (auto* label = dynamic_cast<doz::scenes::scene2d::ui::Label*>(child)) {
            if (label->getTextUtf8().empty()) continue;
            EXPECT_GE(label->getX(), -1) << where << ": " << label->getTextUtf8();
            // One unit of tolerance absorbs rounding: in a group 300 wide, a label ending at 301
            // passes and one ending at 302 fails.
            EXPECT_LE(label->getX() + label->getWidth(), group.getWidth() + 1) << where << ": " << label->getTextUtf8();
            // The preferred width is what the full text needs. A label that may shorten its text
            // can need more than it has, so the check is left out for it.
            if (!cutTexts) {
                EXPECT_LE(label->getPrefWidth(), label->getWidth() + 1) << where << ": " << label->getTextUtf8();
            }
        }
        if (auto* inner = dynamic_cast<doz::scenes::scene2d::Group*>(child)) expectAccountLabelsInside(*inner, where, cutTexts);
    }
}

class AccountPopupPicturesTest : public ::testing::TestWithParam<bool> {};

TEST_P(AccountPopupPicturesTest, EachPopupFitsTheWindowWithItsFrameAndTextsInGerman) {
    const bool landscape = GetParam();
    // Created in the body and not in the fixture, because the window size depends on the
    // parameter. This is also why the skip for a missing context stands here.
    testsupport::AccountBed account(landscape ? 1072 : 603, landscape ? 603 : 1072);
    if (!account.ready()) GTEST_SKIP() << "no headless context";
    ASSERT_TRUE(account.signIn(User::Type::Plexa, "Bernadette-Sophie"));
    Zindo::changeLanguage(enums::Language::German);
    account.settle();
    const std::string orientation = landscape ? "landscape" : "portrait";
    for (const auto& picture : accountPictures()) {
        auto popup = picture.make();
        Zindo::showPopup(popup);
        account.settle();
        ASSERT_EQ(account.mainScreen().getCurrentPopup(), popup.get()) << picture.name;
        const float scale = popup->getScaleX();
        const float left = popup->getX();
        const float bottom = popup->getY();
        // A popup's own size is unscaled, so it is multiplied to get window units: 800 wide at a
        // scale of 0.5 covers 400.
        const float width = popup->getWidth() * scale;
        const float height = popup->getHeight() * scale;
        const std::string where = std::string(picture.name) + " " + orientation;
        EXPECT_GE(left, -1) << where;
        EXPECT_LE(left + width, static_cast<float>(account.bed().width()) + 1) << where;
        EXPECT_GE(bottom, -1) << where;
        EXPECT_LE(bottom + height, static_cast<float>(account.bed().height()) + 1) << where;
        expectAccountLabelsInside(*popup, where, picture.cutTexts);
        if (picture.green) {
            // The frame's green border on both sides, halfway up.
            const int32_t y = static_cast<int32_t>(bottom + height / 2);
            // Samples three popup units inside the edge, scaled with the frame. With the left edge
            // at 100 and a scale of 0.5 that is 101.5, cut to pixel 101.
            EXPECT_TRUE(account.bed().greenAt(static_cast<int32_t>(left + 3 * scale), y)) << where;
            EXPECT_TRUE(account.bed().greenAt(static_cast<int32_t>(left + width - 3 * scale), y)) << where;
        }
        account.bed().screenshot("account-" + std::string(picture.name) + "-" + orientation + "-de");
        Zindo::hidePopup(popup);
        account.settle();
        EXPECT_EQ(account.mainScreen().getCurrentPopup(), nullptr) << where;
    }
}

// Runs the test once per orientation; false is portrait and true is landscape, and the names
// appear in the test report.
INSTANTIATE_TEST_SUITE_P(Orientations, AccountPopupPicturesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace brisora
