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

// The encoders' fixed settings. VP9 and H.264 at constant quality: the text
// screen stays legible, and a still screen costs next to nothing.
constexpr const char* kVp9Quality = "31";
constexpr const char* kVp9Speed = "8";  // libvpx's cpu-used in its real-time mode: text stays sharp, four times as fast as "good"
constexpr const char* kH264Quality = "20";
constexpr const char* kH264Preset = "veryfast";
constexpr int kOpusBitRate = 64000;
constexpr int kAacBitRate = 96000;
// Multiplied by the frame rate in OpenVideo: at 30 frames per second a key frame comes at the
// latest after 300 frames.
constexpr int kKeyFrameSeconds = 10;
constexpr int kIoBufferSize = 1 << 16;
// In AV_TIME_BASE units, as FFmpeg wants it for max_interleave_delta: 1.5 seconds.
constexpr std::int64_t kInterleaveMicroseconds = 1500000;
// The time base of cues and chapters, so their millisecond values can be used as time stamps
// unchanged.
constexpr AVRational kMilliseconds = {1, 1000};

// The subtitle encoders take their text as ASS events; this is the least
// header they read a default style from.
constexpr const char* kAssHeader =
    "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 384\r\nPlayResY: 288\r\n\r\n"
    "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
    "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
    "MarginL, MarginR, MarginV, Encoding\r\n"
    "Style: Default,Sans,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0\r\n\r\n"
    "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

struct TrackNames {
  const char* language;
  const char* title;
};
// Indexed by the same track number as subtitles_ and subtitleStreams_; the third entry is used
// only with settings_.keyTrack.
constexpr TrackNames kTrackNames[] = {{"ger", "Deutsch"}, {"eng", "English"}, {"ger", "Tasten"}};

