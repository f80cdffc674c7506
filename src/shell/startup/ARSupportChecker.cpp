#include "shell/startup/ARSupportChecker.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/media/CameraLibrary.h"

namespace {
bool AnyVideoDevice() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev", ec))
        if (e.path().filename().string().rfind("video", 0) == 0) return true;
    return false;
}

// Some drivers take seconds to open or never return, so the open runs on its own thread and
// the answer is no when it is late; the thread is left to finish (or not) on its own.
bool CameraOpens() {
    auto result = std::make_shared<std::promise<bool>>();
    std::future<bool> opened = result->get_future();
    std::thread([result] {
        CameraLibrary::Device* camera = CameraLibrary::Open(0);
        result->set_value(camera != nullptr);
        CameraLibrary::Close(camera);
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
