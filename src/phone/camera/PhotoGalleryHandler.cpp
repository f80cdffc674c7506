/*
 * Takes a picture of the screen, stores it and shows it. SaveToGallery checks the album folder,
 * hides the controls and starts Capture, which reads the pixels after a drawn frame and passes
 * them to PhotoGallery::SaveImage; the callback leads to OnSaved, which keeps the texture and
 * writes the app's own copy. canTakeScreenshot locks this path from the press until the controls
 * are back, or until OnDisable resets it. The gallery button uses the picture already in the
 * preview, or else reloads the copy named in the preferences.
 */
#include "phone/camera/PhotoGalleryHandler.h"

#include "platform/anim/Tween.h"
#include "platform/anim/UITweens.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/system/Files.h"
#include "platform/system/Preferences.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"

namespace {
// A null texture hides the image by setting its alpha to 0; the object itself stays active.
void Show(UIImage* image, const std::shared_ptr<Texture>& texture) {
    if (!image) return;
    image->sprite = texture ? Sprite::Create(texture) : nullptr;
    image->color.a = texture ? 1.f : 0.f;
}
}  // namespace

void PhotoGalleryHandler::Awake() {
    // Only x is kept, and resets use it for both x and y, so the circle is expected to be scaled
    // evenly.
    if (Transform* c = uiCircle.Get()) _circleStartScale = c->LocalScale().x;
}

void PhotoGalleryHandler::OnDisable() {
    // A capture cut short by leaving the screen must not leave this screen's controls hidden next
    // time; objects outside it (the top bar's back button) are their own screens' business then.
    if (!canTakeScreenshot)
        for (auto& obj : ToDisableWhileSSObjects)
            if (SceneObject* o = obj.Get(); o && o->GetTransform()->IsChildOf(GetTransform()))
                o->SetActive(true);
    canTakeScreenshot = true;
    _namer = {};
}

void PhotoGalleryHandler::SaveToGallery() {
    if (!canTakeScreenshot) return;
    // The lock is taken before the folder check. Both refusals below must release it themselves,
    // because Capture, which normally does so, is not started.
    canTakeScreenshot = false;
    switch (PhotoGallery::CheckPermission(kAlbum)) {
        case PhotoGallery::Permission::Denied:
            LogSink::Warning("Not allowed");
            LogSink::Warning("Take storage Permission in App Setting");
            canTakeScreenshot = true;
            return;
        case PhotoGallery::Permission::ShouldAsk:
            PhotoGallery::RequestPermission();
            LogSink::Info("Asking");
            canTakeScreenshot = true;
            return;
        case PhotoGallery::Permission::Granted:
            break;
    }
    // The controls go only after permission is granted, so a refusal leaves the screen as it was.
    ShowControls(false);
    ShellServices::HideBannerAd();
    StartRoutine(Capture());
}

void PhotoGalleryHandler::ShowControls(bool visible) {
    for (auto& obj : ToDisableWhileSSObjects)
        if (SceneObject* o = obj.Get()) o->SetActive(visible);
}

void PhotoGalleryHandler::PlayScreenshotAudio() {
    if (screenshotAudio) ShellServices::PlaySound(screenshotAudio);
}

Routine PhotoGalleryHandler::Capture() {
    PlayScreenshotAudio();
    co_await Wait::EndOfFrame();  // the frame is drawn without the controls
    // The pixels are read before the flash is switched on below, otherwise the white sheet could
    // end up in the picture.
    Image shot = Renderer::ReadScreenPixels();
    // Counts each picture read from the screen, including those whose save then fails.
    ++_captures;
    const std::string name = _namer.Next(screenshotFileName, PictureNamer::StampNow());
    // Capturing by reference works because SaveImage runs the callback before it returns, while
    // `shot` is still alive. If saving became asynchronous, the picture would have to be copied or
    // shared.
    PhotoGallery::SaveImage(shot, kAlbum, name,
                            [&](bool ok, const std::string& path) { OnSaved(ok, path, shot); });
    if (UIImage* f = flash.Get()) {
        f->Owner()->SetActive(true);
        // Alpha goes back to 1 each time, since the previous fade left it at 0.
        f->color.a = 1;
        Tween::Fade(f, 0, 0.35f);
    }
    co_await Wait::EndOfFrame();
    ShowControls(true);
    ShellServices::ShowBannerAd();
    ShowClickedImage();
    canTakeScreenshot = true;
}

void PhotoGalleryHandler::OnSaved(bool ok, const std::string& path, const Image& picture) {
    if (!ok) {
        LogSink::Error("Failed to save screenshot to gallery");
        // An empty path is how LastSavedPath reports that the latest save failed.
        _lastSaved.clear();
        return;
    }
    LogSink::Info("Screenshot saved to gallery: " + path);
    _lastSaved = path;
    auto texture = Texture::FromImage(picture, "photo");
    Show(galleryPreviewImage.Get(), texture);
    isImageSaved = true;
    // The file name is fixed, so each new picture replaces the previous copy and the app's data
    // holds just one.
    SaveImageToPrefs(picture, kSavedCopy);
    currentClickedImage = texture;
}

