/*
 * Stores the main camera's position in Awake and writes it back in OnDestroy, unless Awake found
 * no camera.
 */
#include "minigames/driving/CameraRestorer.h"

#include "platform/render/Camera.h"

void CameraRestorer::Awake() {
    if (Camera* cam = Camera::Main()) {
        _home = cam->GetTransform()->Position();
        _known = true;
    }
}

void CameraRestorer::OnDestroy() {
    if (!_known) return;
    if (Camera* cam = Camera::Main()) cam->GetTransform()->SetPosition(_home);
}
