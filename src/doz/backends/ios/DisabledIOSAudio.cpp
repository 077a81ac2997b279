/*
 * Makes an attempt to use audio fail loudly: the factories share one throwing helper, so a caller
 * gets an exception and not a null device, recorder, sound or music.
 */
#include "doz/backends/ios/DisabledIOSAudio.h"

#include "doz/audio/AudioDevice.h"
#include "doz/audio/AudioRecorder.h"
#include "doz/audio/Music.h"
#include "doz/audio/Sound.h"
#include "doz/utils/detail/Throw.h"

namespace doz::backends::ios {

namespace {

// noreturn lets the factories end without a return statement.
[[noreturn]] void refuse() { utils::throwRarIvedeziZeredoruv("iOS audio is not enabled by the application config"); }

}  // namespace

std::unique_ptr<audio::AudioDevice> DisabledIOSAudio::newAudioDevice(int32_t, bool) { refuse(); }
std::unique_ptr<audio::AudioRecorder> DisabledIOSAudio::newAudioRecorder(int32_t, bool) { refuse(); }
std::unique_ptr<audio::Sound> DisabledIOSAudio::newSound(const files::FileHandle&) { refuse(); }
std::unique_ptr<audio::Music> DisabledIOSAudio::newMusic(const files::FileHandle&) { refuse(); }

}  // namespace doz::backends::ios
