/*
 * Shows the camera picture and keeps one face object placed over the tracked face. Each `Update`
 * takes a frame if there is one, draws it and feeds its faces to the tracker; without a new frame
 * the tracker is only ticked. Either way `PlaceFace` brings the scene object in line with the
 * tracker's current face, creating, moving or removing it. Enabling opens the camera; disabling
 * closes it and drops the face, the tracker state and the picture.
 */
#include "phone/camera/ARFaceManager.h"

#include <algorithm>

#include "phone/camera/ARFace.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

void ARFaceManager::Awake() {
    if (!_instance) _instance = Ref<ARFaceManager>(this);
}

void ARFaceManager::OnDestroy() {
    _feed.Close();
    if (_instance.Get() == this) _instance = {};
}

void ARFaceManager::OnEnable() {
    OpenCamera();
}

void ARFaceManager::OnDisable() {
    _feed.Close();
    ForgetFace();
    _tracker.Reset();
    _facing = CameraFacing::None;
    if (background) background->sprite = nullptr;
    _texture.reset();
}

void ARFaceManager::OpenCamera() {
    CameraFeed::Options options;
    options.source = CameraFeed::SourceOverride();
    options.device = _requested == CameraFacing::World ? 1 : 0;
    // A stand-in file plays on the game's clock, so headless runs and tests see the same thing.
    options.followClock = !options.source.empty();
    _openedAt = Time::UnscaledTimeD();
    const bool open = _feed.Open(options);
    _facing = open ? _requested : CameraFacing::None;
    if (placeholder) placeholder->SetActive(!open);
}

void ARFaceManager::SetRequestedFacing(CameraFacing facing) {
    if (facing == _requested) return;
    // A second camera only where one exists; otherwise the request stays as it was.
    if (facing == CameraFacing::World && CameraFeed::DeviceCount() < 2) return;
    _requested = facing;
    // While disabled only the request is stored, and `OnEnable` opens the camera with it. While
    // enabled the old face and tracking are dropped first, as they belong to the other camera's
    // view.
    if (IsActiveAndEnabled()) {
        ForgetFace();
        _tracker.Reset();
        OpenCamera();
    }
}

std::vector<ARFace*> ARFaceManager::Faces() const {
    // Holds at most one face, and none once its object is marked for destruction, even though the
    // reference may still be set.
    if (ARFace* f = _face.Get(); f && !f->Owner()->IsDestroyRequested()) return {f};
    return {};
}

void ARFaceManager::Update() {
    const double now = Time::UnscaledTimeD();
    if (_feed.Failed()) {
        _feed.Close();
        _facing = CameraFacing::None;
        if (placeholder) placeholder->SetActive(true);
        return;
    }
    const bool got = CameraFeed::SourceOverride().empty() ? _feed.TakeLatest(_frame)
                                                          : _feed.TakeFrameAt(now - _openedAt, _frame);
    if (got) {
        Present(_frame, now);
    } else if (_tracker.Tick(now)) {
        PlaceFace();
    }
}

void ARFaceManager::Present(const CameraFrame& frame, double now) {
    ShowPicture(frame.picture);
    if (_tracker.Update(frame.faces, now)) PlaceFace();
}

