#include "shell/startup/ARSupportChecker.h"

#include <thread>

#include "platform/app/Application.h"
#include "platform/core/MainThread.h"
#include "platform/media/CameraFeed.h"

bool ARSupportChecker::IsSupported() {
    return AndroidARSupportChecker::IsSupported();
}

void ARSupportChecker::CheckInBackground(std::function<void(bool)> onAnswer) {
    std::thread([onAnswer = std::move(onAnswer)]() mutable {
        bool supported = AndroidARSupportChecker::IsSupported();
        MainThread::Post([onAnswer = std::move(onAnswer), supported] {
            if (onAnswer) onAnswer(supported);
        });
    }).detach();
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
