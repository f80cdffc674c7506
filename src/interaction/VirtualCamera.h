#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

class VirtualCamera;

// The stages of the camera pipeline, in the order they run each frame.
enum class CameraStage { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };
ENUM_NAMES(CameraStage, {"Body", CameraStage::Body}, {"Aim", CameraStage::Aim}, {"Noise", CameraStage::Noise},
           {"Finalize", CameraStage::Finalize})

// Something that adjusts a virtual camera's result after a stage of its pipeline; it sits on the
// virtual camera's object.
class VirtualCameraExtension : public Component {
public:
    virtual void PostPipelineStageCallback(VirtualCamera* camera, CameraStage stage,
                                           Vector3& rawPosition) = 0;
    static void Reflect(ClassBuilder<VirtualCameraExtension>&) {}
};

// A minimal camera rig: after everything has moved this frame it works out where the main
// camera should be (the followed object plus an offset, or this object's own position), lets its
// extensions adjust that after each stage, and moves the main camera there.
class VirtualCamera : public Component {
public:
    Ref<Transform> follow;
    Vector3 followOffset{0, 0, -10};

    void LateUpdate() override;
    // The position the pipeline gives this frame, with the extensions applied.
    Vector3 Evaluate();

    static void Reflect(ClassBuilder<VirtualCamera>& t);
};
