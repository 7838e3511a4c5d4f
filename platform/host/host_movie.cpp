// Movie files over FFmpeg: a QuickTime-style .mov with one video track of
// JPEG frames on a media time scale of its own, each frame added with the
// duration the caller gives.
#include "platform/host/host.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <cstdio>

// Converts ARGB pictures to JPEG frames and writes them to a .mov file as they arrive.
// HOST_movie_create sets up encoder, converter and file; each HOST_movie_add_frame converts one
// picture, sends it to the encoder and lets drain write the resulting packets. Times are counted
// in units of 1 / time_scale second, and next_time is the running sum of the durations.
// HOST_movie_finish must come last: it flushes the encoder, completes the file and frees the
// movie.
struct HOST_movie {
    AVFormatContext* fmt;
    AVStream* st;
    AVCodecContext* enc;
    SwsContext* sws;
    AVFrame* frame;
    AVPacket* pkt;
    int w, h;
    int time_scale;
    int64_t next_time;  // media time of the next frame, in 1 / time_scale s
    int frames;
};

namespace {

// The spatial quality of the frames: JPEG quantiser scale 1 (best) ... 31.
constexpr int jpeg_qscale = 4;

// Also takes a half-built movie: the record starts zeroed and the FFmpeg free calls accept null
// members. The stream belongs to the format context and goes with it.
void movie_free(HOST_movie* m)
{
    if (!m) return;
    sws_freeContext(m->sws);
    av_frame_free(&m->frame);
    av_packet_free(&m->pkt);
    avcodec_free_context(&m->enc);
    if (m->fmt) {
        // Freeing the format context does not close the file, so that comes first.
        if (m->fmt->pb) avio_closep(&m->fmt->pb);
        avformat_free_context(m->fmt);
    }
    delete m;
}

// Hands the packets the encoder has ready to the file.
int drain(HOST_movie* m, int64_t duration)
{
    // One frame sent may yield no packet or several. EAGAIN means the encoder wants more input,
    // EOF that it is fully flushed; neither is an error here.
    for (;;) {
        int r = avcodec_receive_packet(m->enc, m->pkt);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return 0;
        if (r < 0) return r;
        m->pkt->stream_index = m->st->index;
        m->pkt->duration = duration;
        // Rescales the duration along with the time stamps, so the duration has to be set before.
        // The stream's time base is read here because writing the header may have changed it.
        av_packet_rescale_ts(m->pkt, AVRational{1, m->time_scale}, m->st->time_base);
        r = av_write_frame(m->fmt, m->pkt);
        // av_write_frame leaves the packet with its caller, so it is released here, also after a
        // failed write.
        av_packet_unref(m->pkt);
        if (r < 0) return r;
    }
}

}  // namespace

int HOST_movie_available()
{
    return avcodec_find_encoder(AV_CODEC_ID_MJPEG) != nullptr &&
           av_guess_format("mov", nullptr, nullptr) != nullptr;
}

