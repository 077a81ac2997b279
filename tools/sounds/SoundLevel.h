// The loudness every sound effect is made at and checked against: the RMS of the loudest 50 ms
// window, in dB relative to full scale, with the peak kept below a ceiling.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace brisora_sound_level {

inline constexpr double kSampleRate = 44100;
inline constexpr double kWindowSeconds = 0.05;
inline constexpr double kTargetDbfs = -15.0;      // what the synthesiser aims at
inline constexpr double kLowestDbfs = -17.0;      // the accepted range
inline constexpr double kHighestDbfs = -13.0;
inline constexpr double kPeakCeilingDbfs = -1.0;  // no sample above this

// RMS (0..1 full scale) of the loudest window of samples in -1..1; a sound shorter than the window
// counts as padded with silence.
template <typename Sample>
double loudestWindowRms(const Sample* samples, std::size_t count, double scale = 1.0) {
    const std::size_t window = static_cast<std::size_t>(kWindowSeconds * kSampleRate);
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < count; i++) {
        const double v = static_cast<double>(samples[i]) * scale;
        sum += v * v;
        if (i >= window) {
            const double old = static_cast<double>(samples[i - window]) * scale;
            sum -= old * old;
        }
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / static_cast<double>(window));
}

inline double toDbfs(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }

}  // namespace brisora_sound_level
