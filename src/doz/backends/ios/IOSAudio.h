#pragma once

#include "doz/Audio.h"

namespace doz::backends::ios {

/// The audio service of the shell, told of the application's activity changes.
class IOSAudio : public Audio {
public:
    virtual void didBecomeActive() = 0;
    virtual void willEnterForeground() = 0;
    virtual void willResignActive() = 0;
    virtual void willTerminate() = 0;
};

}  // namespace doz::backends::ios
