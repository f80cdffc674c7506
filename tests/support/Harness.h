#pragma once
#include <string>
#include <vector>

#include "platform/core/Log.h"

// The headless engine for tests: a clean world per test, a fixed frame time, and the log lines
// the program wrote. Later layers add touches, sounds, URL opens and analytics to it.
class Harness {
public:
    explicit Harness(float frameTime = 1.f / 60.f);
    ~Harness();
    Harness(const Harness&) = delete;

    // Loads the scene list of the built content and starts scene `index`.
    void Boot(int index = 0);
    // The framework's persistent object as the start-up scene makes it (facade, handlers, panels,
    // curtains), with the first scene already revealed: for screens tested without a splash.
    void BootFramework();
    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of frame time have passed.
    void Advance(float seconds);
    // Steps until `done` holds, at most `maxSeconds`; returns whether it held.
    template <class F>
    bool RunUntil(F&& done, float maxSeconds = 30.f) {
        for (float t = 0; t <= maxSeconds; t += _frameTime) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    float FrameTime() const { return _frameTime; }

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Logs() const { return _logs; }
    bool Logged(const std::string& fragment) const;
    int CountLogged(const std::string& fragment) const;
    void ClearLogs() { _logs.clear(); }
    std::vector<std::string> Errors() const;

    static std::string ContentDir();
    static std::string SourceDir();
    // A fresh, empty folder for this test's data (removed with the harness).
    const std::string& DataDir();

private:
    float _frameTime;
    int _listener;
    std::vector<Line> _logs;
    std::string _dataDir;
};
