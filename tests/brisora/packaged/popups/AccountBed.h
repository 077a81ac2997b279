#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "brisora/User.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/UserInfoPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/TabbedViews.h"
#include "brisora/ui/widgets/common/LabeledTextField.h"
#include "brisora/ui/widgets/profile/FriendItemWidget.h"
#include "brisora/ui/widgets/profile/PlayerSearchResultsWidget.h"
#include "brisora/ui/widgets/profile/UserProfileWidget.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "nubo/core/common/BuddyInfoEx.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace brisora::testsupport {

/// The account popups' bed: the popup bed with the game's main screen (its popup host and the
/// user view with the profile board), the loopback platform server and the HTTPS back office
/// of the online bed, and a signed-in player.
class AccountBed {
public:
    /// The back office's path of a method of a service ("GamingPortal", "SocialIntegration").
    static std::string path(const std::string& service, const std::string& method) {
        return "/Plexa.WebServices/Services/" + service + ".svc/" + method;
    }

    explicit AccountBed(int32_t width = ScreenTestBed::kPhoneWidth, int32_t height = ScreenTestBed::kPhoneHeight)
        : AccountBed(doz::Application::ApplicationType::iOS, nullptr, width, height) {}
    /// On an application of the type, with the host prepared by `prepareHost` (its sign-in
    /// services, say) before the main screen and its views are made.
    AccountBed(doz::Application::ApplicationType type, const std::function<void(TestPlatformHelper&)>& prepareHost,
               int32_t width = ScreenTestBed::kPhoneWidth, int32_t height = ScreenTestBed::kPhoneHeight)
        : screenBed(width, height, type), online(screenBed.game()) {
        if (!screenBed.ready()) return;
        if (prepareHost) prepareHost(screenBed.game().helper());
        screen = screenBed.showMainScreen();
        settle();
    }
    ~AccountBed() {
        screenBed.setScreen(nullptr);
        screen.reset();
    }

    bool ready() const { return screenBed.ready() && screen != nullptr; }
    PopupBed& bed() { return screenBed; }
    OnlineTestBed& servers() { return online; }
    ui::screens::MainScreen& mainScreen() { return *screen; }

