/*
 * Checks how pictures get a folder, a safe name and a place on disk, first through direct calls
 * and then through the camera screen's shutter on a real renderer. Tests that set the gallery root
 * with SetRootOverride reset it at their end, since the setting outlives a test. The Shutter tests
 * call SaveToGallery and then step frames: the controls are hidden inside the call, while the
 * capture ends in a later frame. The outcome is read from the album folder, the log, the handler's
 * flags and the active state of scene objects.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CameraScreenFixture.h"
#include "platform/core/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/system/Files.h"
#include "platform/system/TempFolder.h"
#include "platform/ui/UIImage.h"
#include "support/RenderProbe.h"

namespace fs = std::filesystem;

namespace {
// Sets an environment variable for one scope and puts the old value back.
class Env {
public:
    // The old value is copied into a string before setenv or unsetenv runs, because the pointer
    // from getenv may not survive a change to the environment. A null value means the variable is
    // absent for the scope.
    Env(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old, _had = true;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // _had keeps "was unset" apart from "was set to an empty string", so an absent variable is
    // removed again rather than left behind empty.
    ~Env() { _had ? ::setenv(_name, _old.c_str(), 1) : ::unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* _name;
    std::string _old;
    bool _had = false;
};

std::vector<std::string> Album(const std::string& root) {
    return Files::ListFiles(root + "/" + PhotoGalleryHandler::kAlbum);
}
}  // namespace

TEST(PhotoGallery, ThePicturesFolderFollowsTheUsersSettings) {
    TempFolder home;
    fs::create_directories(home / ".config");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before PicturesFolder reads it.
    std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                   << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                   << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    Env h("HOME", home.Path().c_str());
    Env config("XDG_CONFIG_HOME", nullptr);
    {
        // The inner scope shows the order of precedence: with the variable set, the user-dirs file
        // naming "Bilder" is not used.
        Env pictures("XDG_PICTURES_DIR", "/srv/photos");
        EXPECT_EQ(PhotoGallery::PicturesFolder(), "/srv/photos");
    }
    // Unset for the rest of the test, so a value from the machine running it cannot hide the file.
    // The "$HOME" in the file's entry must be expanded with the HOME set above.
    Env pictures("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(PhotoGallery::PicturesFolder(), home / "Bilder");
    // With neither variable nor file left, the folder falls back to "Pictures" under HOME.
    fs::remove(home / ".config/user-dirs.dirs");
    EXPECT_EQ(PhotoGallery::PicturesFolder(), home / "Pictures");
    PhotoGallery::SetRootOverride(home / "data/Pictures");
    EXPECT_EQ(PhotoGallery::PicturesFolder(), home / "data/Pictures");
    PhotoGallery::SetRootOverride("");
}

TEST(PhotoGallery, NamesAreMadeSafeForOnePathSegment) {
    // Slashes, dots, backslashes and control characters are dropped, and a name with nothing left
    // becomes "picture". The string with a NUL inside needs its explicit length of 8, or it would
    // end after "a". The limit is 200 bytes: 199 x's plus a two-byte character make 201, so the
    // whole character goes and 199 bytes remain.
    const struct {
        std::string in, out;
    } cases[] = {
        {"MiniGame20261225-101010", "MiniGame20261225-101010"},
        {"../../etc/passwd", "etcpasswd"},
        {std::string("a\0b/c\\d\n", 8), "abcd"},
        {"..", "picture"},
        {"", "picture"},
        {std::string(300, 'x'), std::string(200, 'x')},
        {std::string(199, 'x') + "\xC3\xA9", std::string(199, 'x')},  // not cut inside a character
    };
    for (const auto& c : cases) EXPECT_EQ(PhotoGallery::SafeName(c.in), c.out) << c.in;
}

TEST(PhotoGallery, OneVisitsNamesStayShortAndDistinct) {
    PictureNamer namer;
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        const std::string n = namer.Next("MiniGame", "20261225-101010");
        // The 4 is the length of ".png"; 255 bytes is the usual limit for one file name.
        EXPECT_LE(n.size() + 4, 255u);
        names.insert(n);
    }
    // All calls share one prefix and one stamp, so the namer alone must tell the names apart; a
    // repeat would shrink the set.
    EXPECT_EQ(names.size(), 20u);
    // A string sorts before longer ones that begin with it, so the plain first name comes first
    // when later ones only add to it.
    EXPECT_EQ(*names.begin(), "MiniGame20261225-101010");
    // Eight digits, a hyphen and six digits, as in "20261225-101010".
    EXPECT_EQ(PictureNamer::StampNow().size(), 15u);
}

TEST(PhotoGallery, AFailedWriteLeavesNothingBehind) {
    TempFolder root;
    PhotoGallery::SetRootOverride(root.Path());
    // The picture's own name is taken by a folder: the rename cannot land.
    fs::create_directories(root / "Album/shot.png/inside");
    // Both flags start at the opposite of the expected result, so a callback that never runs
    // cannot pass. No frame is stepped here: the answer has to come before SaveImage returns.
    bool called = false, ok = true;
    PhotoGallery::SaveImage(Image(8, 8, 0xff0000ff), "Album", "shot", [&](bool saved, const std::string&) {
        called = true;
        ok = saved;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    // The folder "shot.png" still stands in the album, but only plain files are listed, so an
    // empty list means the temporary file was removed.
    EXPECT_TRUE(Files::ListFiles(root / "Album").empty());  // no temp file left over
    // And a good one is the same picture, read back.
    std::string path;
    PhotoGallery::SaveImage(Image(8, 8, 0x3ddc97ff), "Album", "ok",
                            [&](bool, const std::string& p) { path = p; });
    Image back;
    ASSERT_TRUE(Image::LoadPng(path, back));
    // PNG is lossless, so the pixels must match exactly.
    EXPECT_EQ(back.pixels, Image(8, 8, 0x3ddc97ff).pixels);
    PhotoGallery::SetRootOverride("");
}

// The shutter on the real renderer: a small screen where the shutter button is a red disc.
struct Shutter : ::testing::Test {
    // Declared before the screen, so it is built first and destroyed last. Its size is also the
    // size of the saved pictures.
    RenderProbe probe{72, 128};
    CameraScreenFixture f{""};
    std::string Root() { return f.h.DataDir() + "/Pictures"; }
    // The shutter's middle on the small screen (bottom-left origin).
    static bool IsShutterRed(const Image& screen) {
        const uint8_t* p = screen.At(36, 14);
        return p[0] > 200 && p[1] < 140 && p[2] < 140;
    }
};

TEST_F(Shutter, ThePictureIsTakenWithoutTheControlsAndSaved) {
    ASSERT_TRUE(probe.Ready());
    RenderProbe::MakeCamera();
    f.h.Step();
    // Proves the button is visible at this spot beforehand; without it, the later check that the
    // saved picture has no red there would mean nothing.
    EXPECT_TRUE(IsShutterRed(RenderProbe::RenderNow()));
    SceneObject* controls = f.Find("Stage/Drawer/Controls");
    f.shutter->SaveToGallery();
    f.shutter->SaveToGallery();  // a second tap in the same moment takes no second picture
    // Checked before any step: the controls must be gone by the time the next frame is drawn.
    EXPECT_FALSE(controls->ActiveSelf());
    f.h.Step(3);
    EXPECT_TRUE(controls->ActiveSelf());
    EXPECT_EQ(f.shutter->CapturesTaken(), 1);
    auto files = Album(Root());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("MiniGame", 0), 0u);
    // 8 for "MiniGame", 15 for the stamp and 4 for ".png" make 27, so the first picture carries no
    // suffix.
    EXPECT_EQ(files[0].size(), std::string("MiniGame").size() + 15 + 4);
    Image saved;
    ASSERT_TRUE(Image::LoadPng(Root() + "/Zubble/" + files[0], saved));
    EXPECT_EQ(saved.width, 72);
    EXPECT_EQ(saved.height, 128);
    EXPECT_FALSE(IsShutterRed(saved));
    // The copy for the gallery button, and the reveal showing the new picture.
    EXPECT_EQ(Preferences::Shared().GetString("FaceFilterAR"), Paths::Data("VuriRE"));
    EXPECT_TRUE(f.Find("Reveal")->ActiveSelf());
    EXPECT_TRUE(f.shutter->isImageSaved);
}

TEST_F(Shutter, AnUnwritableGalleryTakesNoPictureAndShowsNothing) {
    fs::create_directories(Root());
    // A plain file takes the album's name, so the album folder cannot be created although its
    // parent exists.
    std::ofstream(Root() + "/Zubble") << "a file where the album should be";
    f.shutter->SaveToGallery();
    f.h.Step(3);
    EXPECT_TRUE(f.h.Logged("Not allowed"));
    EXPECT_TRUE(f.h.Logged("Take storage Permission in App Setting"));
    // The refusal must leave the handler ready for another try, with the controls still on screen.
    EXPECT_TRUE(f.shutter->canTakeScreenshot);
    EXPECT_TRUE(f.Find("Stage/Drawer/Controls")->ActiveSelf());
    EXPECT_FALSE(f.Find("Reveal")->ActiveSelf());
    EXPECT_EQ(f.shutter->CapturesTaken(), 0);
}

TEST_F(Shutter, TwentyPicturesInOneVisitAllLand) {
    ASSERT_TRUE(probe.Ready());
    for (int i = 0; i < 20; ++i) {
        f.shutter->SaveToGallery();
        // Three frames let one capture finish before the next tap, which would otherwise be
        // ignored as a second tap.
        f.h.Step(3);
    }
    auto files = Album(Root());
    EXPECT_EQ(files.size(), 20u);
    // A name without suffix has 27 bytes, so 40 leaves 13 for whatever tells pictures of the same
    // second apart.
    for (auto& n : files) EXPECT_LE(n.size(), 40u) << n;
}

TEST_F(Shutter, TheGalleryButtonShowsTheLastPictureAfterARestart) {
    ASSERT_TRUE(probe.Ready());
    auto* preview = dynamic_cast<UIImage*>(f.Find("Gallery/Frame/Picture")->GetComponent<UIImage>());
    // Nothing saved yet: the panel opens without a picture.
    f.shutter->OnClick_GalleryButton();
    EXPECT_TRUE(f.Find("Gallery")->ActiveSelf());
    EXPECT_FALSE(preview->sprite);
    EXPECT_TRUE(f.h.Logged("Saved image file not found."));
    f.shutter->SetImageShowUI(false);
    f.shutter->SaveToGallery();
    f.h.Step(3);
    // A new screen (the next run) finds the saved copy.
    auto t = Template::Load("templates/phone/camera/CameraScreen.json");
    // The new screen is a separate instance beside the old one, so its handler has to find the
    // picture through what was stored, not through the old handler's fields.
    SceneObject* next = Instantiate(*t, f.screen->GetTransform()->Parent());
    f.h.Step();
    auto* handler = next->GetComponent<PhotoGalleryHandler>();
    handler->OnClick_GalleryButton();
    auto* nextPreview = next->FindPath("Gallery/Frame/Picture")->GetComponent<UIImage>();
    ASSERT_TRUE(nextPreview->sprite);
    // The width equals the probe's, which ties the loaded sprite to the picture just taken.
    EXPECT_EQ(nextPreview->sprite->GetTexture()->Width(), 72);
}
