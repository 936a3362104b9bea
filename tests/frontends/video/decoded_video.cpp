// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/video/decoded_video.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace quadrix::testing {
namespace {

// Decodes a whole media file into memory with FFmpeg, so that tests can look at its pictures,
// sound, chapters and subtitles. DecodeVideo opens the container and one decoder each for video
// and audio, reads the descriptive data, then passes packets to their decoder and takes out the
// finished frames after each one. Subtitle packets are kept as they are, without a decoder. A
// Decoder owns its context and frees it when it goes out of scope, also when opening failed
// halfway.
struct Decoder {
  AVCodecContext* context = nullptr;
  int stream = -1;
  ~Decoder() { avcodec_free_context(&context); }
};

bool OpenDecoder(AVFormatContext* format, AVMediaType type, Decoder& decoder, std::string& error) {
  const AVCodec* codec = nullptr;
  decoder.stream = av_find_best_stream(format, type, -1, -1, &codec, 0);
  if (decoder.stream < 0 || !codec) {
    error = "no stream of that kind";
    return false;
  }
  decoder.context = avcodec_alloc_context3(codec);
  // Picture size, sample format and the codec's setup data come from the container and must be in
  // the context before it is opened.
  avcodec_parameters_to_context(decoder.context, format->streams[decoder.stream]->codecpar);
  decoder.context->thread_count = 1;
  if (avcodec_open2(decoder.context, codec, nullptr) < 0) {
    error = std::string("cannot open the decoder ") + codec->name;
    return false;
  }
  return true;
}

}  // namespace

std::optional<DecodedVideo> DecodeVideo(const std::string& path, const std::function<bool(int frame)>& keep,
                                        std::string& error) {
  av_log_set_level(AV_LOG_ERROR);  // not the Opus decoder's notes on the encoder's padding
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  // Declared before the decoders and therefore destroyed after them: the container is closed last
  // on every return from here on.
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> closer(format, [](AVFormatContext* f) { avformat_close_input(&f); });
  if (avformat_find_stream_info(format, nullptr) < 0) {
    error = "no stream information";
    return std::nullopt;
  }
  Decoder video, audio;
  if (!OpenDecoder(format, AVMEDIA_TYPE_VIDEO, video, error) || !OpenDecoder(format, AVMEDIA_TYPE_AUDIO, audio, error)) {
    return std::nullopt;
  }
  DecodedVideo result;
  result.videoCodec = video.context->codec->name;
  result.audioCodec = audio.context->codec->name;
  result.width = video.context->width;
  result.height = video.context->height;
  const AVRational rate = format->streams[video.stream]->avg_frame_rate;
  // Whole frames per second, rounded down: 30000/1001 gives 29. A rate with denominator 0 gives 0
  // instead of a division by zero.
  result.framesPerSecond = rate.den ? rate.num / rate.den : 0;
  result.sampleRate = audio.context->sample_rate;
  const auto tag = [](AVDictionary* metadata, const char* key) {
    const AVDictionaryEntry* entry = av_dict_get(metadata, key, nullptr, 0);
    return std::string(entry ? entry->value : "");
  };
  result.title = tag(format->metadata, "title");
  for (unsigned i = 0; i < format->nb_chapters; ++i) {
    const AVChapter* chapter = format->chapters[i];
    // Times are turned into milliseconds: a start of 5 in a time base of 1/2 s becomes 2500.
    result.chapters.emplace_back(av_rescale_q(chapter->start, chapter->time_base, {1, 1000}), tag(chapter->metadata, "title"));
  }
  std::map<int, std::size_t> subtitleOf;  // stream index → result.subtitles
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    if (stream->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE) continue;
    // The size before the push is the index the new entry will get.
    subtitleOf[static_cast<int>(i)] = result.subtitles.size();
    result.subtitles.push_back({avcodec_get_name(stream->codecpar->codec_id), tag(stream->metadata, "language"),
                                tag(stream->metadata, "title"), {}});
  }

  SwsContext* toRgb = nullptr;
  SwrContext* toFloat = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  // Takes out frames until the decoder wants more input or has reached its end; one packet may
  // yield none or several.
  const auto drain = [&](Decoder& decoder) {
    while (avcodec_receive_frame(decoder.context, frame) == 0) {
      // A frame that is not kept is still counted, so the keys in result.frames remain positions
      // in the video, with gaps.
      if (&decoder == &video && !keep(result.frameCount)) {
        ++result.frameCount;
      } else if (&decoder == &video) {
        // Converts to one 32-bit word per pixel at unchanged size; the context is reused as long
        // as size and format stay the same.
        toRgb = sws_getCachedContext(toRgb, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                     frame->width, frame->height, AV_PIX_FMT_0RGB32, SWS_POINT, nullptr, nullptr, nullptr);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame->width) * frame->height);
        auto* out = reinterpret_cast<std::uint8_t*>(pixels.data());
        const int stride = frame->width * 4;
        sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, &out, &stride);
        result.frames.emplace(result.frameCount++, std::move(pixels));
      } else {
        // Made from the first audio frame, which tells the layout and format. Channels are mixed
        // to mono floats at the same rate, so room for nb_samples more values is enough.
        if (!toFloat) {
          AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
          swr_alloc_set_opts2(&toFloat, &mono, AV_SAMPLE_FMT_FLT, frame->sample_rate, &frame->ch_layout,
                              static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
          swr_init(toFloat);
        }
        const std::size_t at = result.samples.size();
        result.samples.resize(at + static_cast<std::size_t>(frame->nb_samples));
        auto* out = reinterpret_cast<std::uint8_t*>(result.samples.data() + at);
        swr_convert(toFloat, &out, frame->nb_samples, const_cast<const std::uint8_t**>(frame->extended_data),
                    frame->nb_samples);
      }
      av_frame_unref(frame);
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    if (const auto subtitle = subtitleOf.find(packet->stream_index); subtitle != subtitleOf.end()) {
      const AVRational base = format->streams[packet->stream_index]->time_base;
      result.subtitles[subtitle->second].cues.emplace_back(
          av_rescale_q(packet->pts, base, {1, 1000}),
          std::string(reinterpret_cast<const char*>(packet->data), static_cast<std::size_t>(packet->size)));
    }
    Decoder* decoder = packet->stream_index == video.stream ? &video : packet->stream_index == audio.stream ? &audio : nullptr;
    // Packets of other streams have no decoder and are passed over, as is a packet the decoder
    // refuses.
    if (decoder && avcodec_send_packet(decoder->context, packet) >= 0) drain(*decoder);
    av_packet_unref(packet);
  }
  for (Decoder* decoder : {&video, &audio}) {
    // A null packet marks the end of the input; the decoder then hands out the frames it still
    // held back, which would otherwise be missing from the result.
    avcodec_send_packet(decoder->context, nullptr);
    drain(*decoder);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  sws_freeContext(toRgb);
  swr_free(&toFloat);
  return result;
}

}  // namespace quadrix::testing
