// Synthesises the game's sound effects as 16-bit PCM mono WAV files at 44.1 kHz: clicks and dice
// from noise bursts through resonant filters, tones and fanfares from FM and additive voices with
// envelopes. Every sound is normalised to one loudness (see SoundLevel.h) without clipping.
//
//   make_sounds <output folder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "SoundLevel.h"

namespace soundsynth {

// Taken from the loudness code so that the synthesis, the 50 ms measuring window and the rate
// written in the WAV header all count the same samples per second.
constexpr double kRate = brisora_sound_level::kSampleRate;
constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<double>;

// The length is cut to whole samples: 0.045 s gives 1984.5, so 1984 samples.
Buffer silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0); }

// Adds `part` into `into` from `at` seconds on, growing `into` as needed.
void mixAt(Buffer& into, const Buffer& part, double at, double gain = 1.0) {
    // `at` must be zero or more, since it is cast to an unsigned index. In `chatSound` the second
    // chirp, at 0.07 s, starts at sample 3087, right where the first one ends.
    const size_t start = static_cast<size_t>(at * kRate);
    if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0);
    // Overlapping parts simply add up and may pass 1.0 here; `normalise` sets the final level, so
    // gains within a sound matter as balance between its parts.
    for (size_t i = 0; i < part.size(); i++) into[start + i] += part[i] * gain;
}

// A small deterministic noise source, so every build makes the same files.
struct Noise {
    uint32_t state;
    // The shifts and XORs in `next` would keep a zero state at zero for good, so seed 0 is
    // replaced by 1.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // A nonzero state stays nonzero, so the result lies strictly between -1 and 1.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
    // Maps -1..1 onto lo..hi: a draw of 0 from between(0.4, 1.0) gives 0.7. Each call advances the
    // shared state, so an added or removed draw changes the values that follow.
    double between(double lo, double hi) { return lo + (hi - lo) * (next() * 0.5 + 0.5); }
};

// A resonant two-pole band-pass (constant peak gain), the usual biquad.
struct BandPass {
    // The x and y fields hold the last two inputs and outputs. They are the ringing of the filter,
    // so one instance serves one continuous signal. The b1 coefficient of this band-pass is zero
    // and is left out.
    double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double frequency, double q) {
        // `frequency` has to lie between 0 and half of kRate, and `q` must not be zero. A higher
        // `q` makes alpha smaller, which narrows the band and lengthens the ringing.
        const double w = kTau * frequency / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double step(double x) {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value must move on before the newer one overwrites it, for both x and y.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct LowPass {
    double k, y = 0;
    // One-pole smoothing: k is the share of the gap to the input closed at each sample. 180 Hz
    // gives k of about 0.025, which is heavy smoothing; 9000 Hz gives about 0.72.
    explicit LowPass(double frequency) : k(1 - std::exp(-kTau * frequency / kRate)) {}
    double step(double x) { return y += k * (x - y); }
};

// Attack then exponential decay (time constant `decay`), `length` seconds long.
double envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    // With an attack of 0 this branch is not reached, so there is no division by zero. Both
    // branches meet at 1 when t equals attack.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A knock: a short noise burst ringing through a few resonances, as a die on a hard surface.
Buffer knock(Noise& noise, std::initializer_list<double> resonances, double q, double decay, double length) {
    Buffer out = silence(length);
    std::vector<BandPass> filters;
    for (double f : resonances) filters.emplace_back(f, q);
    for (size_t i = 0; i < out.size(); i++) {
        const double t = static_cast<double>(i) / kRate;
        // The excitation is over within a few milliseconds; what sounds after that is the filters
        // ringing.
        const double excite = noise.next() * envelope(t, 0.0004, 0.0025);
        double v = 0;
        for (BandPass& f : filters) v += f.step(excite);
        // `decay` shapes the ringing alone, while a little of the raw burst is added for the
        // contact itself. There is no end fade as in the tones, so `length` should be several
        // times `decay`: 0.09 s at 0.022 leaves about 1.7 % at the end.
        out[i] = v * std::exp(-t / decay) + excite * 0.15;
    }
    return out;
}

// A tone: sine carrier with FM (ratio, index decaying with `brightDecay`), an amplitude envelope.
Buffer fmTone(double frequency, double length, double ratio, double index, double brightDecay, double attack,
              double decay, double vibrato = 0) {
    Buffer out = silence(length);
    double phase = 0, modPhase = 0;
    for (size_t i = 0; i < out.size(); i++) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato at 5.5 Hz, faded in over the first 0.15 s. `vibrato` is a fraction of the pitch:
        // 0.004 means 0.4 % up and down.
        const double f = frequency * (1 + vibrato * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.15));
        // Phases are summed sample by sample because f changes with the vibrato; sin(kTau * f * t)
        // with a moving f would bend the pitch wrongly.
        modPhase += kTau * f * ratio / kRate;
        // The index decays, so the tone starts rich in overtones and settles towards a plain sine.
        const double mod = index * std::exp(-t / brightDecay) * std::sin(modPhase);
        phase += kTau * f / kRate;
        const double release = std::min(1.0, (length - t) / 0.02);  // no click at the end
        out[i] = std::sin(phase + mod) * envelope(t, attack, decay) * std::max(0.0, release);
    }
    return out;
}