std::string Reason(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

std::string Failed(const char* what, int error) { return std::string("Video: ") + what + ": " + Reason(error); }

// The muxer writes into the pending output file, and goes back to fill in
// the index and the duration at the end.
int WritePacket(void* opaque, std::uint8_t* bytes, int size) {
  auto* file = static_cast<PendingOutput*>(opaque);
  // Success is asked of the file afterwards; a short count is not reported, it is either the whole
  // size or EIO.
  file->Write(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
  return file->Failed() ? AVERROR(EIO) : size;
}

std::int64_t SeekFile(void* opaque, std::int64_t offset, int whence) {
  if (whence & AVSEEK_SIZE) return -1;  // not needed by the muxers; they may not ask
  // AVSEEK_FORCE is a hint that FFmpeg may mix into whence; without it a plain SEEK_SET, SEEK_CUR
  // or SEEK_END remains.
  const std::int64_t position = static_cast<PendingOutput*>(opaque)->Seek(offset, whence & ~AVSEEK_FORCE);
  return position < 0 ? AVERROR(EIO) : position;
}

// Reading back what was written: the MP4 muxer moves its index to the front
// at the end (+faststart) and opens the file a second time for that.
struct ReadBack {
  PendingOutput* file;
  std::int64_t position = 0;
};

// Reads at the position kept in ReadBack and moves it on by what was really read, so a short read
// continues at the right byte.
int ReadPacket(void* opaque, std::uint8_t* bytes, int size) {
  auto* back = static_cast<ReadBack*>(opaque);
  const std::int64_t got = back->file->ReadAt(back->position, reinterpret_cast<char*>(bytes), static_cast<std::size_t>(size));
  if (got < 0) return AVERROR(EIO);
  // FFmpeg expects AVERROR_EOF at the end of the data; a read callback must not return 0 for it.
  if (got == 0) return AVERROR_EOF;
  back->position += got;
  return static_cast<int>(got);
}

std::int64_t SeekReadBack(void* opaque, std::int64_t offset, int whence) {
  auto* back = static_cast<ReadBack*>(opaque);
  whence &= ~AVSEEK_FORCE;
  // ReadBack knows no file size, so neither the size nor a seek from the end can be answered.
  if (whence == AVSEEK_SIZE || whence == SEEK_END) return -1;
  // From position 100, an offset of 20 leads to 120 with SEEK_CUR and to 20 with SEEK_SET.
  back->position = whence == SEEK_CUR ? back->position + offset : offset;
  return back->position;
}

// Replaces the muxer's own opening of files. The name is ignored: what is opened is the pending
// output behind the main context, read-only and with its own position. The ReadBack made here
// belongs to the new context until CloseReadBack deletes it.
int OpenReadBack(AVFormatContext* format, AVIOContext** io, const char*, int flags, AVDictionary**) {
  if (!(flags & AVIO_FLAG_READ)) return AVERROR(EPERM);
  auto* back = new ReadBack{static_cast<PendingOutput*>(format->pb->opaque)};
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
  *io = buffer ? avio_alloc_context(buffer, kIoBufferSize, 0, back, ReadPacket, nullptr, SeekReadBack) : nullptr;
  if (!*io) {
    // When the context could not be made, nothing has taken over the buffer or the ReadBack;
    // av_free accepts a null buffer.
    av_free(buffer);
    delete back;
    return AVERROR(ENOMEM);
  }
  (*io)->seekable = AVIO_SEEKABLE_NORMAL;
  return 0;
}

int CloseReadBack(AVFormatContext*, AVIOContext* io) {
  if (!io) return 0;
  delete static_cast<ReadBack*>(io->opaque);
  // avio_context_free leaves the buffer alone. It is freed through the context because FFmpeg may
  // have replaced the one first allocated.
  av_freep(&io->buffer);
  avio_context_free(&io);
  return 0;
}

const char* FormatName(VideoContainer container) {
  switch (container) {
    case VideoContainer::kWebm: return "webm";
    case VideoContainer::kMatroska: return "matroska";
    case VideoContainer::kMp4: return "mp4";
  }
  return "matroska";
}

// The cue's text as one ASS event: lines joined by \N, and no brace that
// would open a style override.
std::string AssEvent(const std::string& text) {
  // The fields before the text, in the order FFmpeg's encoders expect: read order, layer, style,
  // name, three margins, effect. The times are not among them. A cue of "a", a line break and
  // "{b}" becomes 0,0,Default,,0,0,0,,a\N(b).
  std::string event = "0,0,Default,,0,0,0,,";
  for (const char c : text) {
    if (c == '\n') event += "\\N";
    else if (c == '{') event += '(';
    else if (c == '}') event += ')';
    else event += c;
  }
  return event;
}

// Encodes one run into one file. Open comes first and must succeed; then frames, samples and cues
// may come in turn, and Finish ends the file. Pictures and sound go through Send, which fetches
// the encoder's packets, cues build theirs in AddCue, and both end in Write. An empty string means
// success, otherwise it is the message. The PendingOutput is only referred to and must outlive the
// sink.
class FfmpegVideoSink : public VideoSink {
 public:
  FfmpegVideoSink(const VideoSettings& settings, PendingOutput& file) : settings_(settings), file_(file) {}
  ~FfmpegVideoSink() override;

  std::string Open();
  std::string AddFrame(const std::uint32_t* pixels) override;
  std::string AddAudio(const float* samples, int count) override;
  std::string AddCue(const SubtitleCue& cue) override;
  std::string Finish(const std::vector<VideoChapter>& chapters, std::int64_t endMs) override;

 private:
  std::string OpenVideo();
  std::string OpenAudio();
  std::string OpenSubtitles();
  std::string AddChapters(const std::vector<VideoChapter>& chapters, std::int64_t endMs);
  std::string EncodeAudio(int count);
  std::string Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
  std::string Write(AVPacket* packet);
  // A failed write of the file, named by its cause, comes before FFmpeg's view of it.
  std::string Checked(std::string error) const { return file_.Failed() ? file_.Error() : error; }

  VideoSettings settings_;
  PendingOutput& file_;
  AVFormatContext* format_ = nullptr;
  AVIOContext* io_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  AVStream* videoStream_ = nullptr;
  AVStream* audioStream_ = nullptr;
  std::vector<AVCodecContext*> subtitles_;  // by SubtitleTrack
  std::vector<AVStream*> subtitleStreams_;
  // Null for FFV1, which keeps RGB; AddFrame chooses its way by this.
  SwsContext* toYuv_ = nullptr;
  SwrContext* toSamples_ = nullptr;
  AVFrame* picture_ = nullptr;
  AVFrame* sound_ = nullptr;
  // One packet shared by the tracks: it must be blank again before the next use, which Write sees
  // to.
  AVPacket* packet_ = nullptr;
  // Mono samples that do not yet fill a frame of the audio encoder.
  std::vector<float> pendingSamples_;
  // Counts frames, in units of one frame's duration.
  std::int64_t videoPts_ = 0;
  // Counts samples: with frames of 960 samples the time stamps are 0, 960, 1920.
  std::int64_t audioPts_ = 0;
};

// Also runs after an Open that stopped halfway; FFmpeg's free functions accept the pointers that
// are still null. It writes no trailer: without Finish the container stays incomplete.
FfmpegVideoSink::~FfmpegVideoSink() {
  av_packet_free(&packet_);
  av_frame_free(&picture_);
  av_frame_free(&sound_);
  sws_freeContext(toYuv_);
  swr_free(&toSamples_);
  avcodec_free_context(&video_);
  avcodec_free_context(&audio_);
  for (AVCodecContext*& subtitle : subtitles_) avcodec_free_context(&subtitle);
  // The I/O buffer is not freed with its context, and reading the member needs a context that
  // exists.
  if (io_) av_freep(&io_->buffer);
  avio_context_free(&io_);
  // Frees the streams, the metadata and the chapters along with the container; the custom I/O
  // context is not its own and is freed separately.
  avformat_free_context(format_);
}

std::string FfmpegVideoSink::Open() {
  if (int error = avformat_alloc_output_context2(&format_, nullptr, FormatName(settings_.container), nullptr);
      error < 0) {
    return Failed("kein Container", error);
  }
  // No random identifiers, no version strings, no dates: the same run gives the same bytes.
  format_->flags |= AVFMT_FLAG_BITEXACT | AVFMT_FLAG_CUSTOM_IO;
  // The muxer holds packets back to interleave the tracks; a subtitle track
  // may stay empty for long, and at 3840x2880 a second of lossless frames
  // is a hundred megabytes: it waits at most this long for it.
  format_->max_interleave_delta = kInterleaveMicroseconds;
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
  // The file goes along as opaque pointer: WritePacket and SeekFile get it back, and OpenReadBack
  // takes it from there too.
  io_ = buffer ? avio_alloc_context(buffer, kIoBufferSize, 1, &file_, nullptr, WritePacket, SeekFile) : nullptr;
  if (!io_) {
    av_free(buffer);
    return "Video: kein Speicher";
  }
  // Tells the muxers that they may go back and fill in sizes and the index.
  io_->seekable = AVIO_SEEKABLE_NORMAL;
  format_->pb = io_;
  // With +faststart the MP4 muxer opens its output again by name; these two lead that to the
  // pending file.
  format_->io_open = OpenReadBack;
  format_->io_close2 = CloseReadBack;
  if (!settings_.title.empty()) av_dict_set(&format_->metadata, "title", settings_.title.c_str(), 0);
  packet_ = av_packet_alloc();
  if (!packet_) return "Video: kein Speicher";
  // The streams get their numbers in this order: picture 0, sound 1, subtitles from 2. They must
  // all exist with their parameters before the header is written.
  if (std::string error = OpenVideo(); !error.empty()) return error;
  if (std::string error = OpenAudio(); !error.empty()) return error;
  if (std::string error = OpenSubtitles(); !error.empty()) return error;
  AVDictionary* options = nullptr;
  if (settings_.container == VideoContainer::kMp4) av_dict_set(&options, "movflags", "+faststart", 0);
  const int error = avformat_write_header(format_, &options);
  // avformat_write_header leaves the options it did not use in the dictionary, so it is freed on
  // success and failure alike.
  av_dict_free(&options);
  if (error < 0) return Checked(Failed("Kopf der Datei", error));
  return "";
}

std::string FfmpegVideoSink::OpenVideo() {
  const char* name = settings_.codec == VideoCodec::kVp9    ? "libvpx-vp9"
                     : settings_.codec == VideoCodec::kH264 ? "libx264"
                                                            : "ffv1";
  // Looked up by name, not by codec id, since the private options below belong to these particular
  // encoders. An FFmpeg built without one ends here with a message.
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (!codec) return std::string("Video: FFmpeg hat keinen Kodierer ") + name;
  video_ = avcodec_alloc_context3(codec);
  if (!video_) return "Video: kein Speicher";
  video_->width = settings_.width;
  video_->height = settings_.height;
  // Time stamps thus count frames: at 25 frames per second, frame 50 stands at 2 seconds.
  video_->time_base = {1, settings_.framesPerSecond};
  video_->framerate = {settings_.framesPerSecond, 1};
  video_->sample_aspect_ratio = {1, 1};
  video_->thread_count = 1;
  video_->flags |= AV_CODEC_FLAG_BITEXACT;
  // Such containers keep the codec's headers in their own header. The flag works only if it is set
  // before avcodec_open2.
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  const bool yuv = settings_.codec != VideoCodec::kFfv1;
  if (yuv) {
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    video_->gop_size = kKeyFrameSeconds * settings_.framesPerSecond;
    // With libvpx, a quality in crf is constant quality only if the bit rate is 0; otherwise the
    // rate would cap it.
    video_->bit_rate = 0;
    // Labels the picture as BT.601 in limited range, which is what swscale's default RGB to YUV
    // conversion yields; other labels would make players show shifted colours.
    video_->colorspace = AVCOL_SPC_SMPTE170M;
    video_->color_primaries = AVCOL_PRI_SMPTE170M;
    video_->color_trc = AVCOL_TRC_SMPTE170M;
    video_->color_range = AVCOL_RANGE_MPEG;
  }
  if (settings_.codec == VideoCodec::kVp9) {
    av_opt_set(video_->priv_data, "crf", kVp9Quality, 0);
    // The cpu-used value of 8 is meant for this mode.
    av_opt_set(video_->priv_data, "deadline", "realtime", 0);
    av_opt_set(video_->priv_data, "cpu-used", kVp9Speed, 0);
    av_opt_set(video_->priv_data, "row-mt", "0", 0);
    av_opt_set(video_->priv_data, "tile-columns", "0", 0);
    av_opt_set(video_->priv_data, "lag-in-frames", "0", 0);  // no frames held back
    // libvpx still zeroes a token buffer sized by the frame alone (534 MB at
    // 3840x2880) when it opens; no option bounds it (docs/performance.md).
  } else if (settings_.codec == VideoCodec::kH264) {
    av_opt_set(video_->priv_data, "preset", kH264Preset, 0);
    av_opt_set(video_->priv_data, "crf", kH264Quality, 0);
    av_opt_set(video_->priv_data, "profile", "high", 0);
    // One thread: the same bytes every run. No look-ahead, no B-frames, one
    // reference: few frames held, so that a 3840x2880 video needs about 330 MB;
    // the text screen changes seldom and gains little from them.
    av_opt_set(video_->priv_data, "x264-params", "threads=1:sliced-threads=0:rc-lookahead=0:sync-lookahead=0:bframes=0:ref=1", 0);
  } else {
    // Packed 32-bit RGB without alpha, the layout the frames arrive in, so AddFrame only copies
    // rows.
    video_->pix_fmt = AV_PIX_FMT_0RGB32;
    video_->gop_size = settings_.framesPerSecond;
    // FFV1 version 3, the format with slices and its configuration in the container's header.
    video_->level = 3;
    // FFV1 takes a zeroed worst-case packet of the whole frame (1.74 GB at
    // 3840x2880); slices and context model leave it as it is.
  }
  if (int error = avcodec_open2(video_, codec, nullptr); error < 0) return Failed(codec->name, error);
  videoStream_ = avformat_new_stream(format_, nullptr);
  if (!videoStream_) return "Video: kein Speicher";
  // Only a wish: the muxer may choose another time base when it writes the header, so Send
  // converts with the stream's value at that time.
  videoStream_->time_base = video_->time_base;
  videoStream_->avg_frame_rate = video_->framerate;
  // Must follow avcodec_open2, since opening fills in the codec's header data that is copied here.
  if (int error = avcodec_parameters_from_context(videoStream_->codecpar, video_); error < 0) {
    return Failed("Bildspur", error);
  }

  picture_ = av_frame_alloc();
  if (!picture_) return "Video: kein Speicher";
  picture_->format = video_->pix_fmt;
  picture_->width = settings_.width;
  picture_->height = settings_.height;
  // Alignment 0 lets FFmpeg choose, so a row in memory may be longer than its pixels; linesize
  // tells the real distance.
  if (int error = av_frame_get_buffer(picture_, 0); error < 0) return Failed("Bildspeicher", error);
  if (yuv) {
    // Same size on both sides: only the colour format changes.
    toYuv_ = sws_getContext(settings_.width, settings_.height, AV_PIX_FMT_0RGB32, settings_.width, settings_.height,
                            AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr,
                            nullptr);
    if (!toYuv_) return "Video: keine Umrechnung nach YUV";
  }
  return "";
}

std::string FfmpegVideoSink::OpenAudio() {
  // The sound follows the picture's codec, not the container: VP9 goes with Opus in Matroska too.
  const char* name = settings_.codec == VideoCodec::kVp9    ? "libopus"
                     : settings_.codec == VideoCodec::kH264 ? "aac"
                                                            : "flac";
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (!codec) return std::string("Video: FFmpeg hat keinen Kodierer ") + name;
  audio_ = avcodec_alloc_context3(codec);
  if (!audio_) return "Video: kein Speicher";
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;  // FFmpeg 5 takes it without const
  av_channel_layout_copy(&audio_->ch_layout, &mono);
  audio_->sample_rate = VideoSettings::kSampleRate;
  // The format each encoder takes: interleaved float for libopus, planar float for aac, 16-bit
  // integers for flac.
  audio_->sample_fmt = settings_.codec == VideoCodec::kVp9    ? AV_SAMPLE_FMT_FLT
                       : settings_.codec == VideoCodec::kH264 ? AV_SAMPLE_FMT_FLTP
                                                              : AV_SAMPLE_FMT_S16;
  audio_->time_base = {1, VideoSettings::kSampleRate};
  audio_->thread_count = 1;
  audio_->flags |= AV_CODEC_FLAG_BITEXACT;
  // FLAC is lossless and gets no bit rate.
  if (settings_.codec == VideoCodec::kVp9) audio_->bit_rate = kOpusBitRate;
  if (settings_.codec == VideoCodec::kH264) audio_->bit_rate = kAacBitRate;
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (int error = avcodec_open2(audio_, codec, nullptr); error < 0) return Failed(codec->name, error);
  audioStream_ = avformat_new_stream(format_, nullptr);
  if (!audioStream_) return "Video: kein Speicher";
  audioStream_->time_base = audio_->time_base;
  if (int error = avcodec_parameters_from_context(audioStream_->codecpar, audio_); error < 0) {
    return Failed("Tonspur", error);
  }
  // Rate and channels are the same on both sides, so only the sample format changes and as many
  // samples come out as go in. EncodeAudio relies on this.
  if (int error = swr_alloc_set_opts2(&toSamples_, &mono, audio_->sample_fmt, VideoSettings::kSampleRate, &mono,
                                      AV_SAMPLE_FMT_FLT, VideoSettings::kSampleRate, 0, nullptr);
      error < 0 || (error = swr_init(toSamples_)) < 0) {
    return Failed("Umrechnung des Tons", error);
  }
  // Only the empty frame; EncodeAudio gives it a buffer for each piece of sound.
  sound_ = av_frame_alloc();
  if (!sound_) return "Video: kein Speicher";
  return "";
}

// WebVTT in WebM and Matroska; MP4 takes its own timed text (tx3g) instead.
std::string FfmpegVideoSink::OpenSubtitles() {
  const char* name = settings_.container == VideoContainer::kMp4 ? "mov_text" : "webvtt";
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (!codec) return std::string("Video: FFmpeg hat keinen Kodierer ") + name;
  // Without the key track, a cue for index 2 finds no encoder and AddCue drops it.
  const std::size_t tracks = settings_.keyTrack ? 3 : 2;
  for (std::size_t track = 0; track < tracks; ++track) {
    AVCodecContext* subtitle = avcodec_alloc_context3(codec);
    if (!subtitle) return "Video: kein Speicher";
    // Stored before anything else can fail, so that the destructor frees it.
    subtitles_.push_back(subtitle);
    subtitle->time_base = kMilliseconds;
    subtitle->flags |= AV_CODEC_FLAG_BITEXACT;
    const std::size_t headerSize = std::strlen(kAssHeader);
    // From av_malloc because avcodec_free_context frees it. The closing zero is copied too but not
    // counted in the size.
    subtitle->subtitle_header = static_cast<std::uint8_t*>(av_malloc(headerSize + 1));
    if (!subtitle->subtitle_header) return "Video: kein Speicher";
    std::memcpy(subtitle->subtitle_header, kAssHeader, headerSize + 1);
    subtitle->subtitle_header_size = static_cast<int>(headerSize);
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) subtitle->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int error = avcodec_open2(subtitle, codec, nullptr); error < 0) return Failed(codec->name, error);
    AVStream* stream = avformat_new_stream(format_, nullptr);
    if (!stream) return "Video: kein Speicher";
    subtitleStreams_.push_back(stream);
    stream->time_base = kMilliseconds;
    if (int error = avcodec_parameters_from_context(stream->codecpar, subtitle); error < 0) {
      return Failed("Untertitelspur", error);
    }
    av_dict_set(&stream->metadata, "language", kTrackNames[track].language, 0);
    av_dict_set(&stream->metadata, "title", kTrackNames[track].title, 0);
  }
  return "";
}

