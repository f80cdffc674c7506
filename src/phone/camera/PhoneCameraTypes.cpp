/*
 * Registers the camera's component classes with ClassDB, each under a string equal to its C++
 * class name.
 */
#include "phone/camera/PhoneCameraTypes.h"

#include "phone/camera/ARFace.h"
#include "phone/camera/ARFaceManager.h"
#include "phone/camera/FaceFilterManager.h"
#include "phone/camera/FaceSwapScript.h"
#include "phone/camera/HintBob.h"
#include "phone/camera/PhotoGalleryHandler.h"
#include "phone/camera/TrackedFaceScript.h"
#include "platform/core/ClassDB.h"

void RegisterPhoneCameraTypes() {
    // Content refers to components by these strings, so renaming one breaks the content that uses
    // the old name; a new component needs its own entry.
    ClassDB::Define<ARFace>("ARFace");
    ClassDB::Define<ARFaceManager>("ARFaceManager");
    ClassDB::Define<FaceFilterManager>("FaceFilterManager");
    ClassDB::Define<FaceSwapScript>("FaceSwapScript");
    ClassDB::Define<HintBob>("HintBob");
    ClassDB::Define<PhotoGalleryHandler>("PhotoGalleryHandler");
    ClassDB::Define<TrackedFaceScript>("TrackedFaceScript");
}
