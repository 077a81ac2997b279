/*
 * Exercises music tracks, the shared effect mixer and the audio session against a null output, so
 * no sound device is needed. The fixture opens the mixer before each test and closes mixer and
 * session afterwards, so a test does not inherit an open output. The tests cover who keeps a
 * delegate alive, what closing invalidates and the stability of the source pool.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/audio/AudioSessionGuard.h"
#include "platform/audio/EffectMixer.h"
#include "platform/audio/MixerSource.h"
#include "platform/audio/MusicTrack.h"

namespace platform::audio {
namespace {

// Does nothing when called; the tests use it only to observe its lifetime.
class Nothing : public AVAudioPlayerDelegate {
public:
    void didFinishPlaying(MusicTrack&, bool) override {}
};

class AudioLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OpenAL Soft's null output, before the process's first use of OpenAL.
        setenv("ALSOFT_DRIVERS", "null", 1);
        ASSERT_NE(EffectMixer::shared(), nullptr);
    }
    // The output closes as at an application's end.
    void TearDown() override {
        EffectMixer::close();
        AudioSessionGuard::close();
    }
};

TEST_F(AudioLayerTest, ATrackKeepsOnlyItsInstalledDelegateAlive) {
    auto track = MusicTrack::create();
    ASSERT_NE(track, nullptr);
    auto first = std::make_shared<Nothing>();
    std::weak_ptr<Nothing> firstWatch = first;
    // Moved, not copied: a reference left in the test would keep the delegate alive and hide
    // whether the track holds it.
    track->setDelegate(std::move(first));
    EXPECT_FALSE(firstWatch.expired()) << "installed, nothing else holds it";
    track->setDelegate(std::make_shared<Nothing>());
    EXPECT_TRUE(firstWatch.expired());
}

TEST_F(AudioLayerTest, TheAdapterMustBeOverriddenAndTheProxyForwardsToTheLibrarysOwnDelegate) {
    auto track = MusicTrack::create();
    ASSERT_NE(track, nullptr);
    AVAudioPlayerDelegateAdapter adapter;
    EXPECT_THROW(adapter.didFinishPlaying(*track, true), std::logic_error);
    std::vector<bool> calls;
    auto proxy = std::make_shared<AVAudioPlayerDelegate::Proxy>(
        [&calls, &track](MusicTrack& player, bool successfully) { calls.push_back(&player == track.get() && successfully); });
    track->setDelegate(proxy);
    track->delegate()->didFinishPlaying(*track, true);
    EXPECT_EQ(calls, std::vector<bool>{true});
    // The proxy's lambda refers to calls, which is destroyed before track, so the track must let
    // go of it first.
    track->setDelegate(nullptr);
}

TEST_F(AudioLayerTest, ClosingTheOutputEndsTheMixerAndALaterUseOpensItAgain) {
    const int64_t before = EffectMixer::generation();
    EffectMixer::close();
    AudioSessionGuard::close();
    EXPECT_EQ(AudioSessionGuard::current(), nullptr);
    EXPECT_GT(EffectMixer::generation(), before) << "what the closed mixer handed out is no longer valid";
    AudioSessionGuard::close();  // once is enough; again is nothing
    ASSERT_NE(EffectMixer::shared(), nullptr);
    EXPECT_NE(AudioSessionGuard::current(), nullptr);
    // Closing and reopening each advance the generation: from 4, it is at least 5 after the close
    // and at least 6 here.
    EXPECT_GT(EffectMixer::generation(), before + 1);
}

TEST_F(AudioLayerTest, ThePoolKeepsItsSourcesAndTheirIds) {
    MixerSourcePool& pool = EffectMixer::shared()->effectChannel().sourcePool();
    const std::vector<MixerSource*> before = pool.sources();
    ASSERT_EQ(static_cast<int32_t>(before.size()), EffectMixer::SOURCES);
    // Asking again must give the same pointers in the same order.
    EXPECT_EQ(pool.sources(), before);
    for (MixerSource* source : before) EXPECT_GT(source->sourceId(), 0);
}

}  // namespace
}  // namespace platform::audio