// Hands the packet to the muxer, which takes over its data and leaves it blank, also when it
// fails; packet_ can then be used again.
std::string FfmpegVideoSink::Write(AVPacket* packet) {
  if (int error = av_interleaved_write_frame(format_, packet); error < 0) return Checked(Failed("Schreiben", error));
  // Asked after success as well, so that a failure the file has already noted stops the run at
  // once.
  return Checked("");
}

// Gives one frame to the encoder and writes the packets it has ready, which may be none or
// several. A null frame ends the input and drains what is held back; after that the encoder takes
// no more frames.
std::string FfmpegVideoSink::Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
  if (int error = avcodec_send_frame(codec, frame); error < 0) return Failed(codec->codec->name, error);
  for (;;) {
    const int got = avcodec_receive_packet(codec, packet_);
    // EAGAIN: the encoder wants another frame first. EOF: it is drained. Both are the normal end
    // of the loop.
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return "";
    if (got < 0) return Failed(codec->codec->name, got);
    // From the encoder's units to the stream's: at 25 frames per second and a stream in
    // milliseconds, time stamp 3 becomes 120.
    av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
    packet_->stream_index = stream->index;
    if (std::string error = Write(packet_); !error.empty()) return error;
  }
}

std::string FfmpegVideoSink::AddFrame(const std::uint32_t* pixels) {
  // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
  // new one in that case, so the held picture is not overwritten.
  if (int error = av_frame_make_writable(picture_); error < 0) return Failed("Bildspeicher", error);
  // The caller's rows follow one another without gaps, width pixels of four bytes; the pixel array
  // must hold width times height of them.
  const int stride = settings_.width * static_cast<int>(sizeof(std::uint32_t));
  if (toYuv_) {
    const auto* source = reinterpret_cast<const std::uint8_t*>(pixels);
    sws_scale(toYuv_, &source, &stride, 0, settings_.height, picture_->data, picture_->linesize);
  } else {
    // Row by row, because the frame's rows may be padded and the caller's are not.
    for (int y = 0; y < settings_.height; ++y) {
      std::memcpy(picture_->data[0] + static_cast<std::ptrdiff_t>(y) * picture_->linesize[0],
                  pixels + static_cast<std::ptrdiff_t>(y) * settings_.width, static_cast<std::size_t>(stride));
    }
  }
  picture_->pts = videoPts_++;
  return Send(video_, videoStream_, picture_);
}

