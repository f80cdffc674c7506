#pragma once
#include <string>
#include <vector>

#include "platform/core/Image.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// Reads the pictures of a video file one after the other, as RGBA images (row 0 at the bottom)
// with their presentation times. Sound tracks are ignored. Runs on the caller's thread.
class VideoDecoder {
public:
    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False with the reason in `error` (missing file, not a video, no decoder for it).
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return _format != nullptr; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    // What the file says, in seconds; 0 when it does not say.
    double Duration() const { return _duration; }
    // Seconds one picture stays up (from the stream's frame rate; 1/25 when it has none).
    double FrameDuration() const { return _frameDuration; }

    enum class Result { Frame, End, Error };
    // The next picture and its time in seconds from the start of the video.
    Result Next(Image& out, double& time, std::string& error);
    // Back to the first picture; false with the reason in `error`.
    bool Rewind(std::string& error);

private:
    bool Convert(Image& out, double& time);

    AVFormatContext* _format = nullptr;
    AVCodecContext* _codec = nullptr;
    AVFrame* _frame = nullptr;
    AVPacket* _packet = nullptr;
    SwsContext* _sws = nullptr;
    std::string _path;
    int _stream = -1;
    int _width = 0, _height = 0;
    double _duration = 0, _frameDuration = 0.04, _timeBase = 0;
    long long _startPts = 0;
    bool _draining = false;
    int _badPackets = 0;
};
