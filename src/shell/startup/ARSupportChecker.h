#pragma once

#include <functional>

// Whether this device can run the AR face filter.
class ARSupportChecker {
public:
    // Blocks until it knows (up to the camera's time-out): never on the main thread.
    static bool IsSupported();
    // Asks on a worker thread and answers on the main thread in a later frame, so the splash
    // never waits for a camera. A headless run answers no at once.
    static void CheckInBackground(std::function<void(bool supported)> onAnswer);
};

// The platform's side of the check. A phone asks its system whether the AR services package is
// installed; this desktop build has the same question answered by its own AR stack: a camera
// that opens and the face model (OpenCV's frontal-face cascade from opencv-data). A headless run
// never touches a camera and says no.
class AndroidARSupportChecker {
public:
    static bool IsSupported();
    // Where the face model is looked for.
    static const char* FaceModelPath();
    // How long opening the camera may take before the answer is no.
    static constexpr int CameraTimeoutMs = 1500;
};