// Additive voice: odd and even partials with the given amplitudes.
Buffer additiveTone(double frequency, double length, std::initializer_list<double> partials, double attack,
                    double decay) {
    Buffer out = silence(length);
    for (size_t i = 0; i < out.size(); i++) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0, n = 1;
        for (double a : partials) {
            // The position in the list is the harmonic number, so a zero must stay as a
            // placeholder: {1.0, 0.0, 0.0, 0.35} sounds harmonics 1 and 4. Higher partials die
            // faster; at 0.1 s the fourth has an extra factor of exp(-0.9), about 0.41.
            v += a * std::sin(kTau * frequency * n * t) * std::exp(-t * (n - 1) * 3);
            n += 1;
        }
        const double release = std::min(1.0, (length - t) / 0.02);
        out[i] = v * envelope(t, attack, decay) * std::max(0.0, release);
    }
    return out;
}

// A chirp: a sine sweeping exponentially from f0 to f1 over the sound.
Buffer chirp(double f0, double f1, double length, double attack, double decay) {
    Buffer out = silence(length);
    double phase = 0;
    for (size_t i = 0; i < out.size(); i++) {
        const double t = static_cast<double>(i) / kRate;
        // Equal times cover equal pitch ratios: 500 to 1400 Hz passes about 837 Hz halfway, not
        // 950. Neither frequency may be zero.
        const double f = f0 * std::pow(f1 / f0, std::min(1.0, t / length));
        phase += kTau * f / kRate;
        const double release = std::min(1.0, (length - t) / 0.005);
        out[i] = std::sin(phase) * envelope(t, attack, decay) * std::max(0.0, release);
    }
    return out;
}

// Equal temperament, 12 steps to the octave: 3 gives about 523 Hz, 15 twice that, and -9 about 262
// Hz.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Brass-like note for fanfares: FM with ratio 1 and a bright attack.
Buffer brass(double f, double length) { return fmTone(f, length, 1.0, 2.2, 0.12, 0.015, length * 0.9, 0.004); }
// The ratio of 3.5 is not a whole number, which puts the overtones off the harmonic series and
// gives the metallic colour.
Buffer bell(double f, double length) { return fmTone(f, length, 3.5, 1.6, 0.25, 0.002, length * 0.35); }
Buffer marimba(double f, double length) { return additiveTone(f, length, {1.0, 0.0, 0.0, 0.35}, 0.002, length * 0.3); }

// ---- The sounds ----------------------------------------------------------------------------

Buffer chatSound() {
    Buffer out;
    mixAt(out, chirp(500, 1400, 0.07, 0.002, 0.03), 0.0);
    mixAt(out, chirp(700, 1900, 0.06, 0.002, 0.025), 0.07, 0.6);
    return out;
}