// Takes pieces of any length and encodes whole frames; the rest waits for the next call or for
// Finish. With a frame size of 960, 500 samples waiting and 1000 new ones, one frame is encoded
// and 540 samples stay.
std::string FfmpegVideoSink::AddAudio(const float* samples, int count) {
  pendingSamples_.insert(pendingSamples_.end(), samples, samples + count);
  const auto frameSize = static_cast<std::size_t>(audio_->frame_size);
  std::string error;
  while (error.empty() && pendingSamples_.size() >= frameSize) {
    error = EncodeAudio(static_cast<int>(frameSize));
    pendingSamples_.erase(pendingSamples_.begin(), pendingSamples_.begin() + static_cast<std::ptrdiff_t>(frameSize));
  }
  return error;
}

std::string FfmpegVideoSink::AddCue(const SubtitleCue& cue) {
  const auto track = static_cast<std::size_t>(cue.track);
  // A cue for a track that was not opened, without duration or without text is passed over and
  // counts as success.
  if (track >= subtitles_.size() || cue.endMs <= cue.startMs || cue.text.empty()) return "";
  std::string event = AssEvent(cue.text);
  AVSubtitleRect rect{};
  rect.type = SUBTITLE_ASS;
  // The rectangle only points into event, which must live until the cue is encoded.
  rect.ass = event.data();
  AVSubtitleRect* rects[] = {&rect};
  AVSubtitle subtitle{};
  subtitle.num_rects = 1;
  subtitle.rects = rects;
  // Relative to pts: a cue from 1500 to 4000 ms lasts 2500 here, and its pts below is 1500000
  // microseconds.
  subtitle.end_display_time = static_cast<std::uint32_t>(cue.endMs - cue.startMs);
  subtitle.pts = av_rescale_q(cue.startMs, kMilliseconds, AV_TIME_BASE_Q);
  // Generous room, as the encoder may lengthen the text with markup and escapes.
  std::vector<std::uint8_t> bytes(event.size() * 4 + 1024);
  const int size = avcodec_encode_subtitle(subtitles_[track], bytes.data(), static_cast<int>(bytes.size()), &subtitle);
  if (size < 0) return Failed("Untertitel", size);
  if (size == 0) return "";
  AVStream* stream = subtitleStreams_[track];
  av_packet_unref(packet_);
  if (int error = av_new_packet(packet_, size); error < 0) return Failed("Untertitel", error);
  std::memcpy(packet_->data, bytes.data(), static_cast<std::size_t>(size));
  // The subtitle encoder returns bare bytes, so time, duration and stream are set by hand. Nothing
  // is reordered, hence dts equals pts.
  packet_->pts = packet_->dts = av_rescale_q(cue.startMs, kMilliseconds, stream->time_base);
  packet_->duration = av_rescale_q(cue.endMs - cue.startMs, kMilliseconds, stream->time_base);
  // A cue can be decoded without those before it.
  packet_->flags |= AV_PKT_FLAG_KEY;
  packet_->stream_index = stream->index;
  return Write(packet_);
}

