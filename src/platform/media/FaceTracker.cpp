/*
 * Follows the first detection of each picture as one face: Update starts or smooths it and stamps
 * _lastSeen, and Tick, which also handles empty pictures, ages it against that stamp.
 */
#include "platform/media/FaceTracker.h"

#include <algorithm>
#include <cmath>

bool FaceTracker::Update(const std::vector<FaceBox>& detections, double now) {
    if (detections.empty()) return Tick(now);
    const FaceBox& d = detections.front();  // the detector gives the biggest first
    const float cx = d.x + d.width * 0.5f, cy = d.y + d.height * 0.5f;
    if (!_face) {
        _face = Face{_nextId++, cx, cy, d.width, d.height, d.roll, true};
    } else {
        const float a = std::clamp(smoothing, 0.0f, 1.0f);
        // With a = 0.5, an old 100 and a fresh 120 give 110.
        auto blend = [a](float old, float fresh) { return old + (fresh - old) * a; };
        _face->centreX = blend(_face->centreX, cx);
        _face->centreY = blend(_face->centreY, cy);
        _face->width = blend(_face->width, d.width);
        _face->height = blend(_face->height, d.height);
        _face->roll = blend(_face->roll, d.roll);
        _face->tracking = true;
    }
    _lastSeen = now;
    return true;
}

bool FaceTracker::Tick(double now) {
    if (!_face) return false;
    const double missed = now - _lastSeen;
    // Tested before losing, so a long gap forgets the face in one step.
    if (missed >= forgetAfter) {
        _face.reset();
        return true;
    }
    if (missed >= lostAfter && _face->tracking) {
        _face->tracking = false;
        return true;
    }
    return false;
}

void FaceTracker::Reset() {
    // _nextId is kept, so ids do not start over.
    _face.reset();
}