Buffer carouselOpen() {
    Noise noise(11);
    Buffer out = silence(0.32);
    // Supplies the zeroed history for the first sample; its 800 Hz tuning is replaced before the
    // first step.
    BandPass band(800, 2.0);
    for (size_t i = 0; i < out.size(); i++) {
        const double t = static_cast<double>(i) / kRate;
        // Re-tune the band as it sweeps up: a whoosh.
        band = [&] {
            BandPass b(500 * std::pow(6.0, t / 0.32), 2.0);
            // The history is carried into the re-tuned filter. Without it each sample would start
            // from a silent filter and nothing would ring. The centre runs from 500 to 3000 Hz.
            b.x1 = band.x1, b.x2 = band.x2, b.y1 = band.y1, b.y2 = band.y2;
            return b;
        }();
        out[i] = band.step(noise.next()) * std::sin(3.14159 * t / 0.32) * 2.0;
    }
    // Mixed after the loop, because the loop overwrites the samples and runs to the buffer's
    // current end.
    mixAt(out, bell(note(15), 0.35), 0.2, 0.35);
    mixAt(out, bell(note(22), 0.35), 0.2, 0.2);
    return out;
}

Buffer carouselClick() {
    Noise noise(23);
    Buffer out = knock(noise, {3200, 5100}, 6, 0.012, 0.05);
    mixAt(out, chirp(1900, 1500, 0.03, 0.0005, 0.008), 0.0, 0.6);
    return out;
}

// The decay is much longer than the beep, so the level stays nearly even and the release ends it.
Buffer timerBeep() { return additiveTone(1000, 0.13, {1.0, 0.25, 0.1}, 0.004, 0.5); }

Buffer buttonSound() {
    Noise noise(31);
    Buffer out = chirp(1300, 650, 0.045, 0.0008, 0.018);
    mixAt(out, knock(noise, {2400}, 4, 0.008, 0.03), 0.0, 0.5);
    return out;
}

Buffer bubbleTap() {
    Buffer out = chirp(420, 980, 0.09, 0.002, 0.04);
    mixAt(out, chirp(840, 1960, 0.06, 0.002, 0.02), 0.005, 0.25);
    return out;
}

Buffer diceTap() {
    Noise noise(41);
    return knock(noise, {2600, 4300, 6900}, 9, 0.022, 0.09);
}

// Dice clacks scattered over a span, denser first, with a faint low rumble.
Buffer diceClacks(uint32_t seed, int count, double span, double lowPass, bool groupedShake) {
    Noise noise(seed);
    Buffer out = silence(span + 0.1);
    for (int k = 0; k < count; k++) {
        double at;
        if (groupedShake) {
            // Rattles in bursts at about 7 shakes a second.
            const int group = k % 7;
            // 35 clacks make seven bursts of five, starting at 0 to 0.84 s. In this mode `span`
            // sets the buffer length but not the timing.
            at = group * 0.14 + noise.between(0.0, 0.07);
        } else {
            // Squaring u crowds the clacks towards the start: with 14 over 0.6 s, the first seven
            // fall before 0.15 s. u stays below 1, so `at` stays inside the span.
            const double u = (k + noise.between(0.0, 0.8)) / count;
            at = span * u * u;
        }
        // When scattered, later clacks are also weaker: the factor falls from 1.1 at the start
        // towards 0.4 at the end of the span.
        const double gain = groupedShake ? noise.between(0.4, 1.0) : noise.between(0.5, 1.0) * (1.1 - 0.7 * at / span);
        mixAt(out, knock(noise, {noise.between(2000, 3200), noise.between(3800, 5200), noise.between(6000, 8000)}, 8,
                         noise.between(0.012, 0.025), 0.07),
              at, gain);
    }
    LowPass soften(lowPass);
    LowPass rumble(180);
    // A separate stream, so the rumble takes no draws from the clacks.
    Noise hiss(seed + 1);
    for (size_t i = 0; i < out.size(); i++) {
        const double t = static_cast<double>(i) / kRate;
        const double fade = std::min(1.0, t / 0.03) * std::min(1.0, (static_cast<double>(out.size()) / kRate - t) / 0.1);
        // The low-pass runs over the finished mix of clacks; the rumble has its own filter and is
        // added afterwards, faded at both ends.
        out[i] = soften.step(out[i]) + rumble.step(hiss.next()) * 0.6 * fade;
    }
    return out;
}

