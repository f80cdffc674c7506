#pragma once
#include <functional>
#include <string>
#include <vector>

// One Play or PlayOneShot as it was asked for.
struct AudioPlay {
    std::string clip;    // the clip's name
    std::string source;  // the name of the source's object
    float volume = 1;    // the source's volume, times the one-shot's scale
    float pitch = 1;
    bool mute = false;
    bool oneShot = false;
    bool loop = false;
    double time = 0;  // game time of the request
};

// Hears every sound request while it lives (tests: "the click was played at volume 0";
// --trace-audio logs them).
class AudioRecorder {
public:
    AudioRecorder();
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    const std::vector<AudioPlay>& Plays() const { return _plays; }
    int Count(const std::string& clip) const;
    bool Played(const std::string& clip) const { return Count(clip) > 0; }
    // The most recent request for `clip`, or null.
    const AudioPlay* Last(const std::string& clip) const;
    void Clear() { _plays.clear(); }
    // Called for every request as it happens (after it is kept).
    std::function<void(const AudioPlay&)> onPlay;

    // AudioSource reports here.
    static void Notify(const AudioPlay& play);

private:
    std::vector<AudioPlay> _plays;
};
