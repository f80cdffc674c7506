/*
 * Advances the game clock once per frame; a fixed step swaps DeltaTime for the fixed value until
 * EndFixedStep puts the frame's own value back.
 */
#include "platform/core/Time.h"

void Time::BeginFrame(float unscaledDt) {
    _unscaledDeltaTime = unscaledDt;
    _unscaledTime += unscaledDt;
    // At a time scale of 0.5, a 0.02 s frame adds 0.01 s.
    _frameDeltaTime = unscaledDt * _timeScale;
    _deltaTime = _frameDeltaTime;
    _time += _frameDeltaTime;
    ++_frameCount;
}

void Time::BeginFixedStep() {
    _inFixedStep = true;
    _deltaTime = _fixedDeltaTime;
    _fixedTime += _fixedDeltaTime;
}

void Time::EndFixedStep() {
    _inFixedStep = false;
    _deltaTime = _frameDeltaTime;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = _frameDeltaTime = 0;
    _time = _unscaledTime = _fixedTime = 0;
    _timeScale = 1;
    _fixedDeltaTime = 0.02f;
    _frameCount = 0;
    _inFixedStep = false;
    _targetFrameRate = -1;
}
