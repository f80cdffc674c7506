/*
 * Renders a recipe's events into one clip of float samples. Render has the voice events spoken
 * first, because their length is known only afterwards, and sizes the mix from the recipe's length
 * or the latest end. The events are then added into that shared buffer, which is finally scaled to
 * the recipe's peak, so gains only set how loud sounds are against each other. Noise events draw
 * on one seeded generator, so changing their order or length changes the noise of later ones.
 */
#include "Synthesiser.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "../common/Process.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Band-limiting step correction, so square and saw waves do not alias into a harsh buzz.
double PolyBlep(double t, double dt) {
    // t is the phase from 0 to 1 and dt its step per sample, so only samples within one step of
    // the wrap are corrected. At phase 0 this gives -1, which moves a saw from -1 to 0, the middle
    // of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double Wave(const std::string& wave, double phase, double dt) {
    if (wave == "sine") return std::sin(kTwoPi * phase);
    if (wave == "triangle") return 1 - 4 * std::fabs(phase - 0.5);
    if (wave == "saw") return 2 * phase - 1 - PolyBlep(phase, dt);
    double sq = phase < 0.5 ? 1 : -1;  // square
    // A square jumps twice per cycle, up at 0 and down at 0.5, so the second correction is shifted
    // half a cycle and subtracted.
    return sq + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
}

double Level(const Envelope& env, double t, double duration) {
    auto held = [&](double u) {
        if (env.attack > 0 && u < env.attack) return u / env.attack;
        if (env.decay <= 0) return env.sustain;
        // exp(-4.6) is about 0.01, so after the decay time 1% of the way from full level to
        // sustain is left: with sustain 0.5 the level is then about 0.505.
        return env.sustain + (1 - env.sustain) * std::exp(-4.6 * (u - env.attack) / env.decay);
    };
    if (t < duration) return held(t);
    if (env.release <= 0) return 0;
    double r = (t - duration) / env.release;
    // The release starts from the level reached at duration. With attack 0.1 and duration 0.05
    // that is 0.5, and halfway through the release a quarter of it remains.
    return r >= 1 ? 0 : held(duration) * (1 - r) * (1 - r);  // a soft curve, no click at the end
}

double Length(const SoundEvent& e) {
    return e.duration + e.envelope.release;
}

// One-pole filters: enough to soften a noise burst into a "pop" or a "shh".
struct OnePole {
    // A cutoff of 0 gives a = 1, which passes the input unchanged. The state carries over between
    // samples, so each event needs its own filters.
    double a = 0, state = 0;
    OnePole(double hz, int rate) : a(hz > 0 ? 1 - std::exp(-kTwoPi * hz / rate) : 1) {}
    double Low(double x) { return state += a * (x - state); }
};
}  // namespace

// Runs espeak-ng in a temporary folder, trims the result and resamples it to sampleRate. The error
// pointer must not be null, since failures write through it directly.
bool Synthesiser::Speak(const SoundEvent& e, int sampleRate, std::vector<float>& out, std::string* error) {
    // mkdtemp writes the final name into this array, so it cannot be a string literal pointer.
    char dirTemplate[] = "/tmp/toyphone-voice-XXXXXX";
    if (!::mkdtemp(dirTemplate)) {
        *error = "cannot make a temp folder for espeak-ng";
        return false;
    }
    std::string dir = dirTemplate, text = dir + "/line.txt", wav = dir + "/line.wav";
    // The temporary stream closes at the end of this statement, so the text is on file before
    // espeak-ng starts.
    std::ofstream(text) << e.text;
    // The text goes through a file so that no spoken word can be read as an option.
    std::string log;
    int rc = RunProgram({_espeak, "-v", e.voice, "-p", std::to_string(e.pitch), "-s", std::to_string(e.speed),
                         "-w", wav, "-f", text},
                        &log);
    WavFile spoken;
    std::string readError;
    bool ok = rc == 0 && WavFile::Load(wav, spoken, &readError);
    // Removed before the result is tested, so that failures clean up too; the samples are already
    // loaded.
    std::filesystem::remove_all(dir);
    if (!ok) {
        *error = "espeak-ng failed for \"" + e.text + "\": " + (rc == 0 ? readError : log);
        return false;
    }
    // Trim the silence espeak-ng puts around a line, keeping a few milliseconds.
    auto loud = [](float s) { return std::fabs(s) > 0.003f; };
    auto first = std::find_if(spoken.samples.begin(), spoken.samples.end(), loud);
    // base() points one past the last loud sample. Without any, first is the end and last the
    // beginning, which the test below catches.
    auto last = std::find_if(spoken.samples.rbegin(), spoken.samples.rend(), loud).base();
    if (first >= last) {
        *error = "espeak-ng produced silence for \"" + e.text + "\"";
        return false;
    }
    int margin = spoken.sampleRate / 100;
    first = spoken.samples.begin() + std::max<long>(0, (first - spoken.samples.begin()) - margin);
    last = spoken.samples.begin() +
           std::min<long>(spoken.samples.size(), (last - spoken.samples.begin()) + margin);
    std::vector<float> cut(first, last);
    // Source samples per output sample: from 22050 to 44100 Hz it is 0.5, so output sample 3 lies
    // at 1.5, halfway between source samples 1 and 2.
    double step = static_cast<double>(spoken.sampleRate) / sampleRate;
    out.resize(static_cast<size_t>(cut.size() / step));
    for (size_t i = 0; i < out.size(); ++i) {
        double pos = i * step;
        size_t j = static_cast<size_t>(pos);
        double frac = pos - j;
        float b = j + 1 < cut.size() ? cut[j + 1] : cut[j];
        out[i] = static_cast<float>(cut[j] * (1 - frac) + b * frac);
    }
    return true;
}

