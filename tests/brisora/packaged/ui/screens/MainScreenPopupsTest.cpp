// The main screen's popup host on the headless host: popups slide in one at a time, queue behind
// each other and behind animations, children sit over their parent, the dim layer and BACK close
// them (the dim layer only those that allow it), the loading view holds them back, and the queues
// stay bounded.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/popups/LoginSuggestionPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/ui/popups/ZindoPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/utils/SnapshotArray.h"

namespace brisora {
namespace {

using ui::popups::MessagePopup;
using ui::popups::ZindoPopup;
using ui::screens::MainScreen;

// A message popup that counts the host's calls.
class CountingMessagePopup : public MessagePopup {
public:
    explicit CountingMessagePopup(const std::string& text) : MessagePopup(text) {}
    void onClose() override { ++closes; }
    void dispose() override { ++disposals; }
    int closes = 0;
    int disposals = 0;
};

class MainScreenPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        screen = std::make_unique<MainScreen>(nullptr);
        bed.setScreen(screen.get());
        screen->resize(bed.width(), bed.height());
        bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
        settle();
    }
    void TearDown() override {
        bed.setScreen(nullptr);
        screen.reset();
    }
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(6, 0.05f);
    }
    static std::shared_ptr<CountingMessagePopup> popup(const std::string& text) {
        return ZindoPopup::create<CountingMessagePopup>(text);
    }

    testsupport::ScreenTestBed bed;
    std::unique_ptr<MainScreen> screen;
};

TEST_F(MainScreenPopupsTest, PopupsAskedForTogetherShowOneAfterTheOther) {
    auto first = popup("first");
    auto second = popup("second");
    global::Zindo::showPopup(first);
    global::Zindo::showPopup(second);
    EXPECT_EQ(screen->getCurrentPopup(), first.get());
    EXPECT_EQ(screen->getPopupQueueSize(), 1U);
    settle();
    EXPECT_NEAR(first->getY() + first->getHeight() * first->getScaleY() / 2, bed.height() / 2.0f, 1.0f)
        << "centred in the safe area";
    bed.screenshot("main-screen-popup");

    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(first->closes, 1);
    EXPECT_EQ(first->disposals, 1);
    EXPECT_EQ(screen->getCurrentPopup(), second.get()) << "the queued popup follows";
    EXPECT_EQ(screen->getPopupQueueSize(), 0U);

    bed.tapAt(20, 20);  // the dim layer, outside the popup
    settle();
    EXPECT_EQ(second->closes, 1) << "a message popup closes on a tap outside";
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    EXPECT_EQ(screen->getStage().getRoot()->getChildren().size, 3)
        << "only the background, the top bar and the main menu stay: the dim layer is gone";
}

TEST_F(MainScreenPopupsTest, ATapOnTheDimLayerClosesOnlyAPopupThatAllowsIt) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<ZindoPopup>()> make;
        bool closes;
    } cases[] = {
        {"message", [] { return ZindoPopup::create<MessagePopup>("note"); }, true},
        {"notice without a link",
         [] { return ZindoPopup::create<ui::popups::ServerNotificationPopup>("News", std::nullopt, std::nullopt); }, true},
        {"notice with a link",
         [] {
             return ZindoPopup::create<ui::popups::ServerNotificationPopup>("News", std::string("Open"),
                                                                           std::string("https://example.com/news"));
         },
         false},
        {"sign-in invitation", [] { return ZindoPopup::create<ui::popups::LoginSuggestionPopup>(); }, false},
    };
    for (const auto& c : cases) {
        auto shown = c.make();
        global::Zindo::showPopup(shown);
        settle();
        ASSERT_EQ(screen->getCurrentPopup(), shown.get()) << c.name;
        const auto corner = testsupport::ScreenTestBed::windowPointOf(*shown, 0, 0);
        ASSERT_TRUE(corner[0] > 20 || corner[1] > 20) << c.name << ": the tap lands on the dim layer";
        bed.tapAt(20, 20);
        settle();
        if (c.closes) {
            EXPECT_EQ(screen->getCurrentPopup(), nullptr) << c.name;
        } else {
            EXPECT_EQ(screen->getCurrentPopup(), shown.get()) << c.name << " stays open";
            EXPECT_TRUE(shown->hasParent()) << c.name;
            global::Zindo::hidePopup(shown);
            settle();
        }
    }
}

