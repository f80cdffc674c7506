#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/media/CameraFeed.h"
#include "platform/media/FaceTracker.h"

class ARFace;
class RectTransform;
class SceneObject;
class Texture;
class UIImage;

enum class CameraFacing { None = 0, User = 1, World = 2 };

// The camera screen's face tracking: while this component is active the camera runs (the webcam,
// or the --camera stand-in), each new picture is shown mirrored and aspect-filled in `background`,
// and the face in it is followed by an object made from `faceTemplate` under `facesParent`
// (which must cover the same rectangle as `background`). A face lost for a while is destroyed;
// a face found after that gets a new object. Without a camera the `placeholder` shows instead.
// The camera is released as soon as this component is disabled (the tab is left).
class ARFaceManager : public Component {
public:
    TemplateRef faceTemplate;
    Ref<UIImage> background;
    Ref<RectTransform> facesParent;
    Ref<SceneObject> placeholder;

    static ARFaceManager* Instance() { return _instance.Get(); }

    // The tracked faces now (at most one).
    std::vector<ARFace*> Faces() const;
    bool IsCameraRunning() const { return _feed.IsOpen(); }
    CameraFacing CurrentFacing() const { return _facing; }
    CameraFacing RequestedFacing() const { return _requested; }
    // Switches device when another one exists (the world-facing camera is the second device).
    void SetRequestedFacing(CameraFacing facing);

    // Puts a picture (RGBA, row 0 at the bottom) with its faces through the same path as the
    // worker's results; what the feed does each frame, open to tests and tools.
    void Present(const CameraFrame& frame, double now);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<ARFaceManager>& t);

private:
    void OpenCamera();
    void ShowPicture(const Image& picture);
    void PlaceFace();
    void ForgetFace();

    static inline Ref<ARFaceManager> _instance;
    CameraFeed _feed;
    FaceTracker _tracker;
    CameraFrame _frame;
    std::shared_ptr<Texture> _texture;
    int _pictureWidth = 0, _pictureHeight = 0;
    Ref<ARFace> _face;
    uint64_t _faceId = 0;
    double _openedAt = 0;
    CameraFacing _facing = CameraFacing::None, _requested = CameraFacing::User;
};