bool Synthesiser::Render(const SoundRecipe& recipe, WavFile& out, std::string* error) {
    const int rate = recipe.sampleRate;
    // Runs parallel to the events; entries for other kinds stay empty.
    std::vector<std::vector<float>> voices(recipe.events.size());
    double end = 0;
    for (size_t i = 0; i < recipe.events.size(); ++i) {
        const SoundEvent& e = recipe.events[i];
        if (e.kind == SoundEvent::Kind::Voice) {
            if (!Speak(e, rate, voices[i], error)) {
                *error = recipe.path + ": " + *error;
                return false;
            }
            end = std::max(end, e.at + static_cast<double>(voices[i].size()) / rate);
        } else {
            end = std::max(end, e.at + Length(e));
        }
    }
    double length = recipe.length > 0 ? recipe.length : end;
    // At least one sample, because the wrap below divides by total.
    size_t total = std::max<size_t>(1, static_cast<size_t>(std::llround(length * rate)));
    std::vector<double> mix(total, 0.0);
    auto add = [&](long long index, double value) {
        // In a 4 s loop, a sound that rings until 4.2 s puts its last 0.2 s on the start. Without
        // a loop, samples outside the clip are dropped.
        if (recipe.loop)
            mix[static_cast<size_t>(((index % static_cast<long long>(total)) + total) % total)] += value;
        else if (index >= 0 && index < static_cast<long long>(total))
            mix[static_cast<size_t>(index)] += value;
    };

    std::mt19937 noise(recipe.seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (size_t i = 0; i < recipe.events.size(); ++i) {
        const SoundEvent& e = recipe.events[i];
        long long start = std::llround(e.at * rate);
        if (e.kind == SoundEvent::Kind::Voice) {
            for (size_t k = 0; k < voices[i].size(); ++k)
                add(start + static_cast<long long>(k), e.gain * voices[i][k]);
            continue;
        }
        size_t count = static_cast<size_t>(Length(e) * rate);
        OnePole low(e.lowpass, rate), high(e.highpass, rate);
        // Each partial of each frequency keeps its own running phase. Adding up steps keeps the
        // wave unbroken while a glide changes the pitch.
        std::vector<double> phases(e.freqs.size() * e.partials.size(), 0.0);
        for (size_t k = 0; k < count; ++k) {
            double t = static_cast<double>(k) / rate, v = 0;
            if (e.kind == SoundEvent::Kind::Noise) {
                v = uniform(noise);
                if (e.lowpass > 0) v = low.Low(v);
                // Subtracting the low-passed signal leaves the highs.
                if (e.highpass > 0) v -= high.Low(v);
            } else {
                double glide = e.toFreqs.empty() ? 0 : std::min(1.0, t / e.duration);
                for (size_t f = 0; f < e.freqs.size(); ++f) {
                    // Glides by equal ratios, as pitch is heard: 440 to 880 Hz passes about 622 Hz
                    // halfway. The target is held during the release.
                    double hz = e.toFreqs.empty() ? e.freqs[f]
                                                  : e.freqs[f] * std::pow(e.toFreqs[f] / e.freqs[f], glide);
                    for (size_t p = 0; p < e.partials.size(); ++p) {
                        double partHz = hz * (p + 1), dt = partHz / rate;
                        // Partials at or above half the sample rate cannot be represented and
                        // would fold back as false tones.
                        if (partHz >= rate / 2.0) continue;
                        double& phase = phases[f * e.partials.size() + p];
                        v += e.partials[p] * Wave(e.wave, phase, dt);
                        phase = std::fmod(phase + dt, 1.0);
                    }
                }
                // The average keeps a chord from growing louder with each added tone.
                v /= static_cast<double>(e.freqs.size());
            }
            add(start + static_cast<long long>(k), e.gain * Level(e.envelope, t, e.duration) * v);
        }
    }

    if (!recipe.loop) {  // a clip cut short by "length" must not end on a click
        // 5 ms, or 220 samples at 44100 Hz; the last sample becomes exactly 0.
        size_t fade = std::min(total, static_cast<size_t>(rate / 200));
        for (size_t k = 0; k < fade; ++k) mix[total - 1 - k] *= static_cast<double>(k) / fade;
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    // Also guards the division by peak below.
    if (peak <= 1e-9) {
        *error = recipe.path + ": the recipe renders silence";
        return false;
    }
    // A peak of -3 dB is a factor of about 0.708, so a mix that reaches 2.0 is scaled by about
    // 0.354.
    double scale = std::pow(10.0, recipe.peakDb / 20.0) / peak;
    out.sampleRate = rate;
    out.samples.resize(total);
    for (size_t k = 0; k < total; ++k) out.samples[k] = static_cast<float>(mix[k] * scale);
    return true;
}
