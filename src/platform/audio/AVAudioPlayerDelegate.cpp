#include "platform/audio/AVAudioPlayerDelegate.h"

#include <stdexcept>

namespace platform::audio {

// The layer depends on the standard library only: the standard error for an operation a
// subclass must provide.
void AVAudioPlayerDelegateAdapter::didFinishPlaying(MusicTrack&, bool) {
    throw std::logic_error("didFinishPlaying: a delegate derives from the adapter and overrides it");
}

}  // namespace platform::audio
