// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/video/ffmpeg_video_sink.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "frontends/common/pending_output.h"

namespace quadrix {
namespace {

// The encoders' fixed settings. VP9 at constant quality: the text screen
// stays legible, and a still screen costs next to nothing.
constexpr const char* kVp9Quality = "31";
constexpr const char* kVp9Speed = "8";  // libvpx's cpu-used in its real-time mode: text stays sharp, four times as fast as "good"
constexpr int kOpusBitRate = 64000;
// Multiplied by the frame rate for VP9's gop_size: at 30 frames a second, a key frame at least
// every 300 frames.
constexpr int kKeyFrameSeconds = 10;
constexpr int kIoBufferSize = 1 << 16;

// The zeroed buffer is always a valid string, and av_strerror writes a general text for codes it
// does not know.
std::string Reason(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

std::string Failed(const char* what, int error) { return std::string("Video: ") + what + ": " + Reason(error); }

// The muxer writes into the pending output file, and goes back to fill in
// the index and the duration at the end.
int WritePacket(void* opaque, std::uint8_t* bytes, int size) {
  static_cast<PendingOutput*>(opaque)->Write(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
  return size;
}

// FFmpeg may add AVSEEK_FORCE to whence; it is masked out so that Seek gets a plain origin. A
// negative position becomes an FFmpeg error code.
std::int64_t SeekFile(void* opaque, std::int64_t offset, int whence) {
  if (whence & AVSEEK_SIZE) return -1;  // not needed by the muxers; they may not ask
  const std::int64_t position = static_cast<PendingOutput*>(opaque)->Seek(offset, whence & ~AVSEEK_FORCE);
  return position < 0 ? AVERROR(EIO) : position;
}

// Open comes first and must succeed, then AddFrame and AddAudio as data arrives, then Finish once.
// Each returns an empty string on success, otherwise the message. Pixels go through picture_ and
// samples through pendingSamples_ and sound_; both end in Send, whose packets the muxer orders by
// time and writes through io_ into the file.
class FfmpegVideoSink : public VideoSink {
 public:
  FfmpegVideoSink(const VideoSettings& settings, PendingOutput& file) : settings_(settings), file_(file) {}
  ~FfmpegVideoSink() override;

  std::string Open();
  std::string AddFrame(const std::uint32_t* pixels) override;
  std::string AddAudio(const float* samples, int count) override;
  std::string Finish() override;

 private:
  std::string OpenVideo();
  std::string OpenAudio();
  std::string EncodeAudio(int count);
  std::string Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);

  VideoSettings settings_;
  // Not owned. io_ holds its address too, so it must outlive the sink.
  PendingOutput& file_;
  AVFormatContext* format_ = nullptr;
  AVIOContext* io_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  AVStream* videoStream_ = nullptr;
  AVStream* audioStream_ = nullptr;
  SwsContext* toYuv_ = nullptr;
  SwrContext* toSamples_ = nullptr;
  AVFrame* picture_ = nullptr;
  AVFrame* sound_ = nullptr;
  // Shared by both encoders; Send fills and empties it within one call.
  AVPacket* packet_ = nullptr;
  // Samples that do not yet fill an encoder frame.
  std::vector<float> pendingSamples_;
  // Counts frames, the unit of the video encoder's time base.
  std::int64_t videoPts_ = 0;
  // Counts samples, the unit of the audio encoder's time base.
  std::int64_t audioPts_ = 0;
};

// Also runs after an Open that failed halfway: members not yet made are null, which these
// functions accept.
FfmpegVideoSink::~FfmpegVideoSink() {
  av_packet_free(&packet_);
  av_frame_free(&picture_);
  av_frame_free(&sound_);
  sws_freeContext(toYuv_);
  swr_free(&toSamples_);
  avcodec_free_context(&video_);
  avcodec_free_context(&audio_);
  // avio_context_free leaves the buffer alone. It is freed through io_ because libavformat may
  // have replaced the one Open allocated.
  if (io_) av_freep(&io_->buffer);
  avio_context_free(&io_);
  avformat_free_context(format_);
}

// The order matters: the encoders read the container's flags, so format_ comes first, and the
// header is written from the streams, so both must exist before it.
std::string FfmpegVideoSink::Open() {
  const bool webm = settings_.codec == VideoCodec::kVp9;
  if (int error = avformat_alloc_output_context2(&format_, nullptr, webm ? "webm" : "matroska", nullptr); error < 0) {
    return Failed("kein Container", error);
  }
  // No random identifiers, no version strings, no dates: the same run gives the same bytes.
  format_->flags |= AVFMT_FLAG_BITEXACT | AVFMT_FLAG_CUSTOM_IO;
  // Must come from av_malloc, since libavformat may free or replace it.
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
  io_ = buffer ? avio_alloc_context(buffer, kIoBufferSize, 1, &file_, nullptr, WritePacket, SeekFile) : nullptr;
  if (!io_) {
    // Without a context nobody else owns the buffer; if its own allocation failed, this frees
    // null, which does nothing.
    av_free(buffer);
    return "Video: kein Speicher";
  }
  io_->seekable = AVIO_SEEKABLE_NORMAL;
  format_->pb = io_;
  packet_ = av_packet_alloc();
  if (!packet_) return "Video: kein Speicher";
  if (std::string error = OpenVideo(); !error.empty()) return error;
  if (std::string error = OpenAudio(); !error.empty()) return error;
  // This may change the time bases requested for the streams, so Send reads them from the stream
  // afterwards.
  if (int error = avformat_write_header(format_, nullptr); error < 0) return Failed("Kopf der Datei", error);
  return "";
}

std::string FfmpegVideoSink::OpenVideo() {
  const bool vp9 = settings_.codec == VideoCodec::kVp9;
  // VP9 is asked for by name because FFmpeg can have several VP9 encoders and the options set
  // below are libvpx's own.
  const AVCodec* codec = vp9 ? avcodec_find_encoder_by_name("libvpx-vp9") : avcodec_find_encoder(AV_CODEC_ID_FFV1);
  if (!codec) return std::string("Video: FFmpeg hat keinen Kodierer ") + (vp9 ? "libvpx-vp9" : "ffv1");
  video_ = avcodec_alloc_context3(codec);
  if (!video_) return "Video: kein Speicher";
  video_->width = settings_.width;
  video_->height = settings_.height;
  // One tick is one frame, so AddFrame can number the frames 0, 1, 2 and so on.
  video_->time_base = {1, settings_.framesPerSecond};
  video_->framerate = {settings_.framesPerSecond, 1};
  video_->sample_aspect_ratio = {1, 1};
  video_->thread_count = 1;
  video_->flags |= AV_CODEC_FLAG_BITEXACT;
  // Such containers keep the codec's setup data in their header, not in the packets. The encoder
  // has to know before it is opened.
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (vp9) {
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    video_->gop_size = kKeyFrameSeconds * settings_.framesPerSecond;
    // Together with crf, a bit rate of 0 selects libvpx's constant quality; another value would
    // cap the rate.
    video_->bit_rate = 0;
    // These tags describe what swscale produces by default: the Rec. 601 matrix in limited range.
    // Untagged, a player may assume another matrix and shift the colours.
    video_->colorspace = AVCOL_SPC_SMPTE170M;
    video_->color_primaries = AVCOL_PRI_SMPTE170M;
    video_->color_trc = AVCOL_TRC_SMPTE170M;
    video_->color_range = AVCOL_RANGE_MPEG;
    av_opt_set(video_->priv_data, "crf", kVp9Quality, 0);
    av_opt_set(video_->priv_data, "deadline", "realtime", 0);
    av_opt_set(video_->priv_data, "cpu-used", kVp9Speed, 0);
    av_opt_set(video_->priv_data, "row-mt", "0", 0);
    av_opt_set(video_->priv_data, "tile-columns", "0", 0);
  } else {
    // The same layout as the incoming pixels, so AddFrame can copy rows without converting them.
    video_->pix_fmt = AV_PIX_FMT_0RGB32;
    video_->gop_size = settings_.framesPerSecond;
    // Selects version 3 of the FFV1 bitstream.
    video_->level = 3;
  }
  if (int error = avcodec_open2(video_, codec, nullptr); error < 0) return Failed(codec->name, error);
  videoStream_ = avformat_new_stream(format_, nullptr);
  if (!videoStream_) return "Video: kein Speicher";
  videoStream_->time_base = video_->time_base;
  videoStream_->avg_frame_rate = video_->framerate;
  // Only after avcodec_open2, which creates the setup data copied here.
  if (int error = avcodec_parameters_from_context(videoStream_->codecpar, video_); error < 0) {
    return Failed("Bildspur", error);
  }

  picture_ = av_frame_alloc();
  if (!picture_) return "Video: kein Speicher";
  picture_->format = video_->pix_fmt;
  picture_->width = settings_.width;
  picture_->height = settings_.height;
  // With alignment 0 FFmpeg chooses the row padding, so a row may be longer than the pixels in it.
  if (int error = av_frame_get_buffer(picture_, 0); error < 0) return Failed("Bildspeicher", error);
  if (vp9) {
    // Made for VP9 only; AddFrame takes a null toYuv_ as the sign to copy the pixels unchanged.
    toYuv_ = sws_getContext(settings_.width, settings_.height, AV_PIX_FMT_0RGB32, settings_.width, settings_.height,
                            AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr,
                            nullptr);
    if (!toYuv_) return "Video: keine Umrechnung nach YUV";
  }
  return "";
}

std::string FfmpegVideoSink::OpenAudio() {
  const bool opus = settings_.codec == VideoCodec::kVp9;
  const AVCodec* codec = opus ? avcodec_find_encoder_by_name("libopus") : avcodec_find_encoder(AV_CODEC_ID_FLAC);
  if (!codec) return std::string("Video: FFmpeg hat keinen Kodierer ") + (opus ? "libopus" : "flac");
  audio_ = avcodec_alloc_context3(codec);
  if (!audio_) return "Video: kein Speicher";
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;  // FFmpeg 5 takes it without const
  av_channel_layout_copy(&audio_->ch_layout, &mono);
  audio_->sample_rate = VideoSettings::kSampleRate;
  // Samples arrive as floats; FLAC gets them as 16-bit integers, Opus as they are.
  audio_->sample_fmt = opus ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_S16;
  audio_->time_base = {1, VideoSettings::kSampleRate};
  audio_->thread_count = 1;
  audio_->flags |= AV_CODEC_FLAG_BITEXACT;
  if (opus) audio_->bit_rate = kOpusBitRate;
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (int error = avcodec_open2(audio_, codec, nullptr); error < 0) return Failed(codec->name, error);
  audioStream_ = avformat_new_stream(format_, nullptr);
  if (!audioStream_) return "Video: kein Speicher";
  audioStream_->time_base = audio_->time_base;
  if (int error = avcodec_parameters_from_context(audioStream_->codecpar, audio_); error < 0) {
    return Failed("Tonspur", error);
  }
  // Rate and channels are equal on both sides, so only the sample format changes and every sample
  // put in comes out in the same call. EncodeAudio relies on that.
  if (int error = swr_alloc_set_opts2(&toSamples_, &mono, audio_->sample_fmt, VideoSettings::kSampleRate, &mono,
                                      AV_SAMPLE_FMT_FLT, VideoSettings::kSampleRate, 0, nullptr);
      error < 0 || (error = swr_init(toSamples_)) < 0) {
    return Failed("Umrechnung des Tons", error);
  }
  // No buffer yet: EncodeAudio allocates one for each frame.
  sound_ = av_frame_alloc();
  if (!sound_) return "Video: kein Speicher";
  return "";
}

// A null frame tells the encoder that no more will come; it then gives out what it held back, and
// the loop ends with AVERROR_EOF instead of EAGAIN.
std::string FfmpegVideoSink::Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
  if (int error = avcodec_send_frame(codec, frame); error < 0) return Failed(codec->codec->name, error);
  for (;;) {
    // One frame may yield no packet or several. Taking them all leaves the encoder ready to accept
    // the next frame.
    const int got = avcodec_receive_packet(codec, packet_);
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return "";
    if (got < 0) return Failed(codec->codec->name, got);
    // From the encoder's ticks to the container's: at 30 frames a second, frame 3 becomes 100 in a
    // time base of 1/1000.
    av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
    packet_->stream_index = stream->index;
    // Takes over the packet's data and leaves packet_ blank for the next round.
    if (int error = av_interleaved_write_frame(format_, packet_); error < 0) return Failed("Schreiben", error);
  }
}

std::string FfmpegVideoSink::AddFrame(const std::uint32_t* pixels) {
  // The encoder may still hold the previous picture's buffer; then this gives picture_ one of its
  // own, so that drawing does not alter a frame still to be encoded.
  if (int error = av_frame_make_writable(picture_); error < 0) return Failed("Bildspeicher", error);
  const int stride = settings_.width * static_cast<int>(sizeof(std::uint32_t));
  if (toYuv_) {
    const auto* source = reinterpret_cast<const std::uint8_t*>(pixels);
    sws_scale(toYuv_, &source, &stride, 0, settings_.height, picture_->data, picture_->linesize);
  } else {
    for (int y = 0; y < settings_.height; ++y) {
      // Row by row, because linesize may include padding: a width of 640 copies 2560 bytes,
      // however far apart the rows lie.
      std::memcpy(picture_->data[0] + static_cast<std::ptrdiff_t>(y) * picture_->linesize[0],
                  pixels + static_cast<std::ptrdiff_t>(y) * settings_.width, static_cast<std::size_t>(stride));
    }
  }
  picture_->pts = videoPts_++;
  return Send(video_, videoStream_, picture_);
}

// Pieces of any length are accepted. With a frame size of 960, 400 samples wait; 800 more make
// 1200, so one frame is encoded and 240 stay. The loop needs a frame_size above 0, which libopus
// and FLAC set when opened.
std::string FfmpegVideoSink::AddAudio(const float* samples, int count) {
  pendingSamples_.insert(pendingSamples_.end(), samples, samples + count);
  const auto frameSize = static_cast<std::size_t>(audio_->frame_size);
  std::string error;
  while (error.empty() && pendingSamples_.size() >= frameSize) {
    error = EncodeAudio(static_cast<int>(frameSize));
    // Removed even when encoding failed, as the samples have had their turn.
    pendingSamples_.erase(pendingSamples_.begin(), pendingSamples_.begin() + static_cast<std::ptrdiff_t>(frameSize));
  }
  return error;
}

// Encodes the first `count` pending samples as one frame.
std::string FfmpegVideoSink::EncodeAudio(int count) {
  // Drops this side's hold on the last buffer and resets the fields, which is why they are all set
  // again. The encoder may still be using the old buffer.
  av_frame_unref(sound_);
  sound_->nb_samples = count;
  sound_->format = audio_->sample_fmt;
  sound_->sample_rate = audio_->sample_rate;
  av_channel_layout_copy(&sound_->ch_layout, &audio_->ch_layout);
  if (int error = av_frame_get_buffer(sound_, 0); error < 0) return Failed("Tonspeicher", error);
  const auto* source = reinterpret_cast<const std::uint8_t*>(pendingSamples_.data());
  if (int error = swr_convert(toSamples_, sound_->data, count, &source, count); error < 0) {
    return Failed("Umrechnung des Tons", error);
  }
  // The time of the frame's first sample; the next frame starts count samples later.
  sound_->pts = audioPts_;
  audioPts_ += count;
  return Send(audio_, audioStream_, sound_);
}

// Leftover sound goes first, since an encoder takes no frame after its null frame. Both encoders
// are emptied before the trailer, which closes the file and cannot be followed by packets.
std::string FfmpegVideoSink::Finish() {
  if (!pendingSamples_.empty()) {
    // The last piece of sound: shorter where the encoder allows it, else filled with silence.
    const bool shortLast = audio_->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    const int count = static_cast<int>(pendingSamples_.size());
    // With 240 samples left of 960, this adds 720 zeros.
    if (!shortLast) pendingSamples_.resize(static_cast<std::size_t>(audio_->frame_size), 0.0f);
    if (std::string error = EncodeAudio(shortLast ? count : audio_->frame_size); !error.empty()) return error;
    pendingSamples_.clear();
  }
  if (std::string error = Send(video_, videoStream_, nullptr); !error.empty()) return error;
  if (std::string error = Send(audio_, audioStream_, nullptr); !error.empty()) return error;
  if (int error = av_write_trailer(format_); error < 0) return Failed("Ende der Datei", error);
  // Bytes may still wait in the buffer. avio_flush returns nothing, so a failed write shows only
  // in io_->error.
  avio_flush(io_);
  if (io_->error < 0) return Failed("Schreiben", io_->error);
  return "";
}

}  // namespace

// Gives back an opened sink, or the message when Open fails; the half-built sink is then destroyed
// on return.
std::variant<std::unique_ptr<VideoSink>, std::string> OpenFfmpegVideoSink(const VideoSettings& settings,
                                                                          PendingOutput& file) {
  // FFmpeg's own messages only for debugging: the run says in one line what failed.
  const char* debug = std::getenv("QUADRIX_DEBUG");
  // Applies to the whole process, not just to this sink.
  av_log_set_level(debug && *debug ? AV_LOG_WARNING : AV_LOG_QUIET);
  auto sink = std::make_unique<FfmpegVideoSink>(settings, file);
  if (std::string error = sink->Open(); !error.empty()) return error;
  return std::unique_ptr<VideoSink>(std::move(sink));
}

}  // namespace quadrix
