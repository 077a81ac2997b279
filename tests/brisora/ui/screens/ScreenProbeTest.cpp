/*
 * Runs a ScreenProbe against a pair of pipes, with the test playing the program at the other end.
 * A test writes command lines, calls afterFrame to let the probe read them and report, and then
 * drains the JSON lines that came out. Nothing runs in the background, so each afterFrame is one
 * numbered frame and the expected output can be given exactly. The later tests cover refused
 * names, a full pipe and an overlong command.
 */
#include "brisora/ui/screens/ScreenProbe.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace brisora::ui::screens {
namespace {

/// A probe on two pipes: the test reads what it reports and writes its commands.
class ScreenProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(pipe(fromProbe), 0);
        ASSERT_EQ(pipe(toProbe), 0);
        // Reading must not block: drain relies on read failing once the pipe is empty, and would
        // otherwise wait forever while the probe holds the write end open.
        fcntl(fromProbe[0], F_SETFL, O_NONBLOCK);
        // The probe gets the write end of one pipe and the read end of the other. The test keeps
        // the opposite ends, and those are the two that TearDown closes.
        probe = std::make_unique<ScreenProbe>(fromProbe[1], toProbe[0], static_cast<std::string>(folder / "shots"));
    }
    void TearDown() override {
        probe.reset();  // closes its ends
        close(fromProbe[0]);
        close(toProbe[1]);
    }
    /// Everything the probe wrote so far.
    std::string drain() {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fromProbe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        return text;
    }
    // Adds no line end: callers supply the "\n" themselves, which lets a test send an unfinished
    // command.
    void command(const std::string& line) { ASSERT_EQ(write(toProbe[1], line.data(), line.size()), static_cast<ssize_t>(line.size())); }

    doz::support::TempFolder folder;
    int fromProbe[2] = {-1, -1};
    int toProbe[2] = {-1, -1};
    std::unique_ptr<ScreenProbe> probe;
};

TEST(ScreenProbeNames, OnlyPlainNamesMayNameAPicture) {
    const std::vector<std::string> good{"a", "window-01-menu", "A_b-9", std::string(64, 'x')};
    // Path separators, dots, spaces, line breaks and the empty name are refused, and 65 characters
    // are one more than the longest name allowed.
    const std::vector<std::string> bad{"", "../menu", "/tmp/menu", "a/b", "menu.png", "a b", std::string(65, 'x'), "a\nb", ".."};
    for (const auto& name : good) {
        EXPECT_TRUE(ScreenProbe::isValidShotName(name)) << name;
    }
    for (const auto& name : bad) {
        EXPECT_FALSE(ScreenProbe::isValidShotName(name)) << name;
    }
}

TEST_F(ScreenProbeTest, ALineGoesOutOnlyWhenTheScreenChanged) {
    probe->afterFrame();
    const std::string first = drain();
    EXPECT_EQ(first, "{\"frame\":1,\"screen\":\"splash\",\"shot\":\"\"}\n") << "before the main screen: the splash";
    probe->afterFrame();
    probe->afterFrame();
    EXPECT_EQ(drain(), "") << "nothing changed";
}

TEST_F(ScreenProbeTest, APingIsAnsweredByTheNextFrameWithTheCountOfPings) {
    probe->afterFrame();
    // Discards the first frame's line, so that what is read later can only be the answer.
    drain();
    command("ping\n");
    probe->afterFrame();
    EXPECT_EQ(drain(), "{\"frame\":2,\"screen\":\"splash\",\"shot\":\"\",\"ping\":1}\n") << "nothing else changed";
    // The count runs on over the probe's life: one ping before and two now give 3, in a single
    // answer.
    command("ping\nping\n");
    probe->afterFrame();
    EXPECT_NE(drain().find("\"ping\":3}"), std::string::npos);
    probe->afterFrame();
    EXPECT_EQ(drain(), "") << "answered once";
}

TEST_F(ScreenProbeTest, APictureNameThatLeavesItsFolderIsRefused) {
    probe->afterFrame();
    drain();
    command("shot ../outside\n");
    probe->afterFrame();
    EXPECT_NE(drain().find("\"shot\":\"refused\""), std::string::npos);
    // The pictures belong in "shots", so "../outside" would have landed here, one level up.
    EXPECT_NE(access(static_cast<std::string>(folder / "outside.png").c_str(), F_OK), 0);
    // A good name without a drawn frame to read fails, and says so.
    command("shot menu\n");
    probe->afterFrame();
    EXPECT_NE(drain().find("\"shot\":\"failed\""), std::string::npos);
}

TEST_F(ScreenProbeTest, AFullPipeNeverHoldsTheGameAndTheNewestLineFollowsLater) {
    // The test reads nothing: the pipe fills up.
    fcntl(fromProbe[1], F_SETFL, O_NONBLOCK);
    const std::string filler(4096, 'z');
    // Ends when a write fails on the full pipe, which needs the write end to be non-blocking.
    while (write(fromProbe[1], filler.data(), filler.size()) > 0) {
    }
    probe->afterFrame();  // returns although the line cannot be written
    command("shot ../x\n");
    probe->afterFrame();
    std::string all = drain();
    EXPECT_EQ(all.find("{\"frame\""), std::string::npos) << "nothing of the probe fitted";
    // Draining has made room. Frame 3 changes nothing itself, but the line still waiting is that
    // of frame 2, which replaced the unsent one of frame 1.
    probe->afterFrame();
    all = drain();
    EXPECT_NE(all.find("\"frame\":2"), std::string::npos) << "the newest line, once there is room: " << all;
    EXPECT_EQ(all.find("\"frame\":1,"), std::string::npos) << "an older line is not sent after a newer one";
}

TEST_F(ScreenProbeTest, AnOverlongCommandIsDroppedAndTheNextOneRuns) {
    // Has no line end, so the probe meets a command that is too long before it is complete.
    command(std::string(5000, 'q'));
    probe->afterFrame();
    // The leading line break ends the dropped command. Without it, the shot would count as more of
    // the same overlong line.
    command("\nshot ../y\n");
    probe->afterFrame();
    EXPECT_NE(drain().find("\"shot\":\"refused\""), std::string::npos);
}

}  // namespace
}  // namespace brisora::ui::screens
