// SPDX-License-Identifier: GPL-3.0-or-later
// A sixel image of a plot at 640 × 480 in the 16 PC colours: the terminal
// front-end's own encoder beside libsixel given the same fixed palette and
// the same colour numbers (no quantising in either). Both report the bytes
// they produce.

#if QUADRIX_HAVE_TERMINAL

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontends/terminal/sixel_encoder.h"
#include "render/palette.h"

#if QUADRIX_HAVE_LIBSIXEL
#include <sixel.h>
#endif

namespace quadrix {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Axes in white, a yellow curve, a cyan caption strip: a typical plot.
std::vector<std::uint8_t> PlotLikePicture() {
  std::vector<std::uint8_t> colours(kWidth * kHeight, 0);
  for (int x = 0; x < 600; ++x) colours[200 * kWidth + x] = 15;
  for (int y = 0; y < 400; ++y) colours[y * kWidth + 300] = 15;
  for (int x = 0; x < kWidth; ++x) {
    const int y = 200 - static_cast<int>(150 * std::sin(x / 40.0) * x / kWidth);
    colours[y * kWidth + x] = 14;
  }
  for (int x = 40; x < 560; x += 3) colours[205 * kWidth + x] = 11;
  return colours;
}

void OwnEncoder(benchmark::State& state) {
  const std::vector<std::uint8_t> colours = PlotLikePicture();
  std::string out;
  for (auto _ : state) {
    out.clear();
    AppendSixel(colours, kWidth, kHeight, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(OwnEncoder)->Unit(benchmark::kMicrosecond);

#if QUADRIX_HAVE_LIBSIXEL
int Collect(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
  return size;
}

void Libsixel(benchmark::State& state) {
  std::vector<std::uint8_t> colours = PlotLikePicture();
  std::vector<unsigned char> palette;
  for (const Rgb& rgb : kVgaPalette) palette.insert(palette.end(), rgb.begin(), rgb.end());
  std::string out;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  sixel_output_new(&output, Collect, &out, nullptr);
  sixel_dither_new(&dither, 16, nullptr);
  sixel_dither_set_palette(dither, palette.data());
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  for (auto _ : state) {
    out.clear();
    sixel_encode(colours.data(), kWidth, kHeight, 1, dither, output);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
  sixel_dither_unref(dither);
  sixel_output_unref(output);
}
BENCHMARK(Libsixel)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
}  // namespace quadrix

#endif  // QUADRIX_HAVE_TERMINAL