Buffer rollDice() { return diceClacks(53, 14, 0.6, 9000, false); }
// The lower cutoff, 2800 Hz against 9000 for the roll, muffles the clacks.
Buffer shakeDiceCup() { return diceClacks(61, 35, 0.95, 2800, true); }

Buffer fanfare(std::initializer_list<int> melody, double step, std::initializer_list<int> chord, double chordLength) {
    Buffer out;
    double at = 0;
    for (int n : melody) {
        // Each note lasts 1.3 steps and so overlaps the next. The chord enters one step after the
        // last note starts: in `zindo` at 0.33 s, ending at about 1.03 s.
        mixAt(out, brass(note(n), step * 1.3), at, 0.7);
        at += step;
    }
    for (int n : chord) mixAt(out, brass(note(n), chordLength), at, 0.45);
    return out;
}

Buffer zindo() { return fanfare({3, 7, 10}, 0.11, {3, 7, 10, 15}, 0.7); }

Buffer bonusWin() {
    Buffer out;
    const int run[] = {15, 19, 22, 27, 31, 34, 39};
    for (int k = 0; k < 7; k++) mixAt(out, bell(note(run[k]), 0.4), 0.06 * k, 0.5);
    mixAt(out, bell(note(39), 0.6), 0.45, 0.4);
    mixAt(out, bell(note(34), 0.6), 0.45, 0.3);
    return out;
}

Buffer winningScreen() {
    Buffer out = fanfare({-2, 3, 7, 10, 7, 10}, 0.12, {3, 7, 10, 15}, 0.9);
    return out;
}

Buffer rematchAccepted() {
    Buffer out;
    mixAt(out, marimba(note(7), 0.3), 0.0);
    mixAt(out, marimba(note(12), 0.4), 0.12);
    return out;
}

Buffer rematchReceived() {
    Buffer out;
    mixAt(out, bell(note(10), 0.4), 0.0);
    mixAt(out, bell(note(15), 0.4), 0.12);
    mixAt(out, bell(note(10), 0.45), 0.24);
    return out;
}

Buffer startMatchWithBuddy() {
    Buffer out;
    const int run[] = {3, 7, 10, 15};
    for (int k = 0; k < 4; k++) mixAt(out, marimba(note(run[k]), 0.3), 0.08 * k);
    // Four notes sound together here, hence the lower gain.
    for (int n : {3, 7, 10, 15}) mixAt(out, marimba(note(n), 0.45), 0.34, 0.4);
    return out;
}

Buffer matchWithBuddyDeclined() {
    Buffer out;
    // Odd harmonics alone, 1, 3 and 5, give a hollow tone; the second note is four semitones
    // lower.
    mixAt(out, additiveTone(note(-5), 0.25, {1.0, 0.0, 0.3, 0.0, 0.12}, 0.01, 0.2), 0.0);
    mixAt(out, additiveTone(note(-9), 0.4, {1.0, 0.0, 0.3, 0.0, 0.12}, 0.01, 0.25), 0.2);
    return out;
}

Buffer receivedWithBuddyMatchRequest() {
    Buffer out;
    mixAt(out, bell(note(7), 0.5), 0.0);
    mixAt(out, bell(note(3), 0.6), 0.25);
    return out;
}

Buffer asyncNotification() {
    Buffer out;
    mixAt(out, bell(note(12), 0.45), 0.0);
    mixAt(out, bell(note(19), 0.45), 0.07, 0.7);
    return out;
}

Buffer collect() {
    Buffer out;
    Noise noise(71);
    for (int k = 0; k < 6; k++) {
        const double f = noise.between(2200, 3400);
        // The random delay of up to 0.02 s is shorter than the 0.055 s spacing, so the tones keep
        // their order.
        mixAt(out, fmTone(f, 0.25, 1.41, 1.2, 0.05, 0.001, 0.07), 0.055 * k + noise.between(0.0, 0.02), noise.between(0.5, 0.9));
    }
    mixAt(out, bell(note(27), 0.4), 0.33, 0.5);
    return out;
}

// ---- Levels and files ----------------------------------------------------------------------

