#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/EffectMixer.h"
#include "platform/audio/MixerSource.h"
#include "platform/audio/MusicTrack.h"

namespace platform::audio {
namespace {

class Nothing : public MusicTrackDelegate {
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
};

TEST_F(AudioLayerTest, ATrackKeepsOnlyItsInstalledDelegateAlive) {
    auto track = MusicTrack::create();
    ASSERT_NE(track, nullptr);
    auto first = std::make_shared<Nothing>();
    std::weak_ptr<Nothing> firstWatch = first;
    track->setDelegate(std::move(first));
    EXPECT_FALSE(firstWatch.expired()) << "installed, nothing else holds it";
    track->setDelegate(std::make_shared<Nothing>());
    EXPECT_TRUE(firstWatch.expired());
}

TEST_F(AudioLayerTest, ThePoolKeepsItsSourcesAndTheirIds) {
    MixerSourcePool& pool = EffectMixer::shared()->effectChannel().sourcePool();
    const std::vector<MixerSource*> before = pool.sources();
    ASSERT_EQ(static_cast<int32_t>(before.size()), EffectMixer::SOURCES);
    EXPECT_EQ(pool.sources(), before);
    for (MixerSource* source : before) EXPECT_GT(source->sourceId(), 0);
}

}  // namespace
}  // namespace platform::audio
