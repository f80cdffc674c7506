#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The gentle answer to a finger that leaves the road: a soft sound and the whole road glowing
// warmly for a moment, so the child sees where the finger can go. A finger sliding over the
// grass crosses many tiles; the answer comes at most once every `cooldown` seconds.
class MazeRoadGlow : public Component {
public:
    AudioClipPtr sound;
    Color glow = Color::Hex(0xFFE9A8);
    float duration = 0.5f;
    float cooldown = 0.8f;

    // Bound to the maze's OnOffRoad.
    void Glow();
    int Glows() const { return _glows; }

    static void Reflect(ClassBuilder<MazeRoadGlow>& t);

private:
    double _last = -1e9;
    int _glows = 0;
};
