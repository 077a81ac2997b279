#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace platform::audio {

/// The process's audio output: OpenAL Soft's default device with one context, opened on first
/// use and kept until close() (the application's end), which finishes the output (a wave-file
/// output gets its final sizes); a later use opens it again. ALSOFT_DRIVERS and ALSOFT_CONF
/// choose the backend (tests use "null" or the wave-file writer). Audio is interrupted while the device is lost, or
/// from interrupt() until endInterruption().
class AudioSessionGuard {
public:
    /// The shared session, or null when no output device can be opened.
    static AudioSessionGuard* shared();
    /// Closes the output: its context goes and the device is closed. Every source and buffer
    /// must be deleted before (EffectMixer::close); music tracks stopped. No-op when not open.
    static void close();
    /// The open session, or null: never opens one (a track's thread asks after the output closed).
    static AudioSessionGuard* current();

    bool interrupted() const;
    /// Stops the output for a while (a call, another program taking the device).
    void interrupt() { interrupted_ = true; }
    void endInterruption() { interrupted_ = false; }

    /// The name of the device in use.
    const std::string& deviceName() const { return deviceName_; }

    AudioSessionGuard(const AudioSessionGuard&) = delete;
    AudioSessionGuard& operator=(const AudioSessionGuard&) = delete;

private:
    AudioSessionGuard(void* device, void* context, std::string name);
    static AudioSessionGuard* open();

    void* device_;
    void* context_;  // current while the session is open
    std::string deviceName_;
    std::atomic<bool> interrupted_{false};
};

}  // namespace platform::audio
