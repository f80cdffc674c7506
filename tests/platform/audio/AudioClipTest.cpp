/*
 * Checks how audio files become clips and how documents refer to them. Most inputs are WAV bytes
 * built in memory and passed to AudioClip::Decode, so the tests can damage chosen fields; the Ogg
 * Vorbis tests have sox make a tone and are skipped without it. A refused file gives a null clip
 * and a logged error that names its path, which is why logs are cleared between cases sharing a
 * harness. The last test goes from template text through Instantiate to the clip held by an
 * AudioSource.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../system/TempFolder.h"
#include "WavBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Paths.h"
#include "platform/core/Template.h"
#include "support/Harness.h"

TEST(AudioClip, DecodesTheWavSampleFormats) {
    struct Row {
        const char* name;
        WavSpec spec;
    };
    // The numbers are channels, sample rate, bits and format tag, where 1 is integer PCM and 3 is
    // floating point; the flag asks for the extensible header.
    const Row rows[] = {
        {"8-bit mono", {1, 8000, 8, 1}},
        {"16-bit stereo", {2, 44100, 16, 1}},
        {"24-bit mono", {1, 48000, 24, 1}},
        {"32-bit integer", {1, 22050, 32, 1}},
        {"32-bit float stereo", {2, 48000, 32, 3}},
        {"extensible 16-bit", {2, 16000, 16, 1, true}},
        {"extensible float", {1, 16000, 32, 3, true}},
    };
    // Per channel: silence, a positive and a negative level, the extremes.
    const std::vector<double> levels = {0, 0.5, -0.25, 1, -1};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        std::vector<double> samples;
        // The second channel gets the negated level, so swapped or merged channels show up as
        // wrong signs. Samples are interleaved, frame by frame.
        for (double v : levels)
            for (int ch = 0; ch < r.spec.channels; ++ch) samples.push_back(ch == 0 ? v : -v);
        auto bytes = WavBytes(r.spec, samples);
        auto clip = AudioClip::Decode(bytes.data(), bytes.size(), "tone", "test.wav");
        ASSERT_TRUE(clip) << (h.Errors().empty() ? "" : h.Errors()[0]);
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_EQ(clip->Channels(), r.spec.channels);
        EXPECT_EQ(clip->Frequency(), r.spec.rate);
        // Samples counts frames, not single values: the stereo rows hold ten values and still
        // report 5. The length follows from it, such as 5 / 8000 = 0.000625 s.
        EXPECT_EQ(clip->Samples(), static_cast<int64_t>(levels.size()));
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(levels.size()) / r.spec.rate);
        // An 8-bit step is 1/128 of full scale, so those rows get a little more than one step of
        // room. The others are held to about one 16-bit step.
        const double tolerance = r.spec.bits == 8 ? 1.0 / 120 : 1.0 / 30000;
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(clip->Data()[i] / 32767.0, samples[i], tolerance) << "sample " << i;
    }
}

TEST(AudioClip, RefusesBrokenFilesWithAReason) {
    auto good = ConstantWav(0.01);
    // Returns a patched copy and leaves the good file as it is for the next row. Numbers are
    // written low byte first, and at() throws if an offset lies past the end.
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        auto b = good;
        for (uint8_t v : bytes) b.at(at++) = v;
        return b;
    };
    // Offsets into ConstantWav: the fmt chunk body starts at 32, the data chunk header at 48.
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    // With the format body at 32, the tag is at 32, channels at 34, rate at 36, block size at 44
    // and bits at 46. The data size is at 52. Cutting at 40 leaves half of the 16-byte format
    // body; cutting at 48 keeps all of it but no data chunk.
    const Row rows[] = {
        {"empty", {}, "neither a WAV nor an Ogg Vorbis file"},
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
         "neither a WAV nor an Ogg Vorbis file"},
        {"RIFF but not WAVE", with(8, {'A', 'V', 'I', ' '}), "not a RIFF/WAVE file"},
        {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 40),
         "format chunk too short"},
        {"no data chunk", std::vector<uint8_t>(good.begin(), good.begin() + 48), "no data chunk"},
        {"compressed format", with(32, {2, 0}), "unsupported sample format 2"},
        {"12-bit samples", with(46, {12, 0}), "unsupported 12-bit samples"},
        {"no channels", with(34, {0, 0}), "unsupported channel count 0"},
        {"absurd rate", with(36, {1, 0, 0, 0}), "unsupported sample rate 1"},
        {"block size lies", with(44, {7, 0}), "block size does not match"},
        {"empty data", with(52, {0, 0, 0, 0}), "no samples"},
        {"ogg magic, garbage after",
         {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8, 9},
         "not a readable Ogg Vorbis stream"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        EXPECT_FALSE(AudioClip::Decode(r.bytes.data(), r.bytes.size(), "x", "sounds/x.wav"));
        EXPECT_TRUE(h.Logged(std::string("audio clip sounds/x.wav: ") + r.why))
            << (h.Errors().empty() ? "" : h.Errors()[0]);
    }
}

TEST(AudioClip, KeepsWhatACutOffFileHolds) {
    Harness h;
    auto b = ConstantWav(0.01);  // 80 frames
    b.resize(b.size() - 21);     // 69.5 frames left
    auto clip = AudioClip::Decode(b.data(), b.size(), "cut", "cut.wav");
    ASSERT_TRUE(clip);
    // Of the 160 bytes announced, 139 are left. They make 69 whole 16-bit samples, and the odd
    // byte is dropped.
    EXPECT_EQ(clip->Samples(), 69);
    EXPECT_TRUE(h.Logged("audio clip cut.wav: data cut off after 139 of 160 bytes"));
}

TEST(AudioClip, DecodesOggVorbis) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    TempFolder tmp;
    std::string cmd = "sox -n -r 22050 -c 2 '" + (tmp / "tone.ogg") + "' synth 0.75 sine 440 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Harness h;
    auto clip = AudioClip::Load(tmp / "tone.ogg");
    ASSERT_TRUE(clip);
    // Load takes the clip's name from the file name, without folder or extension.
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.75, 0.01);
    int16_t peak = 0;
    for (int16_t s : clip->Data()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(peak, 10000) << "a full-scale sine decodes to loud samples";

    // Cut in half, the stream no longer reads as a whole; it must fail cleanly.
    std::ifstream in(tmp / "tone.ogg", std::ios::binary);
    std::vector<uint8_t> ogg((std::istreambuf_iterator<char>(in)), {});
    ogg.resize(ogg.size() / 2);
    // Cleared so that a message found below can come from the half file alone.
    h.ClearLogs();
    auto half = AudioClip::Decode(ogg.data(), ogg.size(), "half", "half.ogg");
    // Two outcomes are allowed: a clip shorter than the full 0.75 s, or no clip and a logged
    // reason.
    if (half)
        EXPECT_LT(half->Length(), 0.75f);
    else
        EXPECT_TRUE(h.Logged("audio clip half.ogg:"));
}

TEST(AudioClip, DamagedOggVorbisNeverCrashesTheDecoder) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    TempFolder tmp;
    std::string cmd = "sox -n -r 22050 -c 1 '" + (tmp / "tone.ogg") + "' synth 0.2 sine 440 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(tmp / "tone.ogg", std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(good.size(), 200u);
    // Damage of every kind the headers can take: cut at each point of the first pages, and
    // bytes overwritten through the identification, comment and setup headers.
    Harness h;
    // Cuts start at 4 to keep the OggS mark; without it the bytes would be refused as an unknown
    // format before reaching the Vorbis decoder. The result is not looked at, since getting
    // through the call is the point.
    for (size_t cut = 4; cut < std::min<size_t>(good.size(), 4096); cut += 7) {
        std::vector<uint8_t> b(good.begin(), good.begin() + cut);
        AudioClip::Decode(b.data(), b.size(), "cut", "cut.ogg");
    }
    for (size_t at = 4; at < std::min<size_t>(good.size(), 4096); at += 3)
        for (uint8_t v : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x80)}) {
            std::vector<uint8_t> b = good;
            b[at] = v;
            // Some overwritten bytes still leave a readable stream. It must then stay mono and
            // close to the real 0.2 s, so a damaged header cannot produce a clip of some wild
            // length.
            if (auto clip = AudioClip::Decode(b.data(), b.size(), "bad", "bad.ogg")) {
                EXPECT_EQ(clip->Channels(), 1);
                EXPECT_LE(clip->Length(), 0.25f);
            }
        }
    // Damage may log any number of errors, but each must carry the clip prefix.
    for (const std::string& e : h.Errors()) EXPECT_EQ(e.rfind("audio clip ", 0), 0u) << e;
}

TEST(AudioClip, DocumentsNameClipsByContentPath) {
    TempFolder content;
    std::filesystem::create_directories(content / "audio");
    WriteFile(content / "audio/click.wav", ConstantWav(0.1));
    Harness h;
    Paths::SetContentDir(content.Path());

    auto t = Template::FromText(R"({ "name": "Speaker", "components": [
        { "type": "AudioSource", "clip": "audio/click.wav", "volume": 0.25, "loop": true, "playOnAwake": false } ] })",
                                "templates/Speaker.json");
    SceneObject* a = Instantiate(*t);
    SceneObject* b = Instantiate(*t);
    ASSERT_TRUE(a && b);
    auto* sa = a->GetComponent<AudioSource>();
    ASSERT_TRUE(sa && sa->Clip());
    EXPECT_EQ(sa->Clip()->Name(), "click");
    EXPECT_FLOAT_EQ(sa->Volume(), 0.25f);
    EXPECT_TRUE(sa->Loop());
    EXPECT_FALSE(sa->IsPlaying());
    // This compares pointers: two instances of one template share the loaded clip instead of
    // decoding the file twice.
    EXPECT_EQ(sa->Clip(), b->GetComponent<AudioSource>()->Clip()) << "one clip in memory for one path";
    EXPECT_TRUE(h.Errors().empty());

    struct Row {
        const char* clip;
        const char* error;
    };
    // The clip column is raw JSON, which is why paths bring their own quotes and 42 is a number.
    // Paths that lead out of the content folder get the same message as a missing file.
    const Row rows[] = {
        {"\"audio/missing.wav\"", "field 'clip': no audio clip at 'audio/missing.wav'"},
        {"\"../outside.wav\"", "no audio clip at '../outside.wav'"},
        {"\"/etc/passwd\"", "no audio clip at '/etc/passwd'"},
        {"42", "expected a clip path, found a number"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.clip);
        h.ClearLogs();
        auto bad = Template::FromText(
            std::string(R"({ "name": "Bad", "components": [ { "type": "AudioSource", "clip": )") + r.clip +
                " } ] }",
            "templates/Bad.json");
        SceneObject* o = Instantiate(*bad);
        ASSERT_TRUE(o) << "what could be built is kept";
        EXPECT_FALSE(o->GetComponent<AudioSource>()->Clip());
        EXPECT_TRUE(h.Logged(r.error)) << (h.Errors().empty() ? "" : h.Errors().back());
        EXPECT_TRUE(h.Logged("templates/Bad.json:1"));
    }
}
