#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/media/CameraBackend.h"

// One picture from the camera with the faces found in it. `picture` is RGBA, row 0 at the bottom,
// as every Image; `number` grows by one per picture the worker produced.
struct CameraFrame {
    Image picture;
    std::vector<FaceBox> faces;
    uint64_t number = 0;
};

// The webcam, or a file that stands in for it: capture and face detection run on a worker
// thread, and the newest result waits in one mailbox until the main thread takes it. The device
// is held only between Open and Close, so the camera light is on only while a screen shows the
// feed. Pictures are never logged, stored or sent anywhere from here.
//
// The capture library lives in the camera plugin (CameraBackend.h), opened on the first Open or
// detector: a program that never shows the camera never loads it, and one without the plugin has
// no camera.
class CameraFeed {
public:
    struct Options {
        // Empty: capture device number `device` (0 the first, 1 the second: metadata-only nodes
        // do not count). Otherwise a video file, or a folder of PNG/JPEG pictures,
        // played in a loop at `framesPerSecond` as if it were the webcam.
        std::string source;
        int device = 0;
        bool detectFaces = true;
        double framesPerSecond = 30;
        // A file source plays by the caller's clock (TakeFrameAt) instead of the wall clock: a
        // headless run then sees the same picture in the same frame however fast it runs.
        bool followClock = false;
    };

    CameraFeed();
    ~CameraFeed();  // closes
    CameraFeed(const CameraFeed&) = delete;
    CameraFeed& operator=(const CameraFeed&) = delete;

    // False (with a log line naming the source) when nothing opens: no device, no permission
    // (the device node is not ours to read), or an unreadable file. Faces are simply never found
    // when the detector's model is missing; the feed still runs.
    bool Open(const Options& options);
    void Close();  // stops the worker and releases the device; safe to call twice
    bool IsOpen() const;
    // The webcam is opened on the worker (some drivers hang): true once that open has failed.
    bool Failed() const;

    // The newest result since the last call, if any; older ones were dropped unseen.
    bool TakeLatest(CameraFrame& out);
    // For clock-following files: the result for the picture due at `seconds` since Open, waiting
    // for the worker up to `timeoutSeconds`; false when nothing new is due yet.
    bool TakeFrameAt(double seconds, CameraFrame& out, double timeoutSeconds = 1.0);

    // Cheap, for start-up checks: whether the camera plugin is there, a capture device node exists
    // that we may open and the face model is installed. Opens no stream (the camera light stays
    // off) and loads no plugin.
    static bool HasCamera();
    // How many capture devices there are (for the world-facing camera: a second one).
    static int DeviceCount();
    // The webcam's stand-in for this run (set from --camera); empty for the real device.
    static void SetSourceOverride(std::string source);
    static const std::string& SourceOverride();

private:
    struct Worker;
    std::shared_ptr<Worker> _worker;
};

// The face detector the feed runs, on its own for benchmarks and checks: cascade models from the
// system's OpenCV data (frontal faces, eyes for the roll). Not thread-safe; one per thread.
class FaceDetector {
public:
    FaceDetector();
    ~FaceDetector();
    FaceDetector(const FaceDetector&) = delete;
    FaceDetector& operator=(const FaceDetector&) = delete;

    bool Loaded() const;  // false when the model files are missing (logged once on creation)
    // Faces in an RGBA picture (row 0 at the bottom), biggest first, in top-left pixel space.
    std::vector<FaceBox> Detect(const Image& picture);

    static std::string ModelFolder();

private:
    struct Models;
    std::unique_ptr<Models> _models;
};
