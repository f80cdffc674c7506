/*
 * Steps the tracked faces through a list of looks and asks ARFaceManager for the other camera. The
 * position in the list is kept between presses in faceMaterialIndex, which names the look for the
 * next press.
 */
#include "phone/camera/FaceSwapScript.h"

#include "phone/camera/ARFace.h"
#include "phone/camera/ARFaceManager.h"

void FaceSwapScript::SwapFace() {
    if (faceMaterialsList.empty()) return;
    // The index is a public, reflected field, so it can arrive outside the list; it then restarts
    // at 0.
    if (faceMaterialIndex < 0 || faceMaterialIndex >= int(faceMaterialsList.size())) faceMaterialIndex = 0;
    if (arFaceManager)
        for (ARFace* face : arFaceManager->Faces()) face->SetMaterial(faceMaterialsList[faceMaterialIndex]);
    // With three looks the presses give 0, 1, 2, 1, 2; a list of one stays at 0.
    if (++faceMaterialIndex >= int(faceMaterialsList.size()))
        faceMaterialIndex = faceMaterialsList.size() > 1 ? 1 : 0;
}

void FaceSwapScript::FlipCamera() {
    if (!arFaceManager) return;
    switch (arFaceManager->CurrentFacing()) {
        case CameraFacing::World:
            arFaceManager->SetRequestedFacing(CameraFacing::User);
            break;
        case CameraFacing::User:
            arFaceManager->SetRequestedFacing(CameraFacing::World);
            break;
        case CameraFacing::None:
            break;
    }
}

void FaceSwapScript::Reflect(ClassBuilder<FaceSwapScript>& t) {
    t.Field("arFaceManager", &FaceSwapScript::arFaceManager)
        .Field("faceMaterialsList", &FaceSwapScript::faceMaterialsList)
        .Field("faceMaterialIndex", &FaceSwapScript::faceMaterialIndex)
        .Method("SwapFace", &FaceSwapScript::SwapFace)
        .Method("FlipCamera", &FaceSwapScript::FlipCamera);
}
