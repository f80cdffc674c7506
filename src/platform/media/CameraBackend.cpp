/*
 * Finds the camera plugin, opens it with dlopen and hands out the backend its entry point returns.
 * Get does this once and keeps the answer, even a null one, so a failed load is not retried;
 * Present only checks that the file exists. Any successful Load, through Get or direct, sets the
 * flag that Loaded reads.
 */
#include "platform/media/CameraBackend.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kPluginFile = "libtoyphone_camera.so";
std::atomic<bool> gLoaded{false};

std::string FindPlugin() {
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) return kPluginFile;
    for (const fs::path& dir : {exe.parent_path(), exe.parent_path().parent_path()})
        if (fs::exists(dir / kPluginFile, ec)) return (dir / kPluginFile).string();
    // Neither folder has the file; the path beside the program is still returned, so the warning
    // in Load can name it.
    return (exe.parent_path() / kPluginFile).string();
}

}  // namespace

CameraBackend* CameraBackend::Load(const std::string& path) {
    // RTLD_NOW resolves the plugin's functions here, so a missing symbol fails the load instead of
    // stopping the program at a later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        LogSink::Warning("Camera: no camera plugin at " + path + " (" + (why ? why : "not found") +
                         "); there is no camera in this run");
        return nullptr;
    }
    // Kept open for the rest of the run: its code backs every capture and model handed out.
    auto entry = reinterpret_cast<CameraBackend* (*)()>(dlsym(handle, "ToyPhoneCameraBackend"));
    CameraBackend* backend = entry ? entry() : nullptr;
    if (!backend) {
        LogSink::Warning("Camera: " + path + " is not a camera plugin; there is no camera in this run");
        dlclose(handle);
        return nullptr;
    }
    gLoaded = true;
    return backend;
}

std::string CameraBackend::PluginPath() {
    static const std::string path = FindPlugin();
    return path;
}

bool CameraBackend::Present() {
    std::error_code ec;
    return fs::exists(PluginPath(), ec);
}

CameraBackend* CameraBackend::Get() {
    static CameraBackend* const backend = Load(PluginPath());
    return backend;
}

bool CameraBackend::Loaded() {
    return gLoaded;
}
