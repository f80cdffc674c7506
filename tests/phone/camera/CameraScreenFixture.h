#pragma once
#include <string>

#include "phone/camera/ARFace.h"
#include "phone/camera/ARFaceManager.h"
#include "phone/camera/FaceFilterManager.h"
#include "phone/camera/PhotoGallery.h"
#include "phone/camera/PhotoGalleryHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/media/CameraFeed.h"
#include "platform/system/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

inline const std::string kFaceVideo = std::string(TOYPHONE_BINARY_DIR) + "/fixtures/camera/face-walk.mp4";

// The camera tab's screen from the content, on a canvas of its own, with the webcam replaced by
// `camera` ("" for a camera that is not there) and the gallery in this test's data folder.
struct CameraScreenFixture {
    Harness h;
    SceneObject* screen = nullptr;
    ARFaceManager* faces = nullptr;
    FaceFilterManager* filters = nullptr;
    PhotoGalleryHandler* shutter = nullptr;

    explicit CameraScreenFixture(const std::string& camera) {
        h.DataDir();
        h.BootFramework();
        Preferences::Shared().Reload();
        CameraFeed::SetSourceOverride(camera.empty() ? h.DataDir() + "/no-camera-here.mp4" : camera);
        PhotoGallery::SetRootOverride(h.DataDir() + "/Pictures");
        SceneObject* canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>()->UpdateRectTransform();
        auto t = Template::Load("templates/phone/camera/CameraScreen.json");
        screen = t ? Instantiate(*t, canvas->GetTransform()) : nullptr;
        if (!screen) return;
        faces = screen->GetComponent<ARFaceManager>();
        filters = screen->GetComponent<FaceFilterManager>();
        shutter = screen->GetComponent<PhotoGalleryHandler>();
        h.Step(2);
    }
    ~CameraScreenFixture() {
        CameraFeed::SetSourceOverride("");
        PhotoGallery::SetRootOverride("");
    }

    ARFace* Face() const {
        auto all = faces->Faces();
        return all.empty() ? nullptr : all.front();
    }
    // A picture of the screen's camera with one face (picture pixels, top-left origin) or none.
    void Show(std::vector<FaceBox> found) {
        CameraFrame f;
        f.picture = Image(640, 480, 0x6f8fa8ff);
        f.faces = std::move(found);
        faces->Present(f, Time::UnscaledTimeD());
        h.Step();
    }
    SceneObject* Find(const std::string& path) const { return screen->FindPath(path); }
};