void ARFaceManager::ShowPicture(const Image& picture) {
    if (picture.Empty() || !background) return;
    // The texture is rebuilt only when the picture's size changes; otherwise its pixels are
    // updated in place.
    if (!_texture || _pictureWidth != picture.width || _pictureHeight != picture.height) {
        _texture = Texture::FromImage(picture, "camera");
        _pictureWidth = picture.width;
        _pictureHeight = picture.height;
    } else {
        _texture->Update(picture);
    }
    // Aspect fill: the middle of the picture that has the screen's shape, mirrored like a mirror.
    auto* rt = dynamic_cast<RectTransform*>(background->GetTransform());
    const Vector2 size = rt ? rt->Size() : Vector2{float(picture.width), float(picture.height)};
    // The larger ratio fills both directions. A 640 by 480 picture on a 1080 by 1920 area gives
    // max(1.6875, 4) = 4, so the crop is 270 by 480 and starts at x 185, y 0.
    const float s = std::max(size.x / picture.width, size.y / picture.height);
    const float cw = size.x / s, ch = size.y / s;
    const Rect crop{(picture.width - cw) / 2, (picture.height - ch) / 2, cw, ch};
    // The sprite is kept from frame to frame and replaced only when the texture or the crop size
    // differs.
    if (!background->sprite || background->sprite->GetTexture() != _texture ||
        background->sprite->TextureRect().width != crop.width ||
        background->sprite->TextureRect().height != crop.height)
        background->sprite = Sprite::Create(_texture, crop);
    Vector3 scale = background->GetTransform()->LocalScale();
    // Flips only a positive scale, so the next frame doesn't undo the mirroring.
    if (scale.x > 0) background->GetTransform()->SetLocalScale({-scale.x, scale.y, scale.z});
}

void ARFaceManager::PlaceFace() {
    const auto& tracked = _tracker.Current();
    if (!tracked) {
        ForgetFace();
        return;
    }
    // A new id means another face: the old object goes, with its decorations, and a fresh one is
    // made from the template.
    if (!_face || _faceId != tracked->id) {
        ForgetFace();
        if (!faceTemplate || !facesParent) return;
        SceneObject* obj = Instantiate(*faceTemplate.Get(), facesParent->GetTransform());
        ARFace* face = obj ? obj->GetComponent<ARFace>() : nullptr;
        if (!face) {
            LogSink::Error("ARFaceManager: face template " + faceTemplate.address + " has no ARFace");
            // `_face` is still empty here, so the next placement tries the template again.
            if (obj) Destroy(obj);
            return;
        }
        _face = Ref<ARFace>(face);
        _faceId = tracked->id;
        face->faceId = tracked->id;
    }
    ARFace* face = _face.Get();
    auto* bg = background ? dynamic_cast<RectTransform*>(background->GetTransform()) : nullptr;
    auto* rt = dynamic_cast<RectTransform*>(face->GetTransform());
    if (bg && rt && _pictureWidth > 0) {
        const Vector2 size = bg->Size();
        // Must match the scale in `ShowPicture`, or the face drifts off the picture. With 640
        // pixels across and a scale of 4, a centre at x 400 lands at -(400 - 320) * 4 = -320.
        const float s = std::max(size.x / _pictureWidth, size.y / _pictureHeight);
        // Picture pixels (top-left origin) to the screen rectangle's centre-origin units, mirrored.
        rt->SetAnchoredPosition({-(tracked->centreX - _pictureWidth * 0.5f) * s,
                                 -(tracked->centreY - _pictureHeight * 0.5f) * s});
        // Decorations are laid out for a face 100 units wide: 150 pixels at a scale of 4 give 150
        // * 4 / 100 = 6.
        const float k = tracked->width * s / 100.f;
        rt->SetLocalScale({k, k, 1});
        rt->SetLocalEulerAngles({0, 0, tracked->roll});
    }
    face->tracking = tracked->tracking;
    // Raised last, so listeners see the new position and tracking state.
    face->updated.Invoke();
}

void ARFaceManager::ForgetFace() {
    // Destroys the whole object, not just the component, so the decorations under it go too. With
    // no face it only clears the fields.
    if (ARFace* f = _face.Get()) Destroy(f->Owner());
    _face = {};
    _faceId = 0;
}

void ARFaceManager::Reflect(ClassBuilder<ARFaceManager>& t) {
    t.Field("faceTemplate", &ARFaceManager::faceTemplate)
        .Field("background", &ARFaceManager::background)
        .Field("facesParent", &ARFaceManager::facesParent)
        .Field("placeholder", &ARFaceManager::placeholder);
}
