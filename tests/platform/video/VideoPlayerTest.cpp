/*
 * Plays small generated clips through VideoPlayer, frame by frame on the harness clock, and checks
 * pictures, timing, looping, errors and sound. The clips are made once for the whole suite, and
 * SetUp skips the tests if that failed. NewPlayer wires a player's events to the ends and errors
 * lists, while Colour turns a picture into a word the tests can compare. Tests that need damaged
 * files write them beside the good clips, under names of their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "../system/TempFolder.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Paths.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSoundTrack.h"
#include "platform/render/Texture.h"
#include "support/Harness.h"

// A one-second clip made by the ffmpeg program at test time: 10 pictures a second, 32x24, red for
// half a second and blue after, with a white band across the top so a flipped picture shows.
class VideoPlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        _content = std::make_unique<TempFolder>();
        std::filesystem::create_directories(*_content / "video");
        const std::string clip = *_content / "video/clip.mp4";
        const std::string cmd =
            "ffmpeg -v error -y -f lavfi -i color=c=red:s=32x24:r=10:d=0.5 -f lavfi -i "
            "color=c=blue:s=32x24:r=10:d=0.5 "
            "-filter_complex '[0][1]concat=n=2:v=1,drawbox=x=0:y=0:w=32:h=8:color=white:t=fill' "
            "-c:v mpeg4 -q:v 2 -pix_fmt yuv420p '" +
            clip + "'";
        // The exit code is tested first because file_size throws when the file does not exist.
        _made = std::system(cmd.c_str()) == 0 && std::filesystem::file_size(clip) > 0;
        // The same with its index up front, so a cut-off copy still opens and runs dry mid-way.
        const std::string front = *_content / "video/front.mp4";
        // Once _made is false it stays false and the remaining commands are not run. Both further
        // files are built from the first clip with its video stream copied, not encoded again, so
        // the pictures are the same in all three.
        _made =
            _made &&
            std::system(("ffmpeg -v error -y -i '" + clip + "' -c copy -movflags +faststart '" + front + "'")
                            .c_str()) == 0;
        // The same pictures with a 440 Hz tone as their sound.
        const std::string sounding = *_content / "video/sounding.mp4";
        _made = _made && std::system(("ffmpeg -v error -y -i '" + clip +
                                      "' -f lavfi -i sine=frequency=440:duration=1 -c:v copy -c:a aac '" +
                                      sounding + "'")
                                         .c_str()) == 0;
    }
    static void TearDownTestSuite() { _content.reset(); }

    void SetUp() override {
        if (!_made) GTEST_SKIP() << "ffmpeg could not make the test clip";
        // Player urls are relative to this folder, so "video/clip.mp4" finds the clip made above.
        Paths::SetContentDir(_content->Path());
    }

    VideoPlayer* NewPlayer(const std::string& url, bool loop = false) {
        auto* p = SceneObject::Create("Splash")->AddComponent<VideoPlayer>();
        // With this off, playback starts at the test's own Play call.
        p->playOnAwake = false;
        p->url = url;
        p->isLooping = loop;
        // Keeps the video time at the moment of the event, so a test can check both how often the
        // end came and when.
        p->loopPointReached.AddListener([this, p] { ends.push_back(p->Time()); });
        p->errorReceived.AddListener([this](std::string why) { errors.push_back(why); });
        return p;
    }

    // Which colour the picture's middle shows, and whether its top band is white.
    static std::string Colour(const Image& img) {
        if (img.Empty()) return "none";
        // Rows count from the bottom. In a picture 24 high this reads row 8, below the white band
        // in rows 16 to 23, and the next line reads row 22, inside it. A flipped picture has
        // colour at row 22 and gets the "no white top" suffix. The limits below are loose because
        // the encoding is lossy and shifts the colours a little.
        const uint8_t* mid = img.At(img.width / 2, img.height / 3);
        const uint8_t* top = img.At(img.width / 2, img.height - 2);
        std::string c = mid[0] > 180 && mid[1] < 80 && mid[2] < 80   ? "red"
                        : mid[2] > 180 && mid[0] < 80 && mid[1] < 80 ? "blue"
                                                                     : "other";
        if (!(top[0] > 220 && top[1] > 220 && top[2] > 220)) c += " (no white top)";
        return c;
    }

    static inline std::unique_ptr<TempFolder> _content;
    // True only when all three clips were made.
    static inline bool _made = false;
    Harness h;
    std::vector<double> ends;
    std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, PlaysOnTheFrameClockAndEndsOnce) {
    VideoPlayer* p = NewPlayer("video/clip.mp4");
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    h.Step();
    EXPECT_EQ(p->Width(), 32);
    EXPECT_EQ(p->Height(), 24);
    EXPECT_NEAR(p->Length(), 1.0, 0.05);
    EXPECT_EQ(Colour(p->CurrentFrame()), "red");
    EXPECT_EQ(p->FrameVersion(), 1u);

    std::vector<uint32_t> versions;
    // The limit of 200 frames makes a player that never ends fail the checks below instead of
    // hanging the test.
    while (p->IsPlaying() && versions.size() < 200) {
        h.Step();
        versions.push_back(p->FrameVersion());
        // The window is narrower than a frame at 60 a second, so at most one frame falls in it.
        // The two moments sit in the middle of the red half and of the blue half, away from the
        // change at 0.5 s.
        if (std::abs(p->Time() - 0.25) < 0.005) {
            EXPECT_EQ(Colour(p->CurrentFrame()), "red");
        }
        if (std::abs(p->Time() - 0.75) < 0.005) {
            EXPECT_EQ(Colour(p->CurrentFrame()), "blue");
        }
    }
    ASSERT_EQ(ends.size(), 1u);
    // The small allowance absorbs rounding in a time summed from many frames.
    EXPECT_GE(ends[0], 1.0 - 1e-6);
    EXPECT_LT(ends[0], 1.0 + h.FrameTime());
    EXPECT_EQ(versions.size(), 60u) << "the end comes in the first frame at or past 1 s of video time";
    EXPECT_EQ(p->FrameVersion(), 10u) << "each of the ten pictures was shown once";
    EXPECT_EQ(Colour(p->CurrentFrame()), "blue") << "the last picture stays";
    ASSERT_TRUE(p->GetTexture() && p->GetTexture()->Pixels());
    EXPECT_EQ(p->GetTexture()->Pixels()->pixels, p->CurrentFrame().pixels)
        << "the texture follows the pictures";
    // Half a second more shows that the end is not raised again.
    h.Step(30);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, LoopsAndRaisesTheEndEachTimeRound) {
    auto t = Template::FromText(
        R"({ "name": "Splash", "components": [ { "type": "VideoPlayer", "url": "video/clip.mp4", "isLooping": true } ] })",
        "templates/Splash.json");
    VideoPlayer* p = Instantiate(*t)->GetComponent<VideoPlayer>();
    // Instantiate has already started playback, but no frame has run yet, so this listener misses
    // no end.
    p->loopPointReached.AddListener([this, p] { ends.push_back(p->Time()); });
    EXPECT_TRUE(p->IsPlaying()) << "playOnAwake";
    // 2.2 s of a one-second clip passes the end at 1 s and 2 s and leaves 0.2 s into the third
    // round, in the red half.
    h.Advance(2.2f);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_NEAR(p->Time(), 0.2, 0.02);
    EXPECT_EQ(Colour(p->CurrentFrame()), "red");
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, PauseHoldsAndStopStartsOver) {
    VideoPlayer* p = NewPlayer("video/clip.mp4");
    p->Play();
    h.Advance(0.7f);
    EXPECT_EQ(Colour(p->CurrentFrame()), "blue");
    p->Pause();
    const double held = p->Time();
    // Longer than the rest of the clip: if the clock ran on while paused, the end would be raised.
    h.Advance(2);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->Time(), held);
    EXPECT_TRUE(ends.empty());
    // Play after Pause carries on from the held time; after Stop, below, it begins again at 0 with
    // the red picture.
    p->Play();
    h.Step();
    EXPECT_GT(p->Time(), held);
    p->Stop();
    EXPECT_EQ(p->Time(), 0);
    p->Play();
    h.Step();
    EXPECT_EQ(Colour(p->CurrentFrame()), "red");
}

TEST_F(VideoPlayerTest, BrokenOrMissingFilesRaiseTheErrorAndStop) {
    const std::string dir = _content->Path() + "/video/";
    // The fixed seed gives the same bytes in every run.
    std::mt19937 rng(7);
    std::string garbage(4096, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    std::ofstream(dir + "garbage.mp4", std::ios::binary) << garbage;
    // Opening the stream is enough to create the file, which stays empty.
    std::ofstream(dir + "empty.mp4", std::ios::binary);
    std::ofstream(dir + "text.mp4") << "this is not a video, it is a note\n";
    std::filesystem::create_directories(dir + "folder.mp4");
    {
        std::ifstream in(dir + "clip.mp4", std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        // ffmpeg writes this clip's index at its end, so the first third has none and the file
        // cannot be opened. The next test cuts a file with its index in front, which does open.
        std::ofstream(dir + "cut.mp4", std::ios::binary) << all.substr(0, all.size() / 3);
    }
    struct Row {
        const char* url;
        // A part of the expected message. An empty one is found in any text, so those rows ask
        // just for some error.
        const char* why;
    };
    const Row rows[] = {
        {"video/missing.mp4", "no such file in the content folder"},
        {"video/garbage.mp4", ""},
        {"video/empty.mp4", ""},
        {"video/text.mp4", ""},
        {"video/folder.mp4", "no such file"},
        {"../outside.mp4", "not a path inside the content folder"},
        {"", "not a path inside the content folder"},
        {"video/cut.mp4", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.url);
        errors.clear();
        h.ClearLogs();
        VideoPlayer* p = NewPlayer(r.url);
        p->Play();
        // A listener that comes after Play still hears about it.
        bool late = false;
        p->errorReceived.AddListener([&](std::string) { late = true; });
        // The error is delivered in a frame, not inside Play, which is why the late listener hears
        // it.
        h.Step();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(late);
        EXPECT_NE(errors[0].find(r.why), std::string::npos) << errors[0];
        EXPECT_FALSE(p->IsPlaying());
        EXPECT_TRUE(h.Logged("video '" + std::string(r.url) + "' on 'Splash': ")) << errors[0];
        // Further frames must neither repeat the error nor raise the end.
        h.Step(5);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(ends.empty());
        Destroy(p->Owner());
        h.Step();
    }
}

TEST_F(VideoPlayerTest, AFileThatRunsDryEndsEarly) {
    const std::string dir = _content->Path() + "/video/";
    std::ifstream in(dir + "front.mp4", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // Cut halfway through the pictures (the "mdat" box), after the index that lists them all.
    const size_t box = all.find("mdat");
    ASSERT_NE(box, std::string::npos);
    // Keeps everything through the four letters of the box name and half of what follows. With the
    // name at 1000 in a file of 5004 bytes, that is 1004 + 4000 / 2 = 3004 bytes.
    std::ofstream(dir + "dry.mp4", std::ios::binary) << all.substr(0, box + 4 + (all.size() - box - 4) / 2);
    VideoPlayer* p = NewPlayer("video/dry.mp4");
    p->Play();
    ASSERT_TRUE(h.RunUntil([&] { return !p->IsPlaying(); }, 2.f));
    // Running out of pictures counts as a normal end, not as an error.
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_LT(ends[0], 0.95)
        << "the end comes with the last picture there is, not the length the file claims";
    EXPECT_GT(p->FrameVersion(), 1u);
}

TEST_F(VideoPlayerTest, AVideosSoundStartsWithItsFirstPictureAndASilentOneStaysSilent) {
    // Made before the players so that it is there for their first sound.
    AudioRecorder sounds;
    VideoPlayer* silent = NewPlayer("video/clip.mp4");
    silent->Play();
    h.Step(2);
    EXPECT_TRUE(sounds.Plays().empty());
    VideoPlayer* sounding = NewPlayer("video/sounding.mp4");
    sounding->Play();
    h.Step();
    ASSERT_EQ(sounds.Plays().size(), 1u);
    // The sound carries the file's name without its folder.
    EXPECT_EQ(sounds.Plays()[0].clip, "sounding.mp4");
    std::string error;
    AudioClipPtr track = VideoSoundTrack::Decode(*_content / "video/sounding.mp4", "t", error);
    ASSERT_TRUE(track) << error;
    EXPECT_EQ(track->Channels(), 2);
    EXPECT_NEAR(track->Length(), 1.0, 0.1);
    // A null track has two meanings, told apart by the error text: empty for a video without
    // sound, filled for a file that could not be read.
    EXPECT_FALSE(VideoSoundTrack::Decode(*_content / "video/clip.mp4", "t", error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(VideoSoundTrack::Decode(*_content / "video/none.mp4", "t", error));
    EXPECT_NE(error, "");
    EXPECT_TRUE(errors.empty());
}
