#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The camera's heavy half lives in a plugin (libtoyphone_camera.so, built beside the program):
// capture, picture files and face detection through OpenCV, whose libraries would otherwise be
// loaded and relocated at every start. The plugin is opened on the first use of the camera; a
// program without it simply has no camera. Only standard types cross this line, and nothing the
// plugin does throws through it.

// A face the detector found in one camera picture, in that picture's pixels (top-left origin,
// before any mirroring). `roll` is the in-plane tilt in degrees from the eyes, 0 when they were
// not found.
struct FaceBox {
    float x = 0, y = 0, width = 0, height = 0;
    float roll = 0;
};

// RGBA, row 0 at the bottom, as Image holds it (so the buffer can be swapped into one).
struct CameraPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class CameraCapture {
public:
    virtual ~CameraCapture() = default;
    virtual bool Read(CameraPicture& out) = 0;   // the next picture; false when none came
    virtual void Rewind() = 0;                   // a file: back to its first picture
    virtual double FramesPerSecond() const = 0;  // 0 when the source does not say
};

class FaceModel {
public:
    virtual ~FaceModel() = default;
    // Faces in an RGBA picture (row 0 at the bottom), biggest first, in top-left pixel space.
    virtual std::vector<FaceBox> Detect(const uint8_t* rgba, int width, int height) = 0;
};

class CameraBackend {
public:
    virtual ~CameraBackend() = default;
    // Null, with `error` saying why, when nothing opens.
    virtual std::unique_ptr<CameraCapture> OpenFile(const std::string& path, std::string& error) = 0;
    virtual std::unique_ptr<CameraCapture> OpenDevice(int node, int width, int height,
                                                      std::string& error) = 0;
    virtual bool ReadPicture(const std::string& path, CameraPicture& out) = 0;
    // Null when the face cascade does not load; the eyes' cascade is optional.
    virtual std::unique_ptr<FaceModel> LoadFaceModel(const std::string& faces, const std::string& eyes) = 0;

    // The plugin, opened on the first call from any thread (null, logged once, when it is
    // missing or broken). Looked for beside the program, then one folder up, where the test
    // and benchmark programs find the one the build put beside the game.
    static CameraBackend* Get();
    // Whether the plugin file is there, without opening it (start-up checks stay light).
    static bool Present();
    static std::string PluginPath();
    static bool Loaded();  // whether a plugin has been opened in this process
    // Opens the plugin at `path` (Get does it once, for the one beside the program); null, with
    // one log line naming the file and why, when it cannot be opened or is no camera plugin.
    static CameraBackend* Load(const std::string& path);
};

// The plugin's one entry point.
extern "C" CameraBackend* ToyPhoneCameraBackend();