    /// Lets the popup host's slides end, and the input guard accept the next tap.
    void settle() {
        screenBed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        screenBed.frames(6, 0.05f);
    }
    /// Frames until `done` answers true (other threads deliver what they wait for); false after
    /// 20 s of real time.
    template <typename Done>
    bool until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            screenBed.frame();
            std::this_thread::yield();
        }
        return true;
    }

    /// Signs player `id` in on the platform server, then makes the account of the type, name
    /// and platform token given, as the authenticator would have, and tells the board.
    bool signIn(User::Type type, const std::string& name = "Player", const std::string& token = "plexa-42") {
        if (!online.signIn(42)) return false;
        auto user = global::Zindo::getUser();
        user->type = type;
        user->userName = name;
        user->plexaToken = token;
        user->isAuthenticated = true;
        global::Zindo::getEventDispatcher()->publish(events::UserChangeEvent());
        global::Zindo::getEventDispatcher()->publish(events::UserDataChangeEvent());
        screenBed.frames(2);
        return true;
    }
    /// Online play ready: the data the facade waits for is there.
    void makeOnlineReady() {
        global::Zindo::setGameData(std::make_shared<nubo::zindo::common::GameData>());
        nubo::core::common::LevelInfo level;
        level.number = 1;
        global::Zindo::setLevelInfos({level});
        global::Zindo::setH2HConfigs({nubo::zindo::common::MatchConfig()});
        nubo::core::common::LeaderboardInfo board;
        board.name = "hi";
        global::Zindo::setLeaderboardInfos(
            std::make_shared<const std::vector<nubo::core::common::LeaderboardInfo>>(std::vector{board}));
        global::Zindo::updateUserReadyOnlineState();
        // The views answer the new state at the next frame (and hold input back meanwhile).
        screenBed.frames(20, 0.05f);
    }

    /// The profile board of the user view, which is made the active view.
    ui::widgets::profile::UserProfileWidget& board() {
        screen->showMainUserView(ui::views::MainUserView::TabSection::PROFILE, false);
        settle();
        auto* found = find<ui::widgets::profile::UserProfileWidget>(*screen->getStage().getRoot());
        return *found;
    }

    /// The first actor of class T under the group, depth first; null when none.
    template <typename T>
    static T* find(doz::scenes::scene2d::Group& group) {
        const auto& children = group.getChildren();
        for (int32_t i = 0; i < children.size; ++i) {
            doz::scenes::scene2d::Actor* child = children.get(i).get();
            if (auto* match = dynamic_cast<T*>(child)) return match;
            if (auto* inner = dynamic_cast<doz::scenes::scene2d::Group*>(child)) {
                if (auto* match = find<T>(*inner)) return match;
            }
        }
        return nullptr;
    }

    /// The popup on show as class T; null when another popup (or none) is shown. The test
    /// holds it: the host lets go of a popup once it is hidden.
    template <typename T>
    std::shared_ptr<T> current() {
        auto* popup = dynamic_cast<T*>(screen->getCurrentPopup());
        return popup == nullptr ? nullptr : std::static_pointer_cast<T>(popup->shared_from_this());
    }
    /// The message of the message popup on show; "" when none is shown.
    std::string currentMessage() {
        auto message = current<ui::popups::MessagePopup>();
        return message == nullptr ? "" : message->getMessage();
    }

    /// A tap that focuses the field's text field, then the characters typed into it.
    void typeInto(ui::widgets::common::LabeledTextField& field, const std::u16string& text) {
        screenBed.tap(*field.getTextField());
        screenBed.type(text);
    }
    /// A settled tap on an actor (the input guard takes it).
    void press(const doz::scenes::scene2d::Actor& actor) {
        settle();
        screenBed.tap(actor);
        settle();
    }

    /// A player as the platform server lists one: id, name and rank, with 123,456 chips.
    static nubo::core::common::BuddyInfoEx player(int64_t clid, const std::string& name, int32_t rank = 3) {
        nubo::core::common::BuddyInfoEx info;
        info.clid = clid;
        info.userName = name;
        info.rank = rank;
        info.balance = 123456;
        return info;
    }
    /// The player's card, opened as a person opens it: a tap on the name in a search result row
    /// on the main screen's stage. Null when another popup (or none) shows.
    std::shared_ptr<ui::popups::UserInfoPopup> openPlayerCard(const nubo::core::common::BuddyInfoEx& info) {
        auto results = std::make_shared<ui::widgets::profile::PlayerSearchResultsWidget>();
        std::vector<nubo::core::common::BuddyInfo> found{info};
        results->setItems(&found);
        results->setBounds(20, 100, 560, results->getPrefHeight());
        screen->getStage().addActor(results);
        settle();
        press(results->getRows().at(0)->getNameButton());
        results->remove();
        return current<ui::popups::UserInfoPopup>();
    }

    /// How many log lines hold the fragment.
    int32_t logged(const std::string& fragment) { return screenBed.game().log().count(fragment.c_str()); }
    /// Whether any log line holds the fragment.
    bool inLog(const std::string& fragment) { return logged(fragment) > 0; }

    /// The back office's requests of a path so far.
    std::vector<doz::support::LoopbackHttpServer::Request> requestsTo(const std::string& requestPath) {
        std::vector<doz::support::LoopbackHttpServer::Request> found;
        for (const auto& request : online.backoffice().requests()) {
            if (request.path == requestPath) found.push_back(request);
        }
        return found;
    }

private:
    PopupBed screenBed;
    OnlineTestBed online;
    std::unique_ptr<ui::screens::MainScreen> screen;
};

}  // namespace brisora::testsupport
