/*
 * Drives a real AssetManager with its worker thread over small text files in a temporary folder,
 * and checks how loads, references, dependencies, failures and unloading work together. The usual
 * path is: note() writes files, load() queues names, repeated update() calls turn the queue into
 * tasks and finish them, and then counts, dependencies and logged lines are compared. What a file
 * says steers the load: a leading "deps:" line lists dependencies, "fail" makes the load step
 * throw and "null" makes it yield no asset. Tests share the log and loader with the manager to see
 * what happened inside it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "doz/assets/AssetDescriptor.h"
#include "doz/assets/AssetLoadingTask.h"
#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/AssetsTestSupport.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace doz::assets {
namespace {

using support::messageOf;
using support::TempFolder;
using testing::Note;

class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<support::TestApplication>();
        manager = std::make_unique<AssetManager>(std::make_shared<testing::FolderResolver>(folder.path()), false);
        loader = std::make_shared<testing::NoteLoader>(manager->getFileHandleResolver());
        // Notes are the one type given a loader here, and the refused Pixmap load further down
        // counts on that.
        manager->setLoader(assetType<Note>(), loader);
        log = std::make_shared<testing::RecordingLogger>();
        manager->setLogger(log);
    }
    void TearDown() override {
        // The manager goes first: its destruction joins the worker, so the application outlives a
        // step that is still running.
        manager.reset();
        app.reset();
    }
    // Some tests write the same name a second time, to change what the next load of it reads.
    void note(const std::string& name, const std::string& text) { TempFolder::writeFile(folder / name, text); }
    // The pointer does not own the note, so read through it before the unload that drops the last
    // reference.
    Note* get(const std::string& name) { return manager->get<Note>(name); }

    // Declared first and so destroyed last, after the manager whose resolver builds paths into it.
    TempFolder folder;
    std::unique_ptr<support::TestApplication> app;
    std::unique_ptr<AssetManager> manager;
    std::shared_ptr<testing::NoteLoader> loader;
    std::shared_ptr<testing::RecordingLogger> log;
};

TEST_F(AssetManagerTest, LoadsOnTheWorkerThreadAndFinishesOnTheCaller) {
    note("a.txt", "alpha");
    manager->load<Note>("a.txt");
    EXPECT_FALSE(manager->update()) << "the first update only hands the file work to the worker";
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_EQ(get("a.txt")->text, "alpha");
    // The loader noted the name of the thread that ran loadAsync, so this shows that the file was
    // not read on the test's own thread.
    EXPECT_EQ(loader->workerName, "AssetManager");
    EXPECT_TRUE(manager->isFinished());
    EXPECT_EQ(manager->getProgress(), 1.0f);
    EXPECT_TRUE(log->has("Queued: a.txt, doz.assets.testing.Note"));
    EXPECT_TRUE(log->has("Loaded: "));
}

TEST_F(AssetManagerTest, EachQueuedLoadIsOneReferenceAndTheLastUnloadDisposes) {
    note("a.txt", "alpha");
    manager->load<Note>("a.txt");
    // The second load does not make a second object; it counts as one more reference, so two
    // unloads are needed below.
    manager->load<Note>("a.txt");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_EQ(manager->getReferenceCount("a.txt"), 2);
    auto* loaded = get("a.txt");
    const auto holder = manager->getAssetFileName(loaded);
    EXPECT_EQ(holder, "a.txt");
    manager->unload("a.txt");
    EXPECT_TRUE(log->has("Unload (decrement): a.txt"));
    EXPECT_TRUE(manager->isLoaded("a.txt"));
    manager->unload("a.txt");
    EXPECT_TRUE(log->has("Unload (dispose): a.txt"));
    EXPECT_FALSE(manager->isLoaded("a.txt"));
    // The count has already reached zero, so a third unload is an error and not a silent no-op.
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { manager->unload("a.txt"); }), "Asset not loaded: a.txt");
    // With false as the second argument a name that is not loaded gives null.
    EXPECT_EQ(manager->get("a.txt", false), nullptr);
}

TEST_F(AssetManagerTest, ANameIsLoadedAsOneTypeOnly) {
    // Without a loader for Texture the loads below would stop at "No loader for type" and never
    // reach the check of the name's type. The same conflict is then tried in the three places a
    // name can be: queue, task list and loaded assets.
    manager->setLoader(assetType<graphics::Texture>(), loader);
    note("a.txt", "alpha");
    manager->load<Note>("a.txt");
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { manager->load<graphics::Texture>("a.txt"); }),
              "Asset with name 'a.txt' already in preload queue, but has different type (expected: Texture, found: Note)");
    // One update moves a.txt from the queue to the task list, which changes the wording of the
    // refusal.
    manager->update();
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { manager->load<graphics::Texture>("a.txt"); }),
              "Asset with name 'a.txt' already in task list, but has different type (expected: Texture, found: Note)");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { manager->load<graphics::Texture>("a.txt"); }),
              "Asset with name 'a.txt' already loaded, but has different type (expected: Texture, found: Note)");
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { manager->load<graphics::Pixmap>("b.png"); }),
              "No loader for type: Pixmap");
    EXPECT_EQ(manager->getQueuedAssets(), 0) << "nothing was queued by the refused loads";
}

TEST_F(AssetManagerTest, TheLongestMatchingSuffixChoosesTheLoader) {
    auto special = std::make_shared<testing::NoteLoader>(manager->getFileHandleResolver());
    manager->setLoader(assetType<Note>(), std::string(".big.txt"), special);
    // "x.big.txt" ends in ".big.txt" and gets the special loader; "x.txt" does not, so it falls
    // back to the loader set without a suffix.
    EXPECT_EQ(manager->getLoader(assetType<Note>(), std::string("x.big.txt")), special);
    EXPECT_EQ(manager->getLoader(assetType<Note>(), std::string("x.txt")), loader);
    EXPECT_EQ(manager->getLoader(assetType<Note>()), loader);
    EXPECT_EQ(manager->getLoader(assetType<graphics::Pixmap>(), std::string("x.png")), nullptr);
    EXPECT_THROW(manager->setLoader(assetType<Note>(), nullptr), utils::IllegalArgumentException);
}

TEST_F(AssetManagerTest, DependenciesLoadFirstAndShareTheirReferences) {
    note("page.txt", "page");
    note("font.txt", "deps: page.txt page.txt\nfont");
    note("skin.txt", "deps: font.txt page.txt\nskin");
    // Only the skin is queued by name; the font and the page come in through the "deps:" lines.
    manager->load<Note>("skin.txt");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_EQ(manager->getReferenceCount("skin.txt"), 1);
    EXPECT_EQ(manager->getReferenceCount("font.txt"), 1);
    // The page gets one reference from the font, whose double listing counts once, and one from
    // the skin: 1 + 1 = 2.
    EXPECT_EQ(manager->getReferenceCount("page.txt"), 2) << "a dependency of two assets, listed twice by one";
    EXPECT_EQ(manager->getDiagnostics(),
              "font.txt, Note, refs: 1, deps: [page.txt,]\npage.txt, Note, refs: 2\nskin.txt, Note, refs: 1, deps: "
              "[font.txt,page.txt,]");

    // One more reference on the skin is one more on everything below it.
    manager->load<Note>("skin.txt");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    // The page is reached by two ways, from the skin directly and through the font, so one more
    // skin reference adds two: 2 + 2 = 4. The unload below takes the same two back.
    EXPECT_EQ(manager->getReferenceCount("page.txt"), 4);
    manager->unload("skin.txt");
    EXPECT_EQ(manager->getReferenceCount("page.txt"), 2);

    Note* page = get("page.txt");
    // This drops the skin's last reference, and releasing its dependencies brings the font and the
    // page to zero as well.
    manager->unload("skin.txt");
    EXPECT_EQ(manager->getLoadedAssets(), 0);
    EXPECT_EQ(manager->getDependencies("skin.txt"), nullptr);
    (void)page;
}

TEST_F(AssetManagerTest, ANameLoadedTwiceAtOnceKeepsOneObjectWithBothReferences) {
    // The font's dependency step asks for the page while the skin's task for it still waits below.
    note("page.txt", "page");
    note("font.txt", "deps: page.txt\nfont");
    // The order of the list matters: with the page before the font, the page's task is still
    // waiting when the font asks for it.
    note("skin.txt", "deps: page.txt font.txt\nskin");
    manager->load<Note>("skin.txt");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_EQ(manager->getReferenceCount("page.txt"), 2);
    Note* page = get("page.txt");
    // Checked before the unload, while the manager still holds the note.
    EXPECT_EQ(page->disposed, 0) << "the stored page is the one kept";
    manager->unload("skin.txt");
    EXPECT_EQ(manager->getLoadedAssets(), 0);
}

TEST_F(AssetManagerTest, ClearDisposesDependentsBeforeTheirDependencies) {
    note("page.txt", "page");
    note("font.txt", "deps: page.txt\nfont");
    manager->load<Note>("font.txt");
    // The page is also loaded in its own right, so it has two references: one from the font and
    // one from this call.
    manager->load<Note>("page.txt");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_EQ(manager->getReferenceCount("page.txt"), 2);
    manager->clear();
    // Keeps just the lines that start with "Unload", in the order they were logged, because the
    // order is what is tested.
    const std::vector<std::string> lines = log->lines();
    std::vector<std::string> unloads;
    for (const std::string& line : lines) {
        if (line.rfind("Unload", 0) == 0) unloads.push_back(line);
    }
    // Disposing the font gives back its reference on the page (2 to 1), and only then is the page
    // itself disposed. The other way round, the font would for a moment depend on a disposed page.
    EXPECT_EQ(unloads, (std::vector<std::string>{"Unload (dispose): font.txt", "Unload (decrement): page.txt",
                                                 "Unload (dispose): page.txt"}));
    EXPECT_EQ(manager->getLoadedAssets(), 0);
    note("again.txt", "again");
    manager->load<Note>("again.txt");
    EXPECT_TRUE(testing::driveUntilLoaded(*manager)) << "the manager stays usable";
}

TEST_F(AssetManagerTest, ClearEndsWhenTwoLoadedAssetsDependOnEachOther) {
    // a depends on b; b, unloaded by hand and loaded again, now depends on a.
    note("b.txt", "b");
    note("a.txt", "deps: b.txt\na");
    manager->load<Note>("a.txt");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    // a.txt stays loaded and keeps b.txt in its dependency list, although b.txt is now gone. The
    // reload of b.txt then finds a.txt loaded, not loading, so it is not refused as a cycle.
    manager->unload("b.txt");
    note("b.txt", "deps: a.txt\nb");
    manager->load<Note>("b.txt");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    ASSERT_EQ(*manager->getDependencies("a.txt"), std::vector<std::string>{"b.txt"});
    ASSERT_EQ(*manager->getDependencies("b.txt"), std::vector<std::string>{"a.txt"});
    // Each asset is a dependency of the other, so there is none without a dependent to start from;
    // clear() still has to come to an end.
    manager->clear();
    EXPECT_EQ(manager->getLoadedAssets(), 0);
}

TEST_F(AssetManagerTest, AFailedDependencyGivesBackEveryReferenceTheLoadTook) {
    auto listener = std::make_shared<testing::RecordingErrorListener>();
    manager->setErrorListener(listener);
    note("shared.txt", "shared");
    note("bad.txt", "fail");
    note("font.txt", "deps: shared.txt bad.txt\nfont");
    note("after.txt", "after");
    // This reference belongs to the test and must survive the font's failure; the font takes a
    // second one on the same file.
    manager->load<Note>("shared.txt");
    manager->load<Note>("font.txt");
    manager->load<Note>("after.txt");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    // The failure is reported once, under the dependency that broke, and not again for the font
    // that needed it.
    ASSERT_EQ(listener->names, std::vector<std::string>{"bad.txt"});
    EXPECT_NE(testing::causeChain(listener->failures[0]).find("Couldn't load dependencies of asset: bad.txt\n"), std::string::npos)
        << "without dependencies the worker reads and loads in one run";
    EXPECT_NE(testing::causeChain(listener->failures[0]).find("note refuses to load"), std::string::npos);
    EXPECT_FALSE(manager->isLoaded("font.txt"));
    EXPECT_EQ(manager->getReferenceCount("shared.txt"), 1) << "the font's reference on it was given back";
    EXPECT_EQ(manager->getDependencies("font.txt"), nullptr);
    EXPECT_TRUE(manager->isLoaded("after.txt")) << "the queue went on";

    // Loading the font again once the file is fixed records its dependencies once.
    note("bad.txt", "good");
    manager->load<Note>("font.txt");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_EQ(*manager->getDependencies("font.txt"), (std::vector<std::string>{"shared.txt", "bad.txt"}));
    // One reference from the first load and one from the font, now that it has loaded.
    EXPECT_EQ(manager->getReferenceCount("shared.txt"), 2);
}

TEST_F(AssetManagerTest, WithoutAListenerAFailureLeavesUpdateAndTheManagerGoesOn) {
    note("bad.txt", "fail");
    note("ok.txt", "fine");
    manager->load<Note>("bad.txt");
    manager->load<Note>("ok.txt");
    std::exception_ptr failure;
    // Bounded, so that a failure that never comes ends in the assertion below and not in a hang.
    // The loop stops at the first exception, which leaves ok.txt for the later drive.
    for (int64_t step = 0; step < 20000000 && !failure; ++step) {
        try {
            manager->update();
        } catch (...) {
            failure = std::current_exception();
        }
        std::this_thread::yield();
    }
    ASSERT_TRUE(failure);
    // Position 0 means that this message is the outermost one in the chain, with the loader's own
    // exception below it as a cause.
    EXPECT_EQ(testing::causeChain(failure).rfind("Couldn't load dependencies of asset: bad.txt\n", 0), 0u) << testing::causeChain(failure);
    EXPECT_TRUE(log->has("Error loading asset."));
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_TRUE(manager->isLoaded("ok.txt"));
    EXPECT_FALSE(manager->isLoaded("bad.txt"));
}

TEST_F(AssetManagerTest, FailuresThatMustEndALoad) {
    struct Case {
        const char* why;
        std::string file, text, expected;
    };
    // The expected text shows the step that failed. late.txt has dependencies, so its loadAsync
    // runs as a second step after c0.txt is in, and the message is "Couldn't load asset".
    // nowhere.txt fails in its first step, when the file is read for its dependencies, and is
    // reported as "Couldn't load dependencies of asset".
    const Case cases[] = {
        {"a loader that returns no asset", "empty.txt", "null", "Couldn't load asset: empty.txt"},
        {"a dependency cycle", "a.txt", "deps: b.txt", "Cyclic dependency: b.txt depends on a.txt, which is loading it"},
        {"a note that depends on itself", "self.txt", "deps: self.txt", "Cyclic dependency: self.txt depends on self.txt, which is loading it"},
        {"a load step that fails after the dependencies", "late.txt", "deps: c0.txt\nfail", "Couldn't load asset: late.txt"},
        {"a dependency that is missing", "lost.txt", "deps: nowhere.txt", "Couldn't load dependencies of asset: nowhere.txt"},
    };
    // Partners for the cases: b.txt closes the cycle with a.txt, and c0.txt is a dependency that
    // loads well before late.txt fails.
    note("b.txt", "deps: a.txt");
    note("c0.txt", "c0");
    for (const Case& c : cases) {
        // A new listener for each case, so that the count of one failure is not mixed with earlier
        // ones.
        auto listener = std::make_shared<testing::RecordingErrorListener>();
        manager->setErrorListener(listener);
        note(c.file, c.text);
        manager->load<Note>(c.file);
        // A smaller bound than the default, since a cycle that went unnoticed would use up all the
        // steps.
        ASSERT_TRUE(testing::driveUntilLoaded(*manager, 2000000)) << c.why << ": the load must end";
        ASSERT_EQ(listener->failures.size(), 1u) << c.why;
        EXPECT_NE(testing::causeChain(listener->failures[0]).find(c.expected), std::string::npos)
            << c.why << ": " << testing::causeChain(listener->failures[0]);
        // Nothing may stay behind, c0.txt included, so the next case starts with an empty manager.
        EXPECT_EQ(manager->getLoadedAssets(), 0) << c.why;
    }
}

TEST_F(AssetManagerTest, UnloadingTheAssetInProgressCancelsItAndReleasesItsDependencies) {
    note("page.txt", "page");
    note("font.txt", "deps: page.txt\nfont");
    manager->load<Note>("font.txt");
    manager->update();  // the dependency step goes to the worker
    manager->unload("font.txt");
    EXPECT_TRUE(log->has("Unload (from tasks): font.txt"));
    // The loader is told of the cancelled load once, by the time unload() has returned.
    EXPECT_EQ(loader->unloadAsyncCalls, 1);
    // The cancelled task still has to be driven out of the manager before the checks on both names
    // mean anything.
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_FALSE(manager->isLoaded("font.txt"));
    EXPECT_FALSE(manager->isLoaded("page.txt")) << "no dependency stays behind unreferenced";
}

TEST_F(AssetManagerTest, UnloadingAQueuedEntryRemovesOnlyIt) {
    note("a.txt", "alpha");
    manager->load<Note>("a.txt");
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    // Loading a loaded name again puts it in the queue first; its reference is not added until an
    // update handles the entry. The unload therefore takes away the entry and leaves the count at
    // 1.
    manager->load<Note>("a.txt");
    manager->unload("a.txt");
    EXPECT_TRUE(log->has("Unload (from queue): a.txt"));
    EXPECT_EQ(manager->getReferenceCount("a.txt"), 1);
    EXPECT_TRUE(manager->isFinished());
}

TEST_F(AssetManagerTest, FinishLoadingAssetEndsForANameNothingLoads) {
    note("a.txt", "alpha");
    manager->load<Note>("a.txt");
    EXPECT_EQ(manager->finishLoadingAsset<Note>("a.txt")->text, "alpha");
    // No update could ever load this name, so the call must end with an exception and not wait for
    // it.
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] { manager->finishLoadingAsset("other.txt"); }),
              "Asset not loaded: other.txt");
}

TEST_F(AssetManagerTest, ContainsSeesQueuedLoadingAndLoadedNames) {
    note("page.txt", "page");
    note("font.txt", "deps: page.txt\nfont");
    manager->load<Note>("font.txt");
    EXPECT_TRUE(manager->contains("font.txt"));
    // With a type given, the name alone is not enough: the entry is queued as a Note.
    EXPECT_FALSE(manager->contains("font.txt", assetType<graphics::Texture>()));
    manager->update();
    EXPECT_TRUE(manager->contains("font.txt")) << "its task is at the bottom of the stack";
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_TRUE(manager->contains("page.txt"));
    EXPECT_TRUE(manager->containsAsset(get("page.txt")));
    EXPECT_FALSE(manager->contains("other.txt"));
}

TEST_F(AssetManagerTest, DescriptorsKeepTheirNamesAndSayTheirType) {
    const AssetDescriptor byName("ui\\skin.json", assetType<scenes::scene2d::ui::Skin>());
    // A name given as text keeps its backslash, while the path of a file handle comes back with
    // "/". toString() shows the full type name, not the short one used in the refusal messages.
    EXPECT_EQ(byName.toString(), "ui\\skin.json, doz.scenes.scene2d.ui.Skin");
    EXPECT_FALSE(byName.file.has_value());
    const AssetDescriptor byFile(files::FileHandle("a\\b.png"), assetType<graphics::Texture>());
    EXPECT_EQ(byFile.fileName, "a/b.png");
    EXPECT_TRUE(byFile.file.has_value());
}

TEST_F(AssetManagerTest, ProgressCountsFinishedDependencyTasks) {
    note("a.txt", "alpha");
    note("b.txt", "deps: c.txt d.txt\nbeta");
    note("c.txt", "c");
    note("d.txt", "d");
    manager->load<Note>("a.txt");
    manager->load<Note>("b.txt");
    EXPECT_EQ(manager->getProgress(), 0.0f);
    while (!manager->isLoaded("a.txt")) manager->update();
    // The loop above stops at the update that completes a.txt, so one of two queued names is done:
    // 1 / 2 = 0.5, which a float holds exactly.
    EXPECT_EQ(manager->getProgress(), 0.5f);
    ASSERT_TRUE(testing::driveUntilLoaded(*manager));
    EXPECT_EQ(manager->getProgress(), 1.0f);
}

TEST_F(AssetManagerTest, DestroyingTheManagerMidLoadStopsTheWorkerFirst) {
    for (int i = 0; i < 20; ++i) {
        note("n" + std::to_string(i) + ".txt", "deps: p" + std::to_string(i) + ".txt");
        note("p" + std::to_string(i) + ".txt", "page");
        manager->load<Note>("n" + std::to_string(i) + ".txt");
    }
    // Five updates are far too few for twenty notes with a dependency each, so the manager is
    // destroyed with work left.
    for (int i = 0; i < 5; ++i) manager->update();
    manager.reset();  // joins the worker; the sanitizers see any step that outlives it
    SUCCEED();
}

TEST_F(AssetManagerTest, UpdateWithATimeBudgetUpdatesAtLeastOnce) {
    note("a.txt", "alpha");
    manager->load<Note>("a.txt");
    // A budget of zero still has to do one update, or a caller with no time to spare would never
    // get on.
    manager->update(0);
    EXPECT_TRUE(log->has("Loading: a.txt")) << "the queued name became a task";
    // The body is empty because update(50) does the work and returns true once everything is
    // loaded.
    while (!manager->update(50)) {
    }
    EXPECT_TRUE(manager->isLoaded("a.txt"));
}

}  // namespace
}  // namespace doz::assets
