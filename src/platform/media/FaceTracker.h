#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/media/CameraFeed.h"

// Turns per-picture detections into one steady tracked face. The face's box is smoothed with an
// exponential filter so decorations do not jitter; a face missed for `lostAfter` seconds stops
// tracking (it keeps its place), and one missed for `forgetAfter` seconds is forgotten. A face
// found after that is a new face with a new id, so whoever decorates it starts from nothing.
class FaceTracker {
public:
    struct Face {
        uint64_t id = 0;
        float centreX = 0, centreY = 0;  // picture pixels, top-left origin
        float width = 0, height = 0;
        float roll = 0;  // degrees
        bool tracking = false;
    };

    double lostAfter = 0.3;
    double forgetAfter = 1.0;
    float smoothing = 0.5f;  // weight of the newest detection, 0..1

    // `now` in seconds, increasing. Returns true when the face changed (moved, was lost or
    // forgotten, or a new one appeared).
    bool Update(const std::vector<FaceBox>& detections, double now);
    // Time passes without a new picture (the camera stalled): only losing and forgetting.
    bool Tick(double now);

    const std::optional<Face>& Current() const { return _face; }
    void Reset();

private:
    std::optional<Face> _face;
    double _lastSeen = 0;
    uint64_t _nextId = 1;
};
