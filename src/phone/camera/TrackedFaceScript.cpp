/*
 * Listens to the face on its own object and has FaceFilterManager put the last look back when that
 * face is tracked but bare.
 */
#include "phone/camera/TrackedFaceScript.h"

#include "phone/camera/ARFace.h"
#include "phone/camera/FaceFilterManager.h"
#include "platform/core/Log.h"

void TrackedFaceScript::OnEnable() {
    ARFace* face = GetComponent<ARFace>();
    _face = face;
    if (face) _listener = face->updated.AddListener([this] { OnUpdated(); });
}

void TrackedFaceScript::OnDisable() {
    // -1 means no listener is registered, so disabling without a face removes nothing.
    if (ARFace* face = _face.Get(); face && _listener >= 0) face->updated.RemoveListener(_listener);
    _listener = -1;
}

void TrackedFaceScript::OnUpdated() {
    ARFace* face = _face.Get();
    FaceFilterManager* manager = FaceFilterManager::Instance();
    // Children mean the decorations are already on; going further would destroy and rebuild them
    // at each update.
    if (!face || !face->tracking || !manager || !manager->isFilterApplied || face->LiveChildCount() > 0)
        return;
    // A look without decorations leaves the face childless on purpose: nothing to do each update.
    if (!manager->HasLookToRestore(*face)) return;
    manager->LastAssignation();
    LogSink::Info("Last Assignation Done");
}