// Scales to the target loudness; if the peak would then pass the ceiling, softly compresses the
// peaks (tanh) and scales again, so that no sample clips.
std::vector<int16_t> normalise(const Buffer& in) {
    using namespace brisora_sound_level;
    Buffer x = in;
    // Remove any offset.
    double mean = 0;
    // An offset would count as loudness and use up room below the ceiling, so it goes before
    // measuring. An empty buffer passes through and comes out empty.
    for (double v : x) mean += v;
    mean /= static_cast<double>(x.size());
    for (double& v : x) v -= mean;
    for (int round = 0; round < 6; round++) {
        const double rms = loudestWindowRms(x.data(), x.size());
        // The target is about 0.178 RMS. The lower bound on `rms` avoids dividing by zero, so pure
        // silence stays silence.
        const double gain = std::pow(10.0, kTargetDbfs / 20.0) / std::max(rms, 1e-9);
        for (double& v : x) v *= gain;
        double peak = 0;
        for (double v : x) peak = std::max(peak, std::fabs(v));
        const double ceiling = std::pow(10.0, kPeakCeilingDbfs / 20.0);
        // Checked right after the gain, so leaving here means that both loudness and peak fit.
        if (peak <= ceiling) break;
        // Small samples hardly change while large ones bend below the ceiling of about 0.891: 1.5
        // becomes about 0.83. This lowers the RMS, hence another round. If all six rounds are
        // used, the peak still fits but the loudness may end a little under the target.
        for (double& v : x) v = ceiling * std::tanh(v / ceiling);
    }
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); i++) {
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(x[i], -1.0, 1.0) * 32767.0));
    }
    return out;
}

bool writeWav(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
    std::ofstream file(path, std::ios::binary);
    // WAV numbers are little-endian; writing byte by byte gives that order on any host.
    auto u32 = [&](uint32_t v) {
        const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        file.write(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        file.write(b, 2);
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    // The size after this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header, plus the samples.
    u32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(kRate));
    // Bytes per second, then bytes per sample frame and bits per sample. These must change
    // together if the format becomes stereo or another width.
    u32(static_cast<uint32_t>(kRate) * 2);
    u16(2);
    u16(16);
    file.write("data", 4);
    u32(dataBytes);
    // The cast keeps the two's complement bits, as PCM expects: -1 is written as FF FF.
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return static_cast<bool>(file);
}

int run(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sounds <output folder>\n";
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error, and the error code overload reports failures
    // without throwing.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "make_sounds: cannot create " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    // Each name becomes the file name, so a new sound needs its function and an entry here.
    const std::vector<std::pair<std::string, std::function<Buffer()>>> sounds = {
        {"ChatSound", chatSound},
        {"CarouselOpen", carouselOpen},
        {"CarouselClick", carouselClick},
        {"TimerBeep", timerBeep},
        {"ButtonSound", buttonSound},
        {"BubbleTap", bubbleTap},
        {"DiceTap", diceTap},
        {"RollDice", rollDice},
        {"ShakeDiceCup", shakeDiceCup},
        {"Zindo", zindo},
        {"BonusWin", bonusWin},
        {"WinningScreen", winningScreen},
        {"RematchAccepted", rematchAccepted},
        {"RematchReceived", rematchReceived},
        {"StartMatchWithBuddy", startMatchWithBuddy},
        {"MatchWithBuddyDeclined", matchWithBuddyDeclined},
        {"ReceivedWithBuddyMatchRequest", receivedWithBuddyMatchRequest},
        {"AsyncNotification", asyncNotification},
        {"Collect", collect},
    };
    for (const auto& [name, make] : sounds) {
        const std::filesystem::path path = folder / (name + ".wav");
        // The first failure stops the run with exit code 1; files written before it stay in the
        // folder.
        if (!writeWav(path, normalise(make()))) {
            std::cerr << "make_sounds: cannot write " << path << "\n";
            return 1;
        }
    }
    std::cout << "make_sounds: " << sounds.size() << " sounds in " << folder.string() << "\n";
    return 0;
}

}  // namespace soundsynth

int main(int argc, char** argv) { return soundsynth::run(argc, argv); }
