#pragma once
#include "interaction/VirtualCamera.h"

// Holds the chosen coordinates of a virtual camera at fixed values (after its Body stage), so a
// camera following something moves only along the free axes.
class CameraLockAtPosition : public VirtualCameraExtension {
public:
    bool LockX = false, LockY = false, LockZ = false;
    Vector3 CameraPosition{0, 0, -10};

    void PostPipelineStageCallback(VirtualCamera* camera, CameraStage stage, Vector3& rawPosition) override;

    static void Reflect(ClassBuilder<CameraLockAtPosition>& t);
};
