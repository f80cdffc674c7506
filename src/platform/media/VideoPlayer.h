#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "platform/audio/AudioClip.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Image.h"
#include "platform/media/VideoDecoder.h"

class Texture;

// Plays a video file of the content folder into a picture, on the frame clock: each Update moves
// the play time on by the frame's unscaled time and decodes up to the picture due at that time,
// on the main thread, so headless runs show the same picture in the same frame every time.
//
// Play opens the file in the next Update, where a missing or broken file raises errorReceived
// (and stops), so listeners added after Play still hear it and nothing waits on a video that
// will never end. loopPointReached is raised when the last picture's time is over: once at the
// end, or every time round when looping.
class VideoPlayer : public Component {
public:
    std::string url;  // under the content folder, e.g. "video/splash.mp4"
    bool playOnAwake = true;
    bool isLooping = false;
    Event<> loopPointReached;
    Event<std::string> errorReceived;

    void Play();  // from the start, or on from where Pause held it
    void Pause();
    void Stop();  // back to the start; the last picture stays
    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _playing && _paused; }
    double Time() const { return _time; }
    // Seconds; 0 until the file has been opened.
    double Length() const;

    // The picture now due (RGBA, row 0 at the bottom) and a number that changes with it.
    const Image& CurrentFrame() const;
    uint32_t FrameVersion() const { return _frameVersion; }
    // The same picture as a texture for sprites and UI images; null before the first picture.
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    int Width() const { return _decoder.Width(); }
    int Height() const { return _decoder.Height(); }

    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);  // the settings; a copy starts unopened

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(ClassBuilder<VideoPlayer>& t);

private:
    bool OpenFile();
    // The file's sound, from its first picture on, through an AudioSource on this object.
    void StartSound(const std::string& path);
    void StopSound();
    void Fail(const std::string& why);
    // Decodes up to the picture due at _time; false after a failure.
    bool Present();
    void Show(const Image& picture);

    VideoDecoder _decoder;
    AudioClipPtr _sound;
    std::string _soundOf;  // the file _sound was decoded from
    Image _next;
    std::shared_ptr<Texture> _texture;
    double _nextTime = 0;
    bool _hasNext = false;
    bool _fresh = false;  // nothing shown since the file was opened or rewound
    bool _ended = false;  // the decoder has given its last picture
    double _endTime = 0;
    double _time = 0;
    bool _playing = false, _paused = false, _opened = false;
    uint32_t _frameVersion = 0;
};