// On failure returns a negative FFmpeg error, leaves *out null and frees what was built. The file
// is opened only after the encoder and converter are ready, so earlier failures leave an old file
// untouched.
int HOST_movie_create(const char* path, int w, int h, int time_scale, HOST_movie** out)
{
    *out = nullptr;
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec) return AVERROR_ENCODER_NOT_FOUND;

    // The braces zero the members, which movie_free relies on.
    HOST_movie* m = new HOST_movie{};
    m->w = w;
    m->h = h;
    m->time_scale = time_scale;
    int r = avformat_alloc_output_context2(&m->fmt, nullptr, "mov", path);
    if (r < 0 || !m->fmt) {
        movie_free(m);
        return r < 0 ? r : AVERROR_MUXER_NOT_FOUND;
    }
    m->st = avformat_new_stream(m->fmt, nullptr);
    m->enc = avcodec_alloc_context3(codec);
    m->frame = av_frame_alloc();
    m->pkt = av_packet_alloc();
    if (!m->st || !m->enc || !m->frame || !m->pkt) {
        movie_free(m);
        return AVERROR(ENOMEM);
    }

    m->enc->width = w;
    m->enc->height = h;
    m->enc->time_base = AVRational{1, time_scale};
    m->enc->pix_fmt = AV_PIX_FMT_YUVJ420P;
    m->enc->color_range = AVCOL_RANGE_JPEG;
    m->enc->flags |= AV_CODEC_FLAG_QSCALE;
    // The quantiser is given in lambda units: 118 * 4 = 472.
    m->enc->global_quality = FF_QP2LAMBDA * jpeg_qscale;
    // Large frames are compressed in slices on all processors.
    m->enc->thread_count = 0;
    // Frame threading would hold packets back, and drain would then give them a later frame's
    // duration.
    m->enc->thread_type = FF_THREAD_SLICE;
    if (m->fmt->oformat->flags & AVFMT_GLOBALHEADER) m->enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    r = avcodec_open2(m->enc, codec, nullptr);
    if (r < 0) {
        movie_free(m);
        return r;
    }
    // Copied after the open, when the encoder's parameters are final.
    r = avcodec_parameters_from_context(m->st->codecpar, m->enc);
    if (r < 0) {
        movie_free(m);
        return r;
    }
    m->st->time_base = AVRational{1, time_scale};

    m->frame->format = m->enc->pix_fmt;
    m->frame->width = w;
    m->frame->height = h;
    m->frame->color_range = AVCOL_RANGE_JPEG;
    r = av_frame_get_buffer(m->frame, 0);
    if (r < 0) {
        movie_free(m);
        return r;
    }
    m->sws = sws_getContext(w, h, AV_PIX_FMT_ARGB, w, h, AV_PIX_FMT_YUVJ420P, SWS_BILINEAR, nullptr,
                            nullptr, nullptr);
    if (!m->sws) {
        movie_free(m);
        return AVERROR(EINVAL);
    }

    // An old file of the name is replaced.
    r = avio_open(&m->fmt->pb, path, AVIO_FLAG_WRITE);
    if (r < 0) {
        movie_free(m);
        return r;
    }
    // The track keeps the caller's time scale instead of a finer one the
    // writer would choose.
    AVDictionary* opts = nullptr;
    char scale[16];
    std::snprintf(scale, sizeof scale, "%d", time_scale);
    av_dict_set(&opts, "video_track_timescale", scale, 0);
    // Takes the options it knows out of the dictionary; what remains is freed below.
    r = avformat_write_header(m->fmt, &opts);
    av_dict_free(&opts);
    if (r < 0) {
        movie_free(m);
        return r;
    }
    *out = m;
    return 0;
}

// argb holds h rows, row_bytes apart, of four-byte pixels in the order A, R, G, B. Durations of 20
// and then 30 put the frames at 0 and 20 and leave next_time at 50.
int HOST_movie_add_frame(HOST_movie* m, const unsigned char* argb, int row_bytes, int duration)
{
    if (!m) return AVERROR(EINVAL);
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
    // buffer of its own before it is overwritten.
    int r = av_frame_make_writable(m->frame);
    if (r < 0) return r;
    const uint8_t* src[4] = {argb, nullptr, nullptr, nullptr};
    const int src_stride[4] = {row_bytes, 0, 0, 0};
    sws_scale(m->sws, src, src_stride, 0, m->h, m->frame->data, m->frame->linesize);
    m->frame->pts = m->next_time;
    // With a fixed quantiser the encoder takes the quality from each frame.
    m->frame->quality = m->enc->global_quality;
    r = avcodec_send_frame(m->enc, m->frame);
    if (r < 0) return r;
    r = drain(m, duration);
    if (r < 0) return r;
    // Time and count advance only once the frame's packets are written.
    m->next_time += duration;
    m->frames++;
    return 0;
}

int HOST_movie_frames(const HOST_movie* m) { return m ? m->frames : 0; }

// Each step runs even if an earlier one failed, and the first error is returned. The movie is
// freed in either case, so m must not be used afterwards.
int HOST_movie_finish(HOST_movie* m)
{
    if (!m) return AVERROR(EINVAL);
    // A null frame tells the encoder that no more input follows.
    int r = avcodec_send_frame(m->enc, nullptr);
    if (r >= 0) r = drain(m, 0);
    const int t = av_write_trailer(m->fmt);
    if (r >= 0) r = t;
    // Sets pb to null, so movie_free does not close the file twice.
    const int c = avio_closep(&m->fmt->pb);
    if (r >= 0) r = c;
    movie_free(m);
    return r < 0 ? r : 0;
}