TEST_F(MainScreenPopupsTest, AChildSitsOverItsParentAndHidingTheParentTakesBoth) {
    auto parent = popup("parent");
    auto child = popup("child");
    global::Zindo::showPopup(parent);
    settle();
    global::Zindo::showPopup(child, parent);
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), child.get());
    EXPECT_EQ(screen->getCurrentPopupParent(), parent.get());
    EXPECT_GT(child->getZIndex(), parent->getZIndex());

    auto third = popup("third");
    global::Zindo::showPopup(third, child);
    EXPECT_EQ(bed.game().log().count("Child popup is already displayed!"), 1) << "one level of children";
    global::Zindo::showPopup(third, popup("not shown"));
    EXPECT_EQ(bed.game().log().count("Invalid parent popup: CountingMessagePopup"), 1);

    global::Zindo::hidePopup(parent);
    settle();
    EXPECT_EQ(child->closes, 1);
    EXPECT_EQ(parent->closes, 1);
    EXPECT_EQ(child->disposals, 1);
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    EXPECT_EQ(third->closes, 0) << "the refused child was never shown";
}

TEST_F(MainScreenPopupsTest, AChildAskedForWhileItsParentSlidesInShowsOverTheParent) {
    auto parent = popup("parent");
    auto child = popup("progress");
    global::Zindo::showPopup(parent);
    ASSERT_TRUE(screen->isAnimating()) << "the parent slides in";
    global::Zindo::showPopup(child, parent);
    EXPECT_EQ(screen->getPopupQueueSize(), 1U) << "the child waits for the slide";
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), child.get()) << "over its parent as soon as the parent is up";
    EXPECT_EQ(screen->getCurrentPopupParent(), parent.get());
    EXPECT_EQ(parent->closes, 0);
    EXPECT_GT(child->getZIndex(), parent->getZIndex());
    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(child->closes, 1);
    EXPECT_EQ(screen->getCurrentPopup(), parent.get()) << "closing the child gives the parent back";
}

TEST_F(MainScreenPopupsTest, HidingAQueuedPopupTakesItOutOfItsQueueAndKeepsTheCurrentOne) {
    auto current = popup("current");
    auto waiting = popup("waiting");
    global::Zindo::showPopup(current);
    global::Zindo::showPopup(waiting);
    settle();
    global::Zindo::hidePopup(waiting);
    EXPECT_EQ(waiting->closes, 1);
    EXPECT_EQ(waiting->disposals, 1);
    EXPECT_EQ(screen->getPopupQueueSize(), 0U);
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), current.get()) << "still tracked";
    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(current->closes, 1) << "and still closable";
}

TEST_F(MainScreenPopupsTest, PopupsWaitForTheLoadingViewAndTheQueuesAreBounded) {
    global::Zindo::showLoadingView();
    auto held = popup("held");
    global::Zindo::showPopup(held);
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    EXPECT_EQ(screen->getDelayedPopupQueueSize(), 1U);
    global::Zindo::hideLoadingView();
    settle();
    EXPECT_EQ(screen->getCurrentPopup(), held.get()) << "shown once the loading view went";

    std::vector<std::shared_ptr<CountingMessagePopup>> flood;
    for (size_t i = 0; i < MainScreen::MAX_QUEUED_POPUPS + 3; ++i) {
        flood.push_back(popup("flood " + std::to_string(i)));
        global::Zindo::showPopup(flood.back());
    }
    EXPECT_EQ(screen->getPopupQueueSize(), MainScreen::MAX_QUEUED_POPUPS);
    EXPECT_EQ(flood[0]->disposals, 1) << "the oldest waiting ones are dropped";
    EXPECT_EQ(flood[2]->disposals, 1);
    EXPECT_EQ(flood[3]->disposals, 0);
}

}  // namespace
}  // namespace brisora
