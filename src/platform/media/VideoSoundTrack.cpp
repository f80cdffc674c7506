/*
 * Decodes the first audio stream FFmpeg picks from a file into one 16-bit stereo clip. Decode
 * opens the file and sets up a codec and a resampler, then alternates between feeding packets and
 * collecting frames, with Convert appending each resampled frame to a growing buffer. At the end
 * of the input both the codec and the resampler are flushed, in that order, so the tail of the
 * sound is kept. FFmpeg's objects belong to one Decoding, which releases them on return.
 */
#include "platform/media/VideoSoundTrack.h"

#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
// A splash's jingle is seconds long; anything past this is not decoded.
constexpr int64_t kMaxFrames = int64_t(kRate) * 60;

std::string Why(int rc) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(rc, text, sizeof text);
    return text;
}

// Everything FFmpeg hands out, freed together whichever way the decode ends.
struct Decoding {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // These calls accept null, so an early return with some members not yet allocated is fine.
    ~Decoding() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        swr_free(&swr);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

// Resamples d.frame and appends it to out. When d.frame is null it fetches what the resampler has
// buffered instead.
bool Convert(Decoding& d, std::vector<int16_t>& out, std::string& error) {
    // An upper bound that counts buffered samples too; swr_convert reports how many were really
    // written.
    const int room = swr_get_out_samples(d.swr, d.frame ? d.frame->nb_samples : 0);
    if (room <= 0) return true;
    std::vector<int16_t> buffer(static_cast<size_t>(room) * kChannels);
    uint8_t* dst = reinterpret_cast<uint8_t*>(buffer.data());
    const int got = swr_convert(d.swr, &dst, room,
                                d.frame ? const_cast<const uint8_t**>(d.frame->extended_data) : nullptr,
                                d.frame ? d.frame->nb_samples : 0);
    if (got < 0) return error = "resampling failed: " + Why(got), false;
    // got counts samples per channel, so twice as many values are kept: 1024 at 48 kHz become
    // about 941, or 1882 values.
    out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<long>(got) * kChannels);
    return true;
}
}  // namespace

AudioClipPtr VideoSoundTrack::Decode(const std::string& path, const std::string& name, std::string& error) {
    // An empty error is how the caller tells a silent file from a failed one.
    error.clear();
    Decoding d;
    int rc = avformat_open_input(&d.format, path.c_str(), nullptr, nullptr);
    if (rc < 0) return error = "cannot open: " + Why(rc), nullptr;
    if ((rc = avformat_find_stream_info(d.format, nullptr)) < 0)
        return error = "unreadable: " + Why(rc), nullptr;
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0) return nullptr;  // a silent video
    if (!decoder) return error = "no decoder for its sound", nullptr;
    d.codec = avcodec_alloc_context3(decoder);
    if (!d.codec || avcodec_parameters_to_context(d.codec, d.format->streams[stream]->codecpar) < 0 ||
        (rc = avcodec_open2(d.codec, decoder, nullptr)) < 0)
        return error = "cannot decode its sound", nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&d.swr, &stereo, AV_SAMPLE_FMT_S16, kRate, &d.codec->ch_layout,
                            d.codec->sample_fmt, d.codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(d.swr) < 0)
        return error = "cannot convert its sound", nullptr;
    d.frame = av_frame_alloc();
    d.packet = av_packet_alloc();
    std::vector<int16_t> samples;
    bool draining = false;
    // Checked between packets, so the clip can pass the limit of 2646000 frames by what the last
    // packets held.
    while (static_cast<int64_t>(samples.size()) / kChannels < kMaxFrames) {
        if (!draining) {
            rc = av_read_frame(d.format, d.packet);
            if (rc < 0) {
                draining = true;
                avcodec_send_packet(d.codec, nullptr);
            } else {
                if (d.packet->stream_index == stream) avcodec_send_packet(d.codec, d.packet);
                av_packet_unref(d.packet);
            }
        }
        // Empties the codec before more input is sent. The loop leaves with EAGAIN when it needs
        // another packet and with AVERROR_EOF once it is drained.
        while ((rc = avcodec_receive_frame(d.codec, d.frame)) == 0) {
            if (!Convert(d, samples, error)) return nullptr;
            av_frame_unref(d.frame);
        }
        if (rc == AVERROR_EOF) break;
        if (rc != AVERROR(EAGAIN)) return error = "its sound breaks off: " + Why(rc), nullptr;
    }
    // Freeing also nulls d.frame, which is what turns the following Convert into a flush.
    av_frame_free(&d.frame);
    if (!Convert(d, samples, error)) return nullptr;  // what the resampler still holds
    if (samples.empty()) return nullptr;
    return std::make_shared<AudioClip>(name, std::move(samples), kChannels, kRate);
}
