/*
 * Runs the content pipeline through CMake on a copy of the fixtures and checks what lands in the
 * build folder: the catalogue, images, atlas rectangles and sounds. The ContentPipeline tests
 * share one build, made before the first of them, and only read from it. The rebuild tests each
 * make their own, because they change or break its sources. The output of the tool runs is kept in
 * a log, which explains failures and shows which steps ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "ToolRunner.h"
#include "platform/core/Image.h"
#include "platform/core/Json.h"

namespace fs = std::filesystem;

namespace {
const std::string kBin = TOYPHONE_BINARY_DIR;
const std::string kFixtures = std::string(TOYPHONE_SOURCE_DIR) + "/tests/tools/fixtures";

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loudest sample against a full scale of 1: a peak of 0.5 gives about -6 dB. Pure silence gives
// minus infinity, which fails the nearness checks.
double PeakDb(const Pcm& p) {
    float peak = 0;
    for (float s : p.samples) peak = std::max(peak, std::fabs(s));
    return 20 * std::log10(peak);
}

// Strength of one frequency in a clip (Goertzel).
double Power(const Pcm& p, double hz) {
    // Only the last two states are carried from sample to sample. For 1000 Hz at a rate of 44100,
    // k is about 1.98. The result is not divided by the clip's length, so compare powers within
    // one clip only.
    double k = 2 * std::cos(2 * M_PI * hz / p.rate), a = 0, b = 0;
    for (float s : p.samples) {
        double c = s + k * a - b;
        b = a;
        a = c;
    }
    return a * a + b * b - k * a * b;
}

// The fixture content copied to a scratch folder and built by the pipeline on its own.
class PipelineBuild {
public:
    PipelineBuild() {
        // The process id keeps test programs running side by side apart, the counter keeps builds
        // within one program apart.
        root = fs::temp_directory_path() /
               ("toyphone-pipeline-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a run that was cut short may have left a folder of this
        // name.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kFixtures + "/content", Content(), fs::copy_options::recursive);
        // A PNG member beside the SVG ones, and an editor file that must be ignored.
        Image dot(6, 6, 0x3DDC97FF);
        // Its name, size and colour are what the atlas test expects of "dot".
        dot.SavePng(Content() + "/art/shapes/icons.atlas/dot.png");
        std::ofstream(Content() + "/.Category.json.swp") << "swap";
    }
    ~PipelineBuild() { fs::remove_all(root); }

    std::string Content() const { return (root / "content").string(); }
    std::string Out(const std::string& rel = "") const { return (root / "build/content" / rel).string(); }

    bool Configure() {
        // Configures the fixtures' own small project with full paths to the pipeline script and to
        // the tools in this binary folder, which have to be built beforehand. Ninja is fixed as
        // generator because a rebuild test looks for its "no work to do".
        return RunTool(
                   {"cmake", "-S", kFixtures + "/pipeline", "-B", (root / "build").string(), "-G", "Ninja",
                    "-DCONTENT=" + Content(),
                    "-DPIPELINE=" + std::string(TOYPHONE_SOURCE_DIR) + "/tools/content/ContentPipeline.cmake",
                    "-DSYNTH=" + kBin + "/tools/toyphone_synth", "-DATLAS=" + kBin + "/tools/toyphone_atlas",
                    "-DCATALOGUE=" + kBin + "/tools/toyphone_catalogue"},
                   &log) == 0;
    }
    bool Build() { return RunTool({"cmake", "--build", (root / "build").string()}, &log) == 0; }

    Json Catalogue() const { return Json::ParseFile(Out("catalogue.json")); }
    const Json* Entry(const std::string& location) const {
        // Static so that the returned pointer outlives the call. The next call parses into the
        // same document, so finish with one entry before asking for another. A location that is
        // not listed gives null.
        static Json doc;
        doc = Catalogue();
        for (auto& e : doc["assets"].Items())
            if (e["location"].AsString() == location) return &e;
        return nullptr;
    }

    fs::path root;
    std::string log;
    static inline int counter = 0;
};

class ContentPipeline : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Stored before the assertions, so the teardown can remove the folder even when the build
        // fails.
        built = new PipelineBuild();
        ASSERT_TRUE(built->Configure()) << built->log;
        ASSERT_TRUE(built->Build()) << built->log;
    }
    static void TearDownTestSuite() { delete built; }
    static inline PipelineBuild* built = nullptr;
};
}  // namespace

TEST_F(ContentPipeline, CatalogueListsEveryBuiltAssetByTheRules) {
    // Compared by index, so the order matters too: sorted by location with capitals before small
    // letters, which puts "Dial/" ahead of "beep". A location need not resemble its file, as
    // "Digit 5.mp3" built to audio/five.wav shows.
    struct Expected {
        std::string location, type, label, file;
    } expected[] = {
        {"Assets/Audios/Dial/Digit 5.mp3", "AudioClip", "Audios", "audio/five.wav"},
        {"Assets/Audios/beep.wav", "AudioClip", "Audios", "audio/beep.wav"},
        {"Assets/Audios/hello.wav", "AudioClip", "Audios", "audio/hello.wav"},
        {"Assets/Audios/loop.wav", "AudioClip", "Audios", "audio/loop.wav"},
        {"Assets/GamePrefabs/Maze_1.prefab", "ObjectTemplate", "GamePrefabs", "templates/Maze_1.json"},
        {"Assets/Json/Category.json", "TextAsset", "Json", "Category.json"},
        {"Assets/Scenes/Home.scene", "Scene", "", "scenes/Home.json"},
        {"Assets/SpriteAtlas/shapes/icons.spriteatlas", "SpriteAtlas", "SpriteAtlas",
         "art/shapes/icons.json"},
        {"Assets/Sprites/shapes/star.png", "Sprite", "Sprites", "art/shapes/star.png"},
    };
    Json doc = built->Catalogue();
    // Stops here on a different count, since the loop below indexes both lists together.
    ASSERT_EQ(doc["assets"].Size(), std::size(expected)) << Slurp(built->Out("catalogue.json"));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Json& e = doc["assets"][i];
        const Expected& x = expected[i];
        EXPECT_EQ(e["location"].AsString(), x.location);
        EXPECT_EQ(e["type"].AsString(), x.type) << x.location;
        EXPECT_EQ(e["file"].AsString(), x.file) << x.location;
        // The scene is the one entry with an empty label here, and it must have an empty list, not
        // a list holding an empty string.
        EXPECT_EQ(e["labels"].Size(), x.label.empty() ? 0u : 1u) << x.location;
        if (!x.label.empty()) {
            EXPECT_EQ(e["labels"][0].AsString(), x.label);
        }
        EXPECT_TRUE(fs::is_regular_file(built->Out(x.file))) << x.file;
    }
    EXPECT_FALSE(fs::exists(built->Out(".Category.json.swp")));
    // The folder's members are packed into icons.json and icons.png, so the folder itself must not
    // be copied over.
    EXPECT_FALSE(fs::exists(built->Out("art/shapes/icons.atlas")));
}

TEST_F(ContentPipeline, SpritesKeepTheirStatedSizeTimesTheirScale) {
    Image star;
    ASSERT_TRUE(Image::LoadPng(built->Out("art/shapes/star.png"), star));
    EXPECT_EQ(star.width, 80);
    EXPECT_EQ(star.height, 60);
    const Json* entry = built->Entry("Assets/Sprites/shapes/star.png");
    ASSERT_TRUE(entry);
    // The catalogue has to agree with the size of the PNG just read.
    EXPECT_EQ((*entry)["width"].AsNumber(), 80);
    EXPECT_EQ((*entry)["height"].AsNumber(), 60);
}

TEST_F(ContentPipeline, AtlasRectsPointAtTheirSpritesOnThePage) {
    Json atlas = Json::ParseFile(built->Out("art/shapes/icons.json"));
    Image page;
    ASSERT_TRUE(Image::LoadPng(built->Out("art/shapes/icons.png"), page));
    EXPECT_EQ(atlas["image"].AsString(), "icons.png");
    EXPECT_EQ(atlas["width"].AsNumber(), page.width);
    EXPECT_EQ(atlas["height"].AsNumber(), page.height);
    struct Sprite {
        std::string name;
        int w, h;
        uint32_t rgb;  // the colour at its centre
    } sprites[] = {{"dot", 6, 6, 0x3DDC97}, {"round", 20, 20, 0xFF5A5F}, {"tall", 12, 50, 0x2EC4F1}};
    const auto& list = atlas["sprites"];
    ASSERT_EQ(list.Size(), std::size(sprites));
    for (size_t i = 0; i < std::size(sprites); ++i) {
        const Json& s = list[i];
        EXPECT_EQ(s["name"].AsString(), sprites[i].name);
        int x = static_cast<int>(s["x"].AsNumber()), y = static_cast<int>(s["y"].AsNumber());
        EXPECT_EQ(s["width"].AsNumber(), sprites[i].w);
        EXPECT_EQ(s["height"].AsNumber(), sprites[i].h);
        // The padding of two pixels also holds against the left and top edges of the page.
        EXPECT_GE(x, 2);
        EXPECT_GE(y, 2);
        EXPECT_LE(x + sprites[i].w, page.width);
        EXPECT_LE(y + sprites[i].h, page.height);
        // Rects count from the top-left of the PNG; Image rows count from the bottom.
        const uint8_t* px = page.At(x + sprites[i].w / 2, page.height - 1 - (y + sprites[i].h / 2));
        EXPECT_EQ((px[0] << 16) | (px[1] << 8) | px[2], static_cast<int>(sprites[i].rgb)) << sprites[i].name;
        // Looks only at earlier sprites, so each pair is tested once. A gap of two pixels on any
        // one side is enough to keep a pair apart.
        for (size_t j = 0; j < i; ++j) {  // at least the padding apart
            const Json& o = list[j];
            bool apart = x >= o["x"].AsNumber() + o["width"].AsNumber() + 2 ||
                         o["x"].AsNumber() >= x + sprites[i].w + 2 ||
                         y >= o["y"].AsNumber() + o["height"].AsNumber() + 2 ||
                         o["y"].AsNumber() >= y + sprites[i].h + 2;
            EXPECT_TRUE(apart) << sprites[i].name << " and " << o["name"].AsString();
        }
    }
}

TEST_F(ContentPipeline, SoundsFollowTheirRecipes) {
    Pcm beep = Pcm::Read(built->Out("audio/beep.wav"));
    EXPECT_EQ(beep.rate, 44100);
    EXPECT_NEAR(beep.Seconds(), 0.12, 0.001);
    EXPECT_NEAR(PeakDb(beep), -3, 0.05);
    // Compares two frequencies of the same clip, so neither loudness nor length matters.
    EXPECT_GT(Power(beep, 1000), 100 * Power(beep, 1500));
    EXPECT_NEAR((*built->Entry("Assets/Audios/beep.wav"))["seconds"].AsNumber(), 0.12, 0.001);

    Pcm five = Pcm::Read(built->Out("audio/five.wav"));
    // 770 and 1336 Hz are the row and column tones of the telephone key 5. The loop holds the
    // other keypad tones, and both of these must stand out from each of them.
    double low = Power(five, 770), high = Power(five, 1336);
    for (double other : {697.0, 852.0, 941.0, 1209.0, 1477.0}) {
        EXPECT_GT(low, 50 * Power(five, other)) << other;
        EXPECT_GT(high, 50 * Power(five, other)) << other;
    }

    Pcm loop = Pcm::Read(built->Out("audio/loop.wav"));
    // Half a second at 44100 Hz. Asserted, because the checks below read the first and last
    // samples.
    ASSERT_EQ(loop.samples.size(), 22050u);
    EXPECT_NEAR(PeakDb(loop), -12, 0.05);
    // Seamless: the step from the last sample back to the first is like any other step.
    double typical = 0;
    // This ends up as the largest step inside the clip, not an average, so the wrap may be as
    // steep as the steepest step but no steeper.
    for (size_t i = 1; i < loop.samples.size(); ++i)
        typical = std::max(typical, double(std::fabs(loop.samples[i] - loop.samples[i - 1])));
    EXPECT_LE(std::fabs(loop.samples.front() - loop.samples.back()), typical);
    // A loop that starts and ends in silence would pass the step check as well. A first sample
    // that is not zero shows that the tail was laid over the start.
    EXPECT_GT(std::fabs(loop.samples.front()), 0.001) << "the release of the last note wraps into the start";

    Pcm hello = Pcm::Read(built->Out("audio/hello.wav"));
    EXPECT_GT(hello.Seconds(), 0.2);
    EXPECT_LT(hello.Seconds(), 2.0);
    EXPECT_NEAR(PeakDb(hello), -3, 0.05);
    // Finds the first sample above 0.01, about -40 dB, which must come within a twentieth of a
    // second: 2205 samples at 44100 Hz. If none is that loud, the distance is the whole clip,
    // already over 0.2 seconds, and the check fails.
    auto firstLoud = std::find_if(hello.samples.begin(), hello.samples.end(),
                                  [](float s) { return std::fabs(s) > 0.01f; });
    EXPECT_LT(firstLoud - hello.samples.begin(), hello.rate / 20) << "silence before the line is trimmed";
}

TEST(ContentPipelineRebuild, OnlyWhatChangedIsRebuiltAndDeletedSourcesLeave) {
    PipelineBuild b;
    ASSERT_TRUE(b.Configure() && b.Build()) << b.log;
    ASSERT_TRUE(b.Build());
    // The second build follows with nothing touched, so a step that runs again here has wrong
    // dependencies or outputs.
    EXPECT_NE(b.log.find("no work to do"), std::string::npos) << b.log;

    // Kept to show that the file itself is not rewritten, beside the log showing that its step did
    // not run.
    auto starTime = fs::last_write_time(b.Out("art/shapes/star.png"));
    std::ofstream(b.Content() + "/audio/beep.sound.json")
        << R"({ "sounds": [ { "tone": 1000, "duration": 0.3, "release": 0.02 } ] })";
    ASSERT_TRUE(b.Build()) << b.log;
    EXPECT_NE(b.log.find("beep.sound.json"), std::string::npos);
    EXPECT_EQ(b.log.find("star.svg"), std::string::npos) << b.log;
    EXPECT_EQ(b.log.find("loop.sound.json"), std::string::npos) << b.log;
    EXPECT_EQ(fs::last_write_time(b.Out("art/shapes/star.png")), starTime);
    // 0.3 seconds of tone plus 0.02 of release. The catalogue must follow, so a changed sound has
    // to rebuild its entry too.
    EXPECT_NEAR(Pcm::Read(b.Out("audio/beep.wav")).Seconds(), 0.32, 0.001);
    EXPECT_NEAR((*b.Entry("Assets/Audios/beep.wav"))["seconds"].AsNumber(), 0.32, 0.001);

    // Removes a file that has an output of its own and one member of an atlas. Only Build runs
    // afterwards, not Configure, so the build has to notice both by itself.
    fs::remove(b.Content() + "/Category.json");
    fs::remove(b.Content() + "/art/shapes/icons.atlas/tall.svg");
    ASSERT_TRUE(b.Build()) << b.log;
    EXPECT_FALSE(fs::exists(b.Out("Category.json")));
    EXPECT_FALSE(b.Entry("Assets/Json/Category.json"));
    Json atlas = Json::ParseFile(b.Out("art/shapes/icons.json"));
    // "dot" and "round" remain, which means the atlas was packed again without "tall".
    EXPECT_EQ(atlas["sprites"].Size(), 2u);
}

TEST(ContentPipelineRebuild, BrokenSourceStopsTheBuildNamingTheFile) {
    PipelineBuild b;
    // The key is misspelt on purpose. Configuring must still succeed, so that the error comes from
    // the build step that reads the file.
    std::ofstream(b.Content() + "/audio/beep.sound.json")
        << "{ \"sounds\": [ { \"tone\": 1000, \"durration\": 0.3 } ] }";
    ASSERT_TRUE(b.Configure()) << b.log;
    EXPECT_FALSE(b.Build());
    EXPECT_NE(b.log.find("beep.sound.json: line 1: unknown key \"durration\""), std::string::npos) << b.log;
    // The folder is new, so a file found here could only come from this failed build. The
    // catalogue must be absent as well, or half-built content would look complete.
    EXPECT_FALSE(fs::exists(b.Out("audio/beep.wav")));
    EXPECT_FALSE(fs::exists(b.Out("catalogue.json")));
}
