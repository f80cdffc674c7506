#include "shell/startup/ARSupportChecker.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <opencv2/videoio.hpp>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace {
bool AnyVideoDevice() {
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("video", 0) == 0) return true;
    return false;
}

// Some drivers take seconds to open or never return, so the open runs on its own thread and
// the answer is no when it is late; the thread is left to finish (or not) on its own.
bool CameraOpens() {
    auto result = std::make_shared<std::promise<bool>>();
    std::future<bool> opened = result->get_future();
    std::thread([result] {
        cv::VideoCapture capture(0, cv::CAP_V4L2);
        result->set_value(capture.isOpened());
    }).detach();
    if (opened.wait_for(std::chrono::milliseconds(AndroidARSupportChecker::CameraTimeoutMs)) !=
        std::future_status::ready) {
        LogSink::Info("AR check: the camera did not open in time");
        return false;
    }
    return opened.get();
}
}  // namespace

bool ARSupportChecker::IsSupported() {
    return AndroidARSupportChecker::IsSupported();
}

void ARSupportChecker::CheckInBackground(std::function<void(bool)> onAnswer) {
    if (Application::IsHeadless()) {
        if (onAnswer) onAnswer(false);
        return;
    }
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
    if (Application::IsHeadless()) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FaceModelPath(), ec)) return false;
    if (!AnyVideoDevice()) return false;
    return CameraOpens();
}
