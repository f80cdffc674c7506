/*
 * Overwrites the locked coordinates of the camera position in place and leaves the free ones as
 * they came in.
 */
#include "interaction/CameraLockAtPosition.h"

void CameraLockAtPosition::Reflect(ClassBuilder<CameraLockAtPosition>& t) {
    t.Base<VirtualCameraExtension>()
        .Field("LockX", &CameraLockAtPosition::LockX)
        .Field("LockY", &CameraLockAtPosition::LockY)
        .Field("LockZ", &CameraLockAtPosition::LockZ)
        .Field("CameraPosition", &CameraLockAtPosition::CameraPosition);
}

void CameraLockAtPosition::PostPipelineStageCallback(VirtualCamera*, CameraStage stage, Vector3& raw) {
    // Without this test the position would be overwritten at every stage the callback is called
    // for.
    if (stage != CameraStage::Body) return;
    if (LockX) raw.x = CameraPosition.x;
    if (LockY) raw.y = CameraPosition.y;
    if (LockZ) raw.z = CameraPosition.z;
}
