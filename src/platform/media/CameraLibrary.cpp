/*
 * Forwards camera calls to a plugin library reached through dlopen. Load finds the file, resolves
 * three C entry points and keeps the outcome; Available, Open, Read and Close go through it, so
 * whichever runs first pays for the loading. Camera handles travel as untyped pointers and reach
 * callers as Device pointers they cannot look into. Without the library, Open gives null and Read
 * gives false.
 */
#include "platform/media/CameraLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

#include "platform/core/Log.h"

namespace {
// The library's entry points (src/platform/media/opencv/OpenCvCamera.cpp).
using OpenFn = void* (*)(int);
using ReadFn = int (*)(void*, uint8_t*, size_t, int*, int*);
using CloseFn = void (*)(void*);

struct Api {
    OpenFn open = nullptr;
    ReadFn read = nullptr;
    CloseFn close = nullptr;
};

constexpr const char* kFile = "libtoyphone_opencv.so";

// Beside the program, or one folder up for the test and bench programs of a build tree.
std::string Candidate() {
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    // A bare name, without a slash, makes dlopen search the system's library folders.
    if (ec) return kFile;
    for (const auto& dir : {exe.parent_path(), exe.parent_path().parent_path()})
        if (std::filesystem::exists(dir / kFile, ec)) return (dir / kFile).string();
    // Found in neither folder: returning this path makes the warning name a full location.
    return (exe.parent_path() / kFile).string();
}

const Api* Load() {
    static Api api;
    static bool loaded = false;
    static std::once_flag once;
    // A failed load is remembered too and not tried again; threads arriving meanwhile wait for the
    // outcome.
    std::call_once(once, [] {
        const std::string path = Candidate();
        void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            LogSink::Warning("camera: cannot load " + path + " (" + (why ? why : "?") + "); no camera");
            return;
        }
        api.open = reinterpret_cast<OpenFn>(dlsym(lib, "toyphone_camera_open"));
        api.read = reinterpret_cast<ReadFn>(dlsym(lib, "toyphone_camera_read"));
        api.close = reinterpret_cast<CloseFn>(dlsym(lib, "toyphone_camera_close"));
        loaded = api.open && api.read && api.close;
        if (!loaded) LogSink::Warning("camera: " + path + " lacks its entry points; no camera");
    });
    return loaded ? &api : nullptr;
}
}  // namespace

bool CameraLibrary::Available() {
    return Load() != nullptr;
}

CameraLibrary::Device* CameraLibrary::Open(int index) {
    const Api* api = Load();
    return api ? static_cast<Device*>(api->open(index)) : nullptr;
}

bool CameraLibrary::Read(Device* device, uint8_t* rgba, size_t capacity, int& width, int& height) {
    const Api* api = Load();
    // Zeroed first, so a missing library or a null device still leaves a defined size.
    width = height = 0;
    return api && device && api->read(device, rgba, capacity, &width, &height) != 0;
}

void CameraLibrary::Close(Device* device) {
    const Api* api = Load();
    if (api && device) api->close(device);
}
