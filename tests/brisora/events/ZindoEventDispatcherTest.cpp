/*
 * Exercises the dispatcher that queues published events and hands them to the listeners of their
 * class when the application runs its next frame. The tests publish, call frame() on the test host
 * by hand, and then read the journal in which the listeners recorded their calls. The dispatcher
 * does not own its listeners, so the tests decide when each one lives or dies. Registration,
 * order, changes during delivery, threads and the lifetime of the dispatcher itself are covered
 * this way.
 */
#include "brisora/events/ZindoEventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "brisora/events/FreezeBalanceStateChangedEvent.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlatformKnockoutResponseEvent.h"
#include "brisora/events/ThemeChangeEvent.h"
#include "brisora/events/VideoRewardedEvent.h"
#include "nubo/support/LogCapture.h"
#include "support/TestApplication.h"

namespace brisora::events {
namespace {

// The order of the members matters: the log and the host are built before the dispatcher that is
// used with them, and destroyed after it.
class ZindoEventDispatcherTest : public ::testing::Test {
protected:
    // A listener of E that writes "name:" + the event's text to the journal, then runs `then`. The
    // test keeps it alive: the dispatcher does not.
    template <typename E>
    std::shared_ptr<EventListener<E>> listener(const std::string& name, std::function<void(const E&)> then = {}) {
        // The lambda writes through the fixture's this pointer, so a listener must not be called
        // once the fixture is gone.
        auto made = LambdaEventListener<E>::create([this, name, then](const E& event) {
            journal.push_back(name + ":" + event.toString());
            if (then) then(event);
        });
        kept.push_back(made);
        return made;
    }

