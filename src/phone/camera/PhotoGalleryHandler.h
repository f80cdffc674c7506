#pragma once
#include <memory>
#include <string>
#include <vector>

#include "phone/camera/PhotoGallery.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ParticleSystem;
class SceneObject;
class Texture;
class Transform;
class UIImage;

// The camera screen's shutter and gallery: the controls and the banner go in the frame of the
// picture, the screen is read after it is drawn, the picture goes into the gallery's album (and
// a copy into the app's data, for the gallery button after a restart), then the controls come
// back and the new picture grows out of a circle with a burst of sparkles.
class PhotoGalleryHandler : public Component {
public:
    static constexpr const char* kAlbum = "Zubble";
    static constexpr const char* kSavedCopy = "VuriRE";

    std::vector<Ref<SceneObject>> ToDisableWhileSSObjects;
    AudioClipPtr screenshotAudio;
    std::string screenshotFileName = "MiniGame";
    bool canTakeScreenshot = true;
    Ref<UIImage> galleryPreviewImage;
    Ref<SceneObject> imageShowUI;
    Ref<SceneObject> currentImageShowUI;
    Ref<UIImage> rawImage;
    Ref<ParticleSystem> _particleSystem;
    Ref<Transform> uiCircle;
    Ref<UIImage> flash;  // a white sheet that fades out after the shutter
    std::shared_ptr<Texture> currentClickedImage;
    bool isImageSaved = false;
    std::string prefsSavedPath = "FaceFilterAR";

    void SaveToGallery();
    void OnClick_GalleryButton();
    void SetImageShowUI(bool visible);
    void CurrentClickedImageVisibility(bool visible);
    void ShowClickedImage();
    void PlayScreenshotAudio();
    void SaveImageToPrefs(const Image& picture, const std::string& fileName);
    std::shared_ptr<Texture> LoadImageFromPrefs();

    // What the last shutter did (tests and autoplay read it): the gallery file, empty after a failure.
    const std::string& LastSavedPath() const { return _lastSaved; }
    int CapturesTaken() const { return _captures; }

    void Awake() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<PhotoGalleryHandler>& t);

private:
    Routine Capture();
    void OnSaved(bool ok, const std::string& path, const Image& picture);
    void ShowControls(bool visible);

    PictureNamer _namer;  // per visit of the screen, as the names are
    std::string _lastSaved;
    int _captures = 0;
    float _circleStartScale = 0.02f;
};
