/*
 * Follows events through a tree of actors and checks who hears them, in which order, and what
 * stops them. Listeners append to a shared log and a test compares the whole log, so a missing
 * call fails as surely as an extra one. Later tests change the listeners or the tree while an
 * event is under way, let a listener throw, and hand input events straight to an InputListener.
 * The listeners hold the log by reference, so it is declared before them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Event.h"
#include "doz/scenes/scene2d/EventListener.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/utils/DelayedRemovalArray.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Exceptions.h"

namespace doz::scenes::scene2d {
namespace {

using Log = std::vector<std::string>;

// Logs "<name> capture" or "<name> bubble" and then runs its action.
class LoggingListener : public EventListener {
public:
    LoggingListener(Log& log, std::string name, std::function<bool(Event&)> action = nullptr)
        : log(log), name(std::move(name)), action(std::move(action)) {}
    bool handle(Event& event) override {
        log.push_back(name + (event.isCapture() ? " capture" : " bubble"));
        // An empty std::function throws when called, so a listener without an action only logs and
        // reports the event as not handled.
        return action ? action(event) : false;
    }
    Log& log;
    std::string name;
    std::function<bool(Event&)> action;
};

// root > middle > target, each with a capture and a normal listener.
struct Tree {
    // Both listener lists are filled in the order root, middle, target, so index 0 belongs to the
    // root and index 2 to the target; the cases below rely on that. The first pair spells out its
    // type because the list's element type is deduced from it.
    explicit Tree(Log& log) {
        middle = std::make_shared<Group>();
        target = std::make_shared<Actor>();
        root.addActor(middle);
        middle->addActor(target);
        for (auto [actor, name] : {std::pair<Actor*, const char*>{&root, "root"}, {middle.get(), "middle"},
                                   {target.get(), "target"}}) {
            captures.push_back(std::make_shared<LoggingListener>(log, name));
            normals.push_back(std::make_shared<LoggingListener>(log, name));
            actor->addCaptureListener(captures.back());
            actor->addListener(normals.back());
        }
    }
    Group root;
    std::shared_ptr<Group> middle;
    std::shared_ptr<Actor> target;
    std::vector<std::shared_ptr<LoggingListener>> captures, normals;
};

TEST(EventTest, CaptureRunsDownFromTheTopThenNormalListenersBubbleUp) {
    Log log;
    Tree tree(log);
    Event event;
    // False, because no listener cancelled the event.
    EXPECT_FALSE(tree.target->fire(event));
    EXPECT_EQ(log, (Log{"root capture", "middle capture", "target capture", "target bubble", "middle bubble",
                        "root bubble"}));
    // The test never set a target, so fire() did.
    EXPECT_EQ(event.getTarget(), tree.target.get());
}

TEST(EventTest, FlagsEndPropagationAsDocumented) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> arrange;
        Log expected;
        bool cancelled;
    };
    const Case cases[] = {
        {"stop in the root's capture: its other capture listeners still run",
         [](Tree& t) {
             // Stopping works between actors, not between the listeners of one actor: "second" on
             // the same root still runs, but the middle group is never reached.
             t.captures[0]->action = [](Event& e) {
                 e.stop();
                 return false;
             };
             t.root.addCaptureListener(std::make_shared<LoggingListener>(t.captures[0]->log, "second"));
         },
         {"root capture", "second capture"}, false},
        {"cancel at the target: no ancestor hears the bubble",
         [](Tree& t) {
             // Cancelling ends the way up as stopping does, and it also turns the result of fire()
             // to true.
             t.normals[2]->action = [](Event& e) {
                 e.cancel();
                 return false;
             };
         },
         {"root capture", "middle capture", "target capture", "target bubble"}, true},
        {"handled does not stop anything",
         [](Tree& t) { t.normals[2]->action = [](Event&) { return true; }; },
         {"root capture", "middle capture", "target capture", "target bubble", "middle bubble", "root bubble"}, false},
    };
    for (const Case& c : cases) {
        Log log;
        // Built anew for each case, because arrange() changes its listeners.
        Tree tree(log);
        c.arrange(tree);
        Event event;
        // The result tells whether the event was cancelled, not whether it was handled: the last
        // case handles it and still expects false.
        EXPECT_EQ(tree.target->fire(event), c.cancelled) << c.what;
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST(EventTest, WithoutBubblingOnlyTheTargetHearsTheNormalPhase) {
    Log log;
    Tree tree(log);
    Event event;
    // Turns off only the way up after the target. The capture phase still comes down through the
    // ancestors.
    event.setBubbles(false);
    tree.target->fire(event);
    EXPECT_EQ(log, (Log{"root capture", "middle capture", "target capture", "target bubble"}));
}

TEST(EventTest, ListenerChangesDuringAPassTakeEffectAfterIt) {
    Log log;
    Actor actor;
    auto second = std::make_shared<LoggingListener>(log, "second");
    auto added = std::make_shared<LoggingListener>(log, "added");
    // Changes the list while it is being gone through. The pass under way must still call
    // "second", already removed, and must not call "added" yet.
    auto first = std::make_shared<LoggingListener>(log, "first", [&](Event&) {
        actor.removeListener(second.get());
        actor.addListener(added);
        return false;
    });
    auto self = std::make_shared<LoggingListener>(log, "self");
    // Set in a second step because the lambda names the variable, which cannot be used in its own
    // auto initializer.
    self->action = [&](Event&) {
        actor.removeListener(self.get());
        return false;
    };
    actor.addListener(first);
    actor.addListener(second);
    actor.addListener(self);
    Event event;
    actor.fire(event);
    EXPECT_EQ(log, (Log{"first bubble", "second bubble", "self bubble"}));

    log.clear();
    // Without this the second pass would add "added" once more. By now "second" and "self" are
    // gone, so two listeners are left.
    first->action = nullptr;
    // A new event, so no flag or target is carried over from the first.
    Event again;
    actor.fire(again);
    EXPECT_EQ(log, (Log{"first bubble", "added bubble"}));
}

TEST(EventTest, TheTargetRemovedByACaptureListenerStillHearsTheEvent) {
    Log log;
    Group root;
    auto target = std::make_shared<Actor>();
    root.addActor(target);
    Actor* targetActor = target.get();
    target->addListener(std::make_shared<LoggingListener>(log, "target"));
    root.addCaptureListener(std::make_shared<LoggingListener>(log, "root", [&](Event&) {
        // Drops the last lasting reference to the target in the middle of the event. fire() has to
        // keep the actor alive until it returns, and must know the way up to the root before this
        // removal, or the root would miss the bubble. Nothing may use targetActor after fire() has
        // returned.
        targetActor->remove();
        return false;
    }));
    root.addListener(std::make_shared<LoggingListener>(log, "root"));
    target.reset();  // the group held the only other reference
    Event event;
    targetActor->fire(event);
    EXPECT_EQ(log, (Log{"root capture", "target bubble", "root bubble"}));
}

TEST(EventTest, NotifyNeedsATargetAndLeavesEventsAloneWithoutListeners) {
    Actor actor;
    Event event;
    try {
        // Unlike fire(), notify() does not fill in the target; it insists on one.
        actor.notify(event, false);
        FAIL() << "an event without target was delivered";
    } catch (const doz::utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "The event target cannot be null.");
    }
    Actor other;
    event.setTarget(&actor);
    event.setListenerActor(&other);
    // The actor has no listeners, so the event passes through untouched: its listener actor stays
    // "other" and does not become "actor".
    actor.notify(event, true);
    EXPECT_EQ(event.getListenerActor(), &other);
}

TEST(EventTest, AFailingListenerIsReportedAndItsPassIsClosed) {
    Log log;
    Actor actor;
    actor.setName("thrower");
    auto failing = std::make_shared<LoggingListener>(log, "failing", [](Event&) -> bool {
        throw std::invalid_argument("bad input");
    });
    actor.addListener(failing);
    Event event;
    try {
        actor.fire(event);
        FAIL() << "the failure was swallowed";
    } catch (const std::runtime_error& e) {
        // The thrown invalid_argument is not a runtime_error, so arriving in this catch already
        // shows that it was wrapped. The original is carried inside as the nested exception.
        EXPECT_STREQ(e.what(), "Actor: thrower");
        EXPECT_THROW(std::rethrow_if_nested(e), std::invalid_argument);
    }
    // No pass stays open: a removal now takes effect at once.
    EXPECT_TRUE(actor.removeListener(failing.get()));
    EXPECT_EQ(actor.getListeners().size, 0);
}

// Answers every input callback with a fixed result and logs it.
class AnsweringListener : public InputListener {
public:
    explicit AnsweringListener(Log& log) : log(log) {}
    bool touchDown(InputEvent&, float, float, int32_t, int32_t) override { return true; }
    void touchUp(InputEvent&, float, float, int32_t, int32_t) override { log.push_back("touchUp"); }
    void touchDragged(InputEvent&, float, float, int32_t) override { log.push_back("touchDragged"); }
    // Enter and exit return nothing, so this listener has no way to report them as handled.
    void enter(InputEvent&, float, float, int32_t, Actor*) override { log.push_back("enter"); }
    void exit(InputEvent&, float, float, int32_t, Actor*) override { log.push_back("exit"); }
    bool keyDown(InputEvent&, int32_t keycode) override {
        log.push_back("keyDown " + std::to_string(keycode));
        return true;
    }
    Log& log;
};

TEST(EventTest, AnInputListenerAnswersPerKindOfEvent) {
    Log log;
    Actor actor;
    AnsweringListener listener(log);
    struct Case {
        InputEvent::Type type;
        bool handled;
    };
    // Touch up and dragged count as handled although their callbacks return nothing; enter and
    // exit run theirs and still give false. The listener has no override for mouseMoved, so that
    // event gives false and leaves no log entry.
    for (const Case c : {Case{InputEvent::Type::touchUp, true}, Case{InputEvent::Type::touchDragged, true},
                         Case{InputEvent::Type::enter, false}, Case{InputEvent::Type::exit, false},
                         Case{InputEvent::Type::keyDown, true}, Case{InputEvent::Type::mouseMoved, false}}) {
        InputEvent event;
        event.setType(c.type);
        event.setKeyCode(66);
        // handle() is called directly and not through fire(), so the target and the listener actor
        // have to be set by hand.
        event.setTarget(&actor);
        event.setListenerActor(&actor);
        EXPECT_EQ(listener.handle(event), c.handled) << event.toString();
    }
    EXPECT_EQ(log, (Log{"touchUp", "touchDragged", "enter", "exit", "keyDown 66"}));
    Event plain;
    // An event that is not an InputEvent is turned down without any callback.
    EXPECT_FALSE(listener.handle(plain));
}

TEST(EventTest, InputEventResetKeepsTypeAndPositionAndClearsTheButton) {
    InputEvent event;
    event.setType(InputEvent::Type::scrolled);
    event.setStageX(12);
    event.setButton(2);
    Actor related;
    event.setRelatedActor(&related);
    event.cancel();
    // Only part of the event is cleared: type and stage position stay, while the button goes to
    // -1, the related actor to null, the flags to false and bubbling back to true.
    event.reset();
    EXPECT_EQ(event.getType(), InputEvent::Type::scrolled);
    EXPECT_EQ(event.getStageX(), 12);
    EXPECT_EQ(event.getButton(), -1);
    EXPECT_EQ(event.getRelatedActor(), nullptr);
    EXPECT_FALSE(event.isCancelled() || event.isHandled() || event.isStopped());
    EXPECT_TRUE(event.getBubbles());
    EXPECT_FALSE(event.isTouchFocusCancel());
    // This is the smallest 32-bit integer, a power of two and so exact as a float; it marks a
    // cancelled touch focus. Stage x is still 12, so the mark in y alone is enough.
    event.setStageY(-2147483648.0f);
    EXPECT_TRUE(event.isTouchFocusCancel());
    EXPECT_EQ(event.toString(), "scrolled");
}

TEST(EventTest, EnumerationsHaveTheirNamesInOrder) {
    EXPECT_EQ(doz::utils::enumName(InputEvent::Type::touchDown), "touchDown");
    // Ordinals count from 0, so 9 is the tenth constant. Inserting or reordering constants before
    // it would break this check.
    EXPECT_EQ(doz::utils::ordinal(InputEvent::Type::keyTyped), 9);
    EXPECT_EQ(doz::utils::enumValueOf<Touchable>("childrenOnly"), Touchable::childrenOnly);
    EXPECT_EQ(doz::utils::ordinal(Touchable::disabled), 1);
}

}  // namespace
}  // namespace doz::scenes::scene2d
