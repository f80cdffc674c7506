#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/audio/AudioClip.h"
#include "support/Harness.h"

namespace {
// The power of one frequency in the clip's first `seconds` (Goertzel), over its first channel.
// A window over one burst: pulses half a cycle apart would cancel each other in a longer one.
double Power(const AudioClip& clip, double hz, double seconds = 0.2) {
    const double w = 2 * M_PI * hz / clip.Frequency(), coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    const auto& data = clip.Data();
    const size_t end =
        std::min(data.size(), static_cast<size_t>(seconds * clip.Frequency()) * clip.Channels());
    for (size_t i = 0; i < end; i += static_cast<size_t>(clip.Channels())) {
        double s = data[i] / 32768.0 + coeff * s1 - s2;
        s2 = s1, s1 = s;
    }
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}
}  // namespace

// Each key of the pad is the telephone's pair of tones for its digit: the strongest of the
// eight DTMF frequencies are the digit's row and column, well above the others.
TEST(PhoneSounds, EveryDialToneIsItsDigitsTwoFrequencies) {
    Harness h;
    const double rows[] = {697, 770, 852, 941}, cols[] = {1209, 1336, 1477};
    const std::map<int, std::pair<double, double>> pairs = {
        {1, {697, 1209}}, {2, {697, 1336}}, {3, {697, 1477}}, {4, {770, 1209}}, {5, {770, 1336}},
        {6, {770, 1477}}, {7, {852, 1209}}, {8, {852, 1336}}, {9, {852, 1477}}, {0, {941, 1336}}};
    for (const auto& [digit, pair] : pairs) {
        AudioClipPtr clip = AudioClips::Get("audio/phone/dtmf_" + std::to_string(digit) + ".wav");
        ASSERT_TRUE(clip) << digit;
        EXPECT_LT(clip->Length(), 0.3f) << digit;
        double row = Power(*clip, pair.first), col = Power(*clip, pair.second), other = 0;
        for (double f : rows)
            if (f != pair.first) other = std::max(other, Power(*clip, f));
        for (double f : cols)
            if (f != pair.second) other = std::max(other, Power(*clip, f));
        EXPECT_GT(row, 50 * other) << digit;
        EXPECT_GT(col, 50 * other) << digit;
    }
}

// The ring and the connecting tone are the phone's own: 440 + 480 Hz, and 425 Hz.
TEST(PhoneSounds, TheRingAndTheConnectingToneAreAtTheirFrequencies) {
    Harness h;
    AudioClipPtr ring = AudioClips::Get("audio/phone/ring.wav"),
                 tone = AudioClips::Get("audio/phone/connecting.wav");
    ASSERT_TRUE(ring && tone);
    EXPECT_GT(Power(*ring, 440), 50 * Power(*ring, 620));
    EXPECT_GT(Power(*ring, 480), 50 * Power(*ring, 620));
    EXPECT_GT(Power(*tone, 425), 50 * Power(*tone, 620));
}

// Every animal of the cast has a hello and a sound of its own, short ones.
TEST(PhoneSounds, EveryAnimalHasAShortHelloAndSound) {
    Harness h;
    for (int i = 1; i <= 12; ++i)
        for (const char* kind : {"hello_", "animal_"}) {
            AudioClipPtr clip =
                AudioClips::Get("audio/phone/" + std::string(kind) + std::to_string(i) + ".wav");
            ASSERT_TRUE(clip) << kind << i;
            EXPECT_GT(clip->Length(), 0.3f) << kind << i;
            EXPECT_LT(clip->Length(), 3.f) << kind << i;
        }
}
