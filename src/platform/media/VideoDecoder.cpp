/*
 * Turns a video file into a sequence of RGBA images through FFmpeg. Open finds the video stream,
 * starts its decoder and works out the timing values; each Next then pulls packets from the file
 * until the decoder yields a picture, which Convert scales, flips and stamps with a time. At the
 * end of the file the decoder is drained for the pictures it still holds. Rewind seeks back, or
 * opens the file again if seeking fails, so the same object can be read many times.
 */
#include "platform/media/VideoDecoder.h"

#include <cstring>

#include "platform/core/Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {
std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Beyond this many undecodable packets in a row the file is taken as broken.
constexpr int MaxBadPackets = 64;
// Pictures larger than this are refused rather than allocated.
constexpr int MaxSide = 8192;
}  // namespace

VideoDecoder::~VideoDecoder() {
    Close();
}

// The FFmpeg calls accept null, so this works on a half-opened or already closed decoder.
// sws_freeContext takes its pointer by value, hence the null set by hand. Size, duration and path
// keep their last values.
void VideoDecoder::Close() {
    sws_freeContext(_sws);
    _sws = nullptr;
    av_packet_free(&_packet);
    av_frame_free(&_frame);
    avcodec_free_context(&_codec);
    avformat_close_input(&_format);
    _stream = -1;
    _draining = false;
    _badPackets = 0;
}

bool VideoDecoder::Open(const std::string& path, std::string& error) {
    // Our own log lines say what went wrong and where; FFmpeg's would repeat it on the console.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    Close();
    _path = path;
    int rc = avformat_open_input(&_format, path.c_str(), nullptr, nullptr);
    // A failed avformat_open_input leaves _format null, so there is nothing to close.
    if (rc < 0) return error = "cannot open (" + AvError(rc) + ")", false;
    if ((rc = avformat_find_stream_info(_format, nullptr)) < 0) {
        Close();
        return error = "cannot read the streams (" + AvError(rc) + ")", false;
    }
    const AVCodec* decoder = nullptr;
    _stream = av_find_best_stream(_format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (_stream < 0 || !decoder) {
        Close();
        return error = _stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video" : "no video stream",
               false;
    }
    AVStream* st = _format->streams[_stream];
    _codec = avcodec_alloc_context3(decoder);
    if (!_codec || avcodec_parameters_to_context(_codec, st->codecpar) < 0 ||
        avcodec_open2(_codec, decoder, nullptr) < 0) {
        Close();
        return error = "cannot start the video decoder", false;
    }
    _width = _codec->width;
    _height = _codec->height;
    if (_width <= 0 || _height <= 0 || _width > MaxSide || _height > MaxSide) {
        Close();
        return error = "unusable picture size " + std::to_string(_width) + "x" + std::to_string(_height),
               false;
    }
    _timeBase = av_q2d(st->time_base);
    // Streams may begin at a timestamp other than zero; Convert subtracts this so that times count
    // from the start.
    _startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    // The duration is the inverse of the rate: 25/1 gives 0.04 s, 30000/1001 about 0.0334 s.
    _frameDuration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.04;
    // The stream's own length counts in its time base, the container's in units of 1/AV_TIME_BASE
    // second, where 5000000 means 5 s.
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        _duration = st->duration * _timeBase;
    else if (_format->duration > 0)
        _duration = static_cast<double>(_format->duration) / AV_TIME_BASE;
    else
        _duration = 0;
    _frame = av_frame_alloc();
    _packet = av_packet_alloc();
    if (!_frame || !_packet) {
        Close();
        return error = "out of memory", false;
    }
    return true;
}

bool VideoDecoder::Convert(Image& out, double& time) {
    const auto fmt = static_cast<AVPixelFormat>(_frame->format);
    // Reuses the converter while the input's size and format hold and replaces it when they
    // change. The output keeps the size found by Open, so a picture that changes size mid-file is
    // scaled to it.
    _sws = sws_getCachedContext(_sws, _frame->width, _frame->height, fmt, _width, _height, AV_PIX_FMT_RGBA,
                                SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!_sws) return false;
    if (out.width != _width || out.height != _height) out = Image(_width, _height);
    // Files store the top row first, images the bottom row: the converter writes upwards from the
    // image's top row.
    uint8_t* dst[4] = {out.At(0, _height - 1), nullptr, nullptr, nullptr};
    // The negative stride makes each row start before the previous one: 2560 bytes earlier for a
    // width of 640.
    int dstStride[4] = {-_width * 4, 0, 0, 0};
    sws_scale(_sws, _frame->data, _frame->linesize, 0, _frame->height, dst, dstStride);
    long long pts =
        _frame->best_effort_timestamp != AV_NOPTS_VALUE ? _frame->best_effort_timestamp : _frame->pts;
    // With a time base of 1/90000 and a start of 9000, a pts of 12600 gives 3600 / 90000 = 0.04 s.
    time = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - _startPts) * _timeBase : 0.0;
    return true;
}

VideoDecoder::Result VideoDecoder::Next(Image& out, double& time, std::string& error) {
    if (!IsOpen()) return error = "not open", Result::Error;
    // Asks the decoder for a picture first and feeds it only when it answers EAGAIN, since one
    // packet may yield no picture or several.
    for (;;) {
        int rc = avcodec_receive_frame(_codec, _frame);
        if (rc == 0) {
            bool ok = Convert(out, time);
            av_frame_unref(_frame);
            if (!ok) return error = "cannot convert its pictures to RGBA", Result::Error;
            _badPackets = 0;
            return Result::Frame;
        }
        if (rc == AVERROR_EOF) return Result::End;
        if (rc != AVERROR(EAGAIN)) return error = "cannot decode (" + AvError(rc) + ")", Result::Error;
        if (_draining) return Result::End;

        rc = av_read_frame(_format, _packet);
        if (rc < 0) {
            // The end of the file (or a read error, which ends it just the same): the decoder
            // still holds the last pictures.
            _draining = true;
            // The null packet tells the decoder that no more input comes, so it hands out its held
            // pictures and then reports AVERROR_EOF.
            avcodec_send_packet(_codec, nullptr);
            continue;
        }
        if (_packet->stream_index == _stream) {
            rc = avcodec_send_packet(_codec, _packet);
            // Counts packets refused since the last good picture: 64 are passed over, the 65th
            // ends the decode.
            if (rc < 0 && rc != AVERROR(EAGAIN) && ++_badPackets > MaxBadPackets) {
                av_packet_unref(_packet);
                return error = "too many damaged pictures (" + AvError(rc) + ")", Result::Error;
            }
        }
        av_packet_unref(_packet);
    }
}

bool VideoDecoder::Rewind(std::string& error) {
    if (!IsOpen()) return error = "not open", false;
    if (av_seek_frame(_format, _stream, _startPts, AVSEEK_FLAG_BACKWARD) >= 0) {
        // Drops what was buffered before the seek and ends draining; without it a drained decoder
        // would go on answering end of file.
        avcodec_flush_buffers(_codec);
        _draining = false;
        return true;
    }
    // Some streams cannot seek; reading them again from the start always works.
    const std::string path = _path;
    // Open closes the old state first, so a failure here leaves the decoder closed.
    return Open(path, error);
}