    nubo::support::LogCapture log;
    doz::support::TestApplication host;
    ZindoEventDispatcher dispatcher;
    std::vector<std::string> journal;
    // The base class pointer lets one list own listeners of different event classes. The newest is
    // last, which is why a test can use pop_back() to give up ownership of the one it has just
    // made.
    std::vector<std::shared_ptr<ZindoEventListener>> kept;
};

TEST_F(ZindoEventDispatcherTest, AListenerIsRegisteredOnceAndCalledOncePerEvent) {
    auto a = listener<UserChangeEvent>("a");
    EXPECT_TRUE(dispatcher.addListener(a));
    // The repeated add is refused, and the single journal entry below shows that it left no second
    // registration behind.
    EXPECT_FALSE(dispatcher.addListener(a));
    EXPECT_FALSE(dispatcher.addListener(std::shared_ptr<UserChangeListener>()));
    dispatcher.publish(UserChangeEvent());
    host.app().frame();
    EXPECT_EQ(journal, std::vector<std::string>{"a:ZindoEvent[type=UserChange]"});
}

TEST_F(ZindoEventDispatcherTest, RemovingNeedsARegisteredListener) {
    auto a = listener<UserChangeEvent>("a");
    auto b = listener<UserChangeEvent>("b");
    EXPECT_FALSE(dispatcher.removeListener(b));
    // A null listener is answered with false, just like one that was never registered.
    EXPECT_FALSE(dispatcher.removeListener(std::shared_ptr<UserChangeListener>()));
    ASSERT_TRUE(dispatcher.addListener(a));
    EXPECT_TRUE(dispatcher.removeListener(a));
    EXPECT_FALSE(dispatcher.removeListener(a));
    dispatcher.publish(UserChangeEvent());
    host.app().frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ZindoEventDispatcherTest, DeliveryWaitsForTheNextFrameAndReadsTheListsThen) {
    auto early = listener<BalanceChangeEvent>("early");
    auto late = listener<BalanceChangeEvent>("late");
    ASSERT_TRUE(dispatcher.addListener(early));
    // Publishing only queues the event. The listener list is read at delivery, so "early",
    // registered now but removed before the frame, misses the event, and "late", added after
    // publishing, hears it.
    dispatcher.publish(BalanceChangeEvent());
    EXPECT_TRUE(journal.empty()) << "called inside publish";
    ASSERT_TRUE(dispatcher.removeListener(early));
    ASSERT_TRUE(dispatcher.addListener(late));
    host.app().frame();
    EXPECT_EQ(journal, std::vector<std::string>{"late:ZindoEvent[type=BalanceChange]"});
}

TEST_F(ZindoEventDispatcherTest, EventsArriveInPublishOrderAcrossClasses) {
    // The pointer passed here is a temporary, so after this statement the fixture's list is what
    // keeps the listener alive until the frame.
    ASSERT_TRUE(dispatcher.addListener(listener<UserChangeEvent>("user")));
    ASSERT_TRUE(dispatcher.addListener(listener<LanguageChangeEvent>("language")));
    ASSERT_TRUE(dispatcher.addListener(listener<HistoryChangeEvent>("history")));
    // The events are published in a different order from the registrations, so the expected
    // journal can only come from one queue shared by the event classes.
    dispatcher.publish(LanguageChangeEvent(enums::Language::German));
    dispatcher.publish(UserChangeEvent());
    dispatcher.publish(HistoryChangeEvent());
    host.app().frame();
    const std::vector<std::string> expected{"language:LanguageChangeEvent[language=Deutsch]",
                                            "user:ZindoEvent[type=UserChange]",
                                            "history:ZindoEvent[type=HistoryChanged]"};
    EXPECT_EQ(journal, expected);
}

TEST_F(ZindoEventDispatcherTest, ChangesDuringADeliveryApplyToLaterEvents) {
    // Declared ahead of the first listener because that listener's lambda captures it by reference
    // and acts on it during delivery.
    std::shared_ptr<UserDataChangeListener> second;
    std::shared_ptr<UserDataChangeListener> added = listener<UserDataChangeEvent>("added");
    auto first = listener<UserDataChangeEvent>("first", [&](const UserDataChangeEvent&) {
        // The first event resets the pointer, so the second event stops here and the swap happens
        // just once.
        if (second == nullptr) return;
        dispatcher.removeListener(second);
        second.reset();  // the only other owner lets go while the delivery still holds it
        dispatcher.addListener(added);
    });
    second = listener<UserDataChangeEvent>("second");
    // Removes the fixture's reference to the listener just made, leaving the local pointer as its
    // only owner in the test.
    kept.pop_back();
    ASSERT_TRUE(dispatcher.addListener(first));
    ASSERT_TRUE(dispatcher.addListener(second));
    // The first event goes to the listeners registered when its delivery began, so "second" still
    // hears it although it is removed on the way, and "added" does not. The second event sees the
    // changed list: "first" and "added".
    dispatcher.publish(UserDataChangeEvent());
    dispatcher.publish(UserDataChangeEvent());
    host.app().frame();
    const std::vector<std::string> expected{
        "first:ZindoEvent[type=UserDataChange]", "second:ZindoEvent[type=UserDataChange]",
        "first:ZindoEvent[type=UserDataChange]", "added:ZindoEvent[type=UserDataChange]"};
    EXPECT_EQ(journal, expected);
}

TEST_F(ZindoEventDispatcherTest, AnEventPublishedByAListenerArrivesInALaterFrame) {
    ASSERT_TRUE(dispatcher.addListener(listener<VideoRewardedEvent>(
        "video", [&](const VideoRewardedEvent&) { dispatcher.publish(BalanceChangeEvent()); })));
    ASSERT_TRUE(dispatcher.addListener(listener<BalanceChangeEvent>("balance")));
    dispatcher.publish(VideoRewardedEvent());
    // The balance event is published while this frame is delivering, and it must wait for the next
    // one. Otherwise listeners that answer each other's events could keep a single frame busy
    // without end.
    host.app().frame();
    EXPECT_EQ(journal, std::vector<std::string>{"video:ZindoEvent[type=VideoRewarded]"});
    host.app().frame();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal.back(), "balance:ZindoEvent[type=BalanceChange]");
}

TEST_F(ZindoEventDispatcherTest, AnEventNobodyHearsOnlyWarns) {
    struct Case {
        std::function<void()> publish;
        // The names in the warnings follow no single pattern and differ from the event's text in
        // places, so each is written out.
        const char* warning;
    };
    const std::vector<Case> cases{
        {[&] { dispatcher.publish(AdsInitializedEvent()); }, "No Listeners: AdsInitialized"},
        {[&] { dispatcher.publish(ThemeChangeEvent(nullptr)); }, "No Listeners: ThemeChangeListeners"},
        {[&] { dispatcher.publish(HistoryChangeEvent()); }, "No Listeners: HistoryChange"},
        {[&] { dispatcher.publish(PlatformKnockoutResponseEvent(nullptr)); }, "No Listeners: PlatformKnockoutResponse"},
    };
    for (const Case& c : cases) {
        c.publish();
        host.app().frame();
        // The log is not cleared between the cases; a count of 1 works because each warning has
        // its own text.
        EXPECT_EQ(log.count(std::string("WARN ") + c.warning), 1) << c.warning;
    }
    // A listener of another class does not hear it either.
    ASSERT_TRUE(dispatcher.addListener(listener<AdMobRewardedVideoPlayableChangedEvent>("ads")));
    dispatcher.publish(AdsInitializedEvent());
    host.app().frame();
    // One warning comes from the first case above and one from the publish just made.
    EXPECT_EQ(log.count("No Listeners: AdsInitialized"), 2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ZindoEventDispatcherTest, AListenerDestroyedWithoutRemovalIsSkipped) {
    auto stays = listener<ChatSettingChangeEvent>("stays");
    auto dropped = listener<ChatSettingChangeEvent>("dropped");
    // Without this the fixture would still own the listener, and the reset below would not destroy
    // it.
    kept.pop_back();
    ASSERT_TRUE(dispatcher.addListener(dropped));
    ASSERT_TRUE(dispatcher.addListener(stays));
    dispatcher.publish(ChatSettingChangeEvent());
    // The listener dies between publishing and delivery while still registered. The dispatcher
    // must pass over the dead entry and go on to the next listener.
    dropped.reset();
    host.app().frame();
    EXPECT_EQ(journal, std::vector<std::string>{"stays:ZindoEvent[type=ChatSettingChange]"});
}

TEST_F(ZindoEventDispatcherTest, EventsPublishedOnAnotherThreadArriveOnTheRenderThread) {
    const std::thread::id renderThread = std::this_thread::get_id();
    std::thread::id deliveredOn;
    int64_t value = 0;
    // Made without the fixture's helper because it records the thread and the value instead of
    // text. The local pointer keeps it alive until the frame.
    auto freeze =
        LambdaEventListener<FreezeBalanceStateChangedEvent>::create([&](const FreezeBalanceStateChangedEvent& event) {
            deliveredOn = std::this_thread::get_id();
            value = event.isOn() ? event.getValue() : -1;
        });
    ASSERT_TRUE(dispatcher.addListener(freeze));
    std::thread publisher([&] { dispatcher.publish(FreezeBalanceStateChangedEvent(true, 1500)); });
    // Joining first makes sure the event is queued, so a value that is still 0 shows that the
    // publishing thread did not call the listener itself.
    publisher.join();
    EXPECT_EQ(value, 0);
    host.app().frame();
    EXPECT_EQ(deliveredOn, renderThread);
    EXPECT_EQ(value, 1500);
}

TEST_F(ZindoEventDispatcherTest, EventsQueuedForAGoneDispatcherAreDropped) {
    auto gone = std::make_unique<ZindoEventDispatcher>();
    ASSERT_TRUE(gone->addListener(listener<UserChangeEvent>("a")));
    gone->publish(UserChangeEvent());
    // The event is still queued when its dispatcher is destroyed, so the frame must drop it
    // without touching the dead object.
    gone.reset();
    host.app().frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(ZindoEventDispatcherTest, DiagnosticRecordsAreDumped) {
    dispatcher.dumpListenerData();
    EXPECT_TRUE(log.contains("INFO Clean"));
    // Asking for a record creates it when it does not exist yet and returns a reference, so the
    // count set here is what the next call and the dump see.
    dispatcher.getListenerData("MainMenuView", "LanguageChangeListener").count = 2;
    EXPECT_EQ(dispatcher.getListenerData("MainMenuView", "LanguageChangeListener").count, 2);
    dispatcher.dumpListenerData();
    EXPECT_TRUE(log.contains("WARN Listeners: 1"));
    EXPECT_TRUE(log.contains("WARN Caller: MainMenuView. Listener: LanguageChangeListener. Count: 2"));
}

}  // namespace
}  // namespace brisora::events
