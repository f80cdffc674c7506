/*
 * Shows the pictures of a video as their times come due. Play only sets flags; the next Update
 * opens the file and starts its sound, and later ones add the frame's time to _time and let
 * Present decode up to it. Present keeps one picture ahead in _next until it is due, and Show
 * copies due ones into the texture. When the decoder has ended and _time reaches _endTime, Update
 * either finishes or rewinds for another round. Failures go through Fail, which stops playback
 * before telling listeners.
 */
#include "platform/media/VideoPlayer.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/media/VideoSoundTrack.h"
#include "platform/render/Texture.h"
#include "platform/system/Files.h"

void VideoPlayer::Reflect(ClassBuilder<VideoPlayer>& t) {
    t.Field("url", &VideoPlayer::url)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("loopPointReached", &VideoPlayer::loopPointReached)
        .Field("errorReceived", &VideoPlayer::errorReceived)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

VideoPlayer::VideoPlayer(const VideoPlayer& o)
    : Component(o),
      url(o.url),
      playOnAwake(o.playOnAwake),
      isLooping(o.isLooping),
      loopPointReached(o.loopPointReached),
      errorReceived(o.errorReceived) {}

double VideoPlayer::Length() const {
    // The measured end is preferred to the file's own claim, and still answers after the decoder
    // is closed.
    if (_ended) return _endTime;
    return _decoder.IsOpen() ? _decoder.Duration() : 0.0;
}

void VideoPlayer::Play() {
    // During playback this only lifts a pause; the file is not reopened.
    if (_playing) {
        _paused = false;
        return;
    }
    _playing = true;
    _paused = false;
    _opened = false;
    _time = 0;
}

void VideoPlayer::Pause() {
    if (_playing) _paused = true;
}

void VideoPlayer::Stop() {
    StopSound();
    _playing = _paused = _opened = false;
    _decoder.Close();
    _hasNext = _ended = false;
    _time = 0;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Fail(const std::string& why) {
    LogSink::Error("video '" + url + "' on '" + Name() + "': " + why);
    // Stops before raising the event, so a Play called by a listener is not undone.
    Stop();
    errorReceived.Invoke(why);
}

bool VideoPlayer::OpenFile() {
    auto path = Files::SafeJoin(Paths::ContentDir(), url);
    if (!path) return Fail("not a path inside the content folder"), false;
    if (!Files::Exists(*path)) return Fail("no such file in the content folder"), false;
    std::string error;
    if (!_decoder.Open(*path, error)) return Fail(error), false;
    StartSound(*path);
    _opened = _fresh = true;
    _hasNext = _ended = false;
    return true;
}

void VideoPlayer::StartSound(const std::string& path) {
    // The path is noted before decoding, so a silent or undecodable file is not decoded again on
    // each loop.
    if (_soundOf != path) {
        _soundOf = path;
        std::string error;
        // The clip is named after the file: "video/splash.mp4" gives "splash.mp4". Without a
        // slash, npos + 1 wraps to 0 and the whole url is used.
        _sound = VideoSoundTrack::Decode(path, url.substr(url.find_last_of('/') + 1), error);
        // The pictures still play; only the sound is missing.
        if (!error.empty())
            LogSink::Warning("video '" + url + "' on '" + Name() + "': no sound (" + error + ")");
    }
    if (!_sound) return;
    auto* source = GetComponent<AudioSource>();
    if (!source) source = Owner()->AddComponent<AudioSource>();
    source->SetClip(_sound);
    source->Play();
}

void VideoPlayer::StopSound() {
    if (!_sound) return;
    if (auto* source = GetComponent<AudioSource>(); source && source->IsActiveAndEnabled()) source->Stop();
}

const Image& VideoPlayer::CurrentFrame() const {
    static const Image none;
    return _texture ? *_texture->Pixels() : none;
}

void VideoPlayer::Show(const Image& picture) {
    ++_frameVersion;
    // A change of size makes a new Texture object, so code holding the old pointer keeps the old
    // picture and must ask GetTexture again.
    if (!_texture || _texture->Width() != picture.width || _texture->Height() != picture.height)
        _texture = Texture::FromImage(picture, "video " + url);
    else
        _texture->Update(picture);
}

// With pictures 0.04 s apart and _time at 0.10, this shows those at 0.00, 0.04 and 0.08 and keeps
// the one at 0.12 in _next for a later call.
bool VideoPlayer::Present() {
    for (;;) {
        if (_hasNext) {
            // The first picture shows at once, whatever time it is stamped with.
            if (_nextTime > _time + 1e-9 && !_fresh) return true;
            Show(_next);
            _hasNext = _fresh = false;
            // The last picture also gets its full time on screen: stamped 1.96 with 0.04 s per
            // picture, it ends the video at 2.00.
            _endTime = std::max(_endTime, _nextTime + _decoder.FrameDuration());
        }
        if (_ended) return true;
        std::string error;
        switch (_decoder.Next(_next, _nextTime, error)) {
            case VideoDecoder::Result::Frame:
                _hasNext = true;
                break;
            case VideoDecoder::Result::End:
                if (_endTime <= 0) return Fail("no picture could be decoded"), false;
                _ended = true;
                return true;
            case VideoDecoder::Result::Error:
                return Fail(error), false;
        }
    }
}

void VideoPlayer::Update() {
    if (!_playing || _paused) return;
    if (!_opened) {
        if (!OpenFile()) return;
        _time = 0;
        _endTime = 0;
    } else {
        _time += ::Time::UnscaledDeltaTime();
    }
    if (!Present()) return;
    while (_ended && _time + 1e-9 >= _endTime) {
        if (!isLooping) {
            // State is settled before the event is raised, so a listener may call Play to start
            // again.
            _playing = false;
            _decoder.Close();
            _time = _endTime;
            loopPointReached.Invoke();
            return;
        }
        // The time past the end carries into the next round: 2.03 against an end of 2.00 starts it
        // at 0.03.
        const double over = _time - _endTime;
        std::string error;
        if (!_decoder.Rewind(error)) return Fail(error);
        StartSound(_soundOf);
        _ended = _hasNext = false;
        _fresh = true;
        _time = std::min(over, _endTime);  // a very long frame does not skip whole rounds
        _endTime = 0;
        loopPointReached.Invoke();
        // The listener may have stopped or paused the video, so the flags are read again before
        // decoding.
        if (!_playing || _paused || !Present()) return;
    }
}
