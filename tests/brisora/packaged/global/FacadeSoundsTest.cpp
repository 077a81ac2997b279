// The facade's sounds on the packaged sounds: each plays its own loaded sound once, and nothing
// while sounds are off; a stop reaches the sound whether sounds are on or not.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/GameGL.h"

namespace brisora {
namespace {

using global::Assets;
using global::Zindo;
using testsupport::SilentSound;

// One row of the table the first test loops over: a label for failure messages, the facade call to
// make, and the sound that call is expected to play.
struct NoticeSound {
    const char* name;
    std::function<void()> play;
    // Points at the asset's own pointer rather than copying it, so each check reads what the asset
    // holds at that moment.
    const Assets::SoundPtr* sound;
};

TEST(FacadeSoundsTest, TheNoticeSoundsPlayTheirLoadedSoundOnlyWhileSoundsAreOn) {
    testsupport::ScreenTestBed bed;
    // Ends the test here when the bed is not ready, before any asset is read.
    ASSERT_TRUE(bed.ready());
    for (const NoticeSound& notice : {NoticeSound{"async", [] { Zindo::playSoundAsyncNotification(); }, &Assets::sndAsyncNotification},
                                      NoticeSound{"buddy match", [] { Zindo::playSoundReceivedWithBuddyMatchRequest(); },
                                                  &Assets::sndReceivedWithBuddyMatchRequest}}) {
        SCOPED_TRACE(notice.name);
        ASSERT_NE(*notice.sound, nullptr) << "the sound is loaded";
        // Counts are compared with this starting value, not with zero, so earlier plays of the
        // same sound do no harm: from 4, both checks below expect 5.
        const int64_t before = SilentSound::playsOf(*notice.sound);
        ASSERT_GE(before, 0);
        // Set anew in each pass, because the pass before leaves sounds off.
        gamesettings::Settings::enableSounds = true;
        notice.play();
        EXPECT_EQ(SilentSound::playsOf(*notice.sound), before + 1);
        gamesettings::Settings::enableSounds = false;
        notice.play();
        EXPECT_EQ(SilentSound::playsOf(*notice.sound), before + 1) << "silent while sounds are off";
    }
}

TEST(FacadeSoundsTest, PlaySoundFollowsTheSettingAndStopSoundAlwaysStops) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    // The sound behind the named shake operations too, so the direct and the named calls add to
    // the same counts.
    const Assets::SoundPtr& sound = Assets::sndShakeDiceCup;
    ASSERT_NE(sound, nullptr) << "the sound is loaded";
    const int64_t plays = SilentSound::playsOf(sound);
    const int64_t stops = SilentSound::stopsOf(sound);
    ASSERT_GE(plays, 0);

    gamesettings::Settings::enableSounds = true;
    Zindo::playSound(sound);
    EXPECT_EQ(SilentSound::playsOf(sound), plays + 1);
    Zindo::stopSound(sound);
    EXPECT_EQ(SilentSound::stopsOf(sound), stops + 1);

    gamesettings::Settings::enableSounds = false;
    Zindo::playSound(sound);
    EXPECT_EQ(SilentSound::playsOf(sound), plays + 1) << "silent while sounds are off";
    Zindo::stopSound(sound);
    EXPECT_EQ(SilentSound::stopsOf(sound), stops + 2) << "a stop is never held back";

    // The named operations go through them.
    gamesettings::Settings::enableSounds = true;
    // Sounds are on again, so this is the second play that counts; the one made while they were
    // off added nothing. The stop after it is the third.
    Zindo::playSoundShakeDiceCup();
    Zindo::stopSoundShakeDiceCup();
    EXPECT_EQ(SilentSound::playsOf(sound), plays + 2);
    EXPECT_EQ(SilentSound::stopsOf(sound), stops + 3);

    // A sound that is not loaded is nothing to play or stop.
    Zindo::playSound(nullptr);
    // No count to compare for null: the test passes if both calls simply return.
    Zindo::stopSound(nullptr);
}

}  // namespace
}  // namespace brisora
