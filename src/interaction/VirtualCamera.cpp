/*
 * Works out a camera position in each LateUpdate and hands it to the main camera, if one exists;
 * enabled extensions on the same object edit that position by reference on the way.
 */
#include "interaction/VirtualCamera.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

void VirtualCamera::Reflect(ClassBuilder<VirtualCamera>& t) {
    t.Field("follow", &VirtualCamera::follow).Field("followOffset", &VirtualCamera::followOffset);
}

Vector3 VirtualCamera::Evaluate() {
    Vector3 raw = follow ? follow->Position() + followOffset : GetTransform()->Position();
    // Stages form the outer loop, so the enabled extensions all finish Body before one sees Aim.
    for (CameraStage stage : {CameraStage::Body, CameraStage::Aim, CameraStage::Noise, CameraStage::Finalize})
        for (VirtualCameraExtension* e : Owner()->GetComponents<VirtualCameraExtension>())
            if (e->IsEnabled()) e->PostPipelineStageCallback(this, stage, raw);
    return raw;
}

void VirtualCamera::LateUpdate() {
    Vector3 p = Evaluate();
    if (Camera* cam = Camera::Main()) cam->GetTransform()->SetPosition(p);
}