void PhotoGalleryHandler::SaveImageToPrefs(const Image& picture, const std::string& fileName) {
    const std::string path = Paths::Data(fileName);
    // The path is stored only after the write succeeded, so a failed write does not set the
    // preference.
    if (Files::WriteBytes(path, picture.EncodePng())) Preferences::Shared().SetString(prefsSavedPath, path);
}

std::shared_ptr<Texture> PhotoGalleryHandler::LoadImageFromPrefs() {
    const std::string path = Preferences::Shared().GetString(prefsSavedPath);
    // Only ever our own copy: the stored path is not followed anywhere else.
    if (path != Paths::Data(kSavedCopy) || !Files::Exists(path)) {
        LogSink::Info("Saved image file not found.");
        return nullptr;
    }
    auto bytes = Files::ReadBytes(path);
    return bytes ? Texture::FromPngData(bytes->data(), bytes->size(), "photo") : nullptr;
}

void PhotoGalleryHandler::OnClick_GalleryButton() {
    SetImageShowUI(true);
    // Set once the preview has a picture, either from a capture or from disk, so the file is not
    // read again. If loading fails it stays false and the next press tries once more.
    if (isImageSaved) return;
    if (auto texture = LoadImageFromPrefs()) {
        Show(galleryPreviewImage.Get(), texture);
        isImageSaved = true;
    }
}

void PhotoGalleryHandler::SetImageShowUI(bool visible) {
    if (imageShowUI) imageShowUI->SetActive(visible);
}

void PhotoGalleryHandler::CurrentClickedImageVisibility(bool visible) {
    if (currentImageShowUI) currentImageShowUI->SetActive(visible);
    // Back to the small circle, so the next reveal grows again.
    if (!visible)
        if (Transform* c = uiCircle.Get()) c->SetLocalScale({_circleStartScale, _circleStartScale, 1});
}

void PhotoGalleryHandler::ShowClickedImage() {
    Show(rawImage.Get(), currentClickedImage);
    if (currentImageShowUI) currentImageShowUI->SetActive(true);
    if (Transform* c = uiCircle.Get()) {
        // The last reveal may have left the circle at 50, so it is set back to its small size
        // before growing again.
        c->SetLocalScale({_circleStartScale, _circleStartScale, 1});
        // The callback copies the particle system's Ref instead of capturing `this`, so it does
        // not depend on this handler still existing when the half second is over.
        Tween::Scale(c, Vector3{50, 50, 50}, 0.5f).SetEase(Ease::Linear).OnComplete([ps = _particleSystem] {
            if (ParticleSystem* p = ps.Get()) p->Play();
        });
    }
}

// canTakeScreenshot, isImageSaved and currentClickedImage are not registered: the capture and
// gallery methods set them while running.
void PhotoGalleryHandler::Reflect(ClassBuilder<PhotoGalleryHandler>& t) {
    t.Field("ToDisableWhileSSObjects", &PhotoGalleryHandler::ToDisableWhileSSObjects)
        .Field("screenshotAudio", &PhotoGalleryHandler::screenshotAudio)
        .Field("screenshotFileName", &PhotoGalleryHandler::screenshotFileName)
        .Field("galleryPreviewImage", &PhotoGalleryHandler::galleryPreviewImage)
        .Field("imageShowUI", &PhotoGalleryHandler::imageShowUI)
        .Field("currentImageShowUI", &PhotoGalleryHandler::currentImageShowUI)
        .Field("rawImage", &PhotoGalleryHandler::rawImage)
        .Field("_particleSystem", &PhotoGalleryHandler::_particleSystem)
        .Field("uiCircle", &PhotoGalleryHandler::uiCircle)
        .Field("flash", &PhotoGalleryHandler::flash)
        .Field("prefsSavedPath", &PhotoGalleryHandler::prefsSavedPath)
        .Method("SaveToGallery", &PhotoGalleryHandler::SaveToGallery)
        .Method("OnClick_GalleryButton", &PhotoGalleryHandler::OnClick_GalleryButton)
        .Method("SetImageShowUI", &PhotoGalleryHandler::SetImageShowUI)
        .Method("CurrentClickedImageVisibility", &PhotoGalleryHandler::CurrentClickedImageVisibility)
        .Method("ShowClickedImage", &PhotoGalleryHandler::ShowClickedImage)
        .Method("PlayScreenshotAudio", &PhotoGalleryHandler::PlayScreenshotAudio);
}
