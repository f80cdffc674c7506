/*
 * Compares the main camera's aspect with a limit once, in Awake. At the default 1.5 a 4:3 view
 * (1.33) hides the object and 16:9 (1.78) keeps it; with no camera it stays.
 */
#include "shell/blocks/DisableByScreenAspectRatio.h"

#include "platform/render/Camera.h"

void DisableByScreenAspectRatio::Reflect(ClassBuilder<DisableByScreenAspectRatio>& t) {
    t.Field("minScreenRatioToDisable", &DisableByScreenAspectRatio::minScreenRatioToDisable);
}

void DisableByScreenAspectRatio::Awake() {
    Camera* cam = Camera::Main();
    if (cam && cam->Aspect() <= minScreenRatioToDisable) Owner()->SetActive(false);
}
