#pragma once
#include <cstdint>

// Game clock. The frame loop is its only writer; everything else reads.
class Time {
public:
    static float DeltaTime() { return _deltaTime; }
    static double TimeD() { return _time; }
    static float Now() { return static_cast<float>(_time); }  // seconds of game time
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static float UnscaledTime() { return static_cast<float>(_unscaledTime); }
    static double UnscaledTimeD() { return _unscaledTime; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float s) { _timeScale = s < 0 ? 0 : s; }
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { _fixedDeltaTime = dt > 0 ? dt : _fixedDeltaTime; }
    static double FixedTime() { return _fixedTime; }
    static uint64_t FrameCount() { return _frameCount; }
    // True while FixedUpdate and the physics step run, where DeltaTime is the fixed step.
    static bool InFixedStep() { return _inFixedStep; }
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Frame loop side.
    static void BeginFrame(float unscaledDt);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();

private:
    static inline float _deltaTime = 0, _unscaledDeltaTime = 0, _frameDeltaTime = 0;
    static inline double _time = 0, _unscaledTime = 0, _fixedTime = 0;
    static inline float _timeScale = 1, _fixedDeltaTime = 0.02f;
    static inline uint64_t _frameCount = 0;
    static inline bool _inFixedStep = false;
    static inline int _targetFrameRate = -1;
};