// Encodes the first `count` pending samples as one frame.
std::string FfmpegVideoSink::EncodeAudio(int count) {
  // Lets go of the last buffer, which the encoder may still hold, and resets the fields; that is
  // why they are all set again before the new buffer is requested.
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
  // The time stamp comes from the count of samples encoded so far, so the sound has no gaps
  // however the caller divides it.
  sound_->pts = audioPts_;
  audioPts_ += count;
  return Send(audio_, audioStream_, sound_);
}

// The muxers write chapters they are given before the end: Matroska after
// the clusters, MP4 in its index.
std::string FfmpegVideoSink::AddChapters(const std::vector<VideoChapter>& chapters, std::int64_t endMs) {
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    // From FFmpeg's allocator, since the container frees its chapters itself.
    auto* chapter = static_cast<AVChapter*>(av_mallocz(sizeof(AVChapter)));
    if (!chapter) return "Video: kein Speicher";
    chapter->id = static_cast<std::int64_t>(i) + 1;
    chapter->time_base = kMilliseconds;
    chapter->start = chapters[i].startMs;
    // A chapter lasts until the next one starts, the last until endMs: starts 0 and 5000 with an
    // end of 9000 give 0 to 5000 and 5000 to 9000. The maximum keeps an end from lying before its
    // start.
    chapter->end = std::max(chapter->start, i + 1 < chapters.size() ? chapters[i + 1].startMs : endMs);
    av_dict_set(&chapter->metadata, "title", chapters[i].title.c_str(), 0);
    auto** grown = static_cast<AVChapter**>(
        av_realloc_array(format_->chapters, format_->nb_chapters + 1, sizeof(AVChapter*)));
    if (!grown) {
      // The chapter is not in the container's list yet, so nobody else would free it; the old list
      // stays valid when growing it fails.
      av_dict_free(&chapter->metadata);
      av_free(chapter);
      return "Video: kein Speicher";
    }
    format_->chapters = grown;
    // The count rises only once the chapter is in place, so the container stays freeable at any
    // return.
    format_->chapters[format_->nb_chapters++] = chapter;
  }
  return "";
}

