#include "shell/startup/ARSupportChecker.h"

#include "platform/app/Application.h"
#include "platform/media/CameraFeed.h"

bool ARSupportChecker::IsSupported() {
    return AndroidARSupportChecker::IsSupported();
}

const char* AndroidARSupportChecker::FaceModelPath() {
    return "/usr/share/opencv4/haarcascades/haarcascade_frontalface_default.xml";
}

bool AndroidARSupportChecker::IsSupported() {
    // The camera service answers from the device nodes and the model file without starting a
    // stream, so the camera light never flashes at the splash; --camera makes it yes anywhere.
    // A headless run never opens the real webcam.
    if (Application::IsHeadless() && CameraFeed::SourceOverride().empty()) return false;
    return CameraFeed::HasCamera();
}
