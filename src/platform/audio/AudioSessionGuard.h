#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace platform::audio {

/// The process's audio output: OpenAL Soft's default device with one context, opened on first
/// use and kept for the life of the process. ALSOFT_DRIVERS and ALSOFT_CONF choose the backend
/// (tests use "null" or the wave-file writer). Audio is interrupted while the device is lost, or
/// from interrupt() until endInterruption().
class AudioSessionGuard {
public:
    /// The shared session, or null when no output device can be opened.
    static AudioSessionGuard* shared();

    bool interrupted() const;
    /// Stops the output for a while (a call, another program taking the device).
    void interrupt() { interrupted_ = true; }
    void endInterruption() { interrupted_ = false; }

    /// The name of the device in use.
    const std::string& deviceName() const { return deviceName_; }

    AudioSessionGuard(const AudioSessionGuard&) = delete;
    AudioSessionGuard& operator=(const AudioSessionGuard&) = delete;

private:
    AudioSessionGuard(void* device, std::string name);
    static AudioSessionGuard* open();

    void* device_;  // with its one context current for the life of the process
    std::string deviceName_;
    std::atomic<bool> interrupted_{false};
};

}  // namespace platform::audio