// The order matters: the remaining samples, then both encoders drained, then the chapters, then
// the trailer, which writes the held packets and completes the index. Called once, as drained
// encoders accept nothing more.
std::string FfmpegVideoSink::Finish(const std::vector<VideoChapter>& chapters, std::int64_t endMs) {
  if (!pendingSamples_.empty()) {
    // The last piece of sound: shorter where the encoder allows it, else filled with silence.
    const bool shortLast = audio_->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    const int count = static_cast<int>(pendingSamples_.size());
    // With a frame size of 1024 and 300 samples left, 724 zeros are added.
    if (!shortLast) pendingSamples_.resize(static_cast<std::size_t>(audio_->frame_size), 0.0f);
    if (std::string error = EncodeAudio(shortLast ? count : audio_->frame_size); !error.empty()) return error;
    pendingSamples_.clear();
  }
  if (std::string error = Send(video_, videoStream_, nullptr); !error.empty()) return error;
  if (std::string error = Send(audio_, audioStream_, nullptr); !error.empty()) return error;
  if (std::string error = AddChapters(chapters, endMs); !error.empty()) return error;
  if (int error = av_write_trailer(format_); error < 0) return Checked(Failed("Ende der Datei", error));
  // The last bytes may still lie in the I/O buffer; only after the flush do io_ and the file know
  // whether they were written.
  avio_flush(io_);
  if (io_->error < 0) return Checked(Failed("Schreiben", io_->error));
  return Checked("");
}

}  // namespace

std::variant<std::unique_ptr<VideoSink>, std::string> OpenFfmpegVideoSink(const VideoSettings& settings,
                                                                          PendingOutput& file) {
  // FFmpeg's own messages only for debugging: the run says in one line what failed.
  const char* debug = std::getenv("QUADRIX_DEBUG");
  // The level holds for FFmpeg in the whole process, not just for this sink. A variable that is
  // set but empty counts as not set.
  av_log_set_level(debug && *debug ? AV_LOG_WARNING : AV_LOG_QUIET);
  auto sink = std::make_unique<FfmpegVideoSink>(settings, file);
  // On failure the sink is destroyed here and frees whatever Open had already made.
  if (std::string error = sink->Open(); !error.empty()) return error;
  return std::unique_ptr<VideoSink>(std::move(sink));
}

}  // namespace quadrix
