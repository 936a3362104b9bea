// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC's 640×480, 16-colour graphics screen behind a BGI-style service.
//
// The framebuffer holds colour numbers 0-15. Every primitive clips at the
// screen's edges and takes 16-bit signed coordinates, as the service did.
// Opening needs the service's driver file from the driver directory; the
// files come through a DriverSource so that this class does no file I/O.
// When the screen could not be opened, the first drawing operation writes
// "BGI Error: Graphics not initialized (use InitGraph)" on the text console
// and ends the program with exit code 1 (ProgramExit).
//
// The default font is the driver's 8×8 bitmap font. The triplex font is a
// Hershey stroke font read at Open; without it, triplex text is written in
// the 8×8 font. Texts are clipped pixel by pixel, so a character at an edge
// shows its visible part.
//
// Besides the pixels the screen keeps a record of the texts written on it
// (where, in which colour and font), so that a front-end that cannot show
// small pixels can show them as characters. A text leaves the record when
// the screen is cleared, when another text is written over its place, or
// when something is drawn in black across it (the program's way of erasing).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/text_console.h"

namespace quadrix {

// Supplies the graphics service's files by name ("VGA640.DRV", "TRIPLEX.JHF").
class DriverSource {
 public:
  virtual ~DriverSource() = default;
  [[nodiscard]] virtual std::optional<std::vector<std::uint8_t>> Load(std::string_view fileName) const = 0;
  // Where Load looks, for the message when a file is missing.
  virtual std::string Where() const { return {}; }
};

inline constexpr std::string_view kDriverFileName = "VGA640.DRV";
inline constexpr std::string_view kTriplexFileName = "TRIPLEX.JHF";

enum class GraphicsFont { kDefault, kTriplex };

class StrokeFont;

// A text as written on the graphics screen, and the box of pixels it covers.
struct GraphicsText {
  int x = 0, y = 0;  // top left
  int width = 0, height = 0;
  int colour = 0;
  GraphicsFont font = GraphicsFont::kDefault;  // the font it was drawn in
  std::string utf8;
  bool operator==(const GraphicsText&) const = default;
};

class GraphicsScreen {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  GraphicsScreen(Host& host, TextConsole& text, const DriverSource& drivers);
  ~GraphicsScreen();

  // Detects the adapter and opens 640×480×16 with the driver from the driver
  // directory. Reports nothing: a failure shows at the next drawing operation.
  void Open();
  // Back to the text mode that was active: its cells are blank afterwards.
  void Close();
  bool IsOpen() const { return open_; }

  void Clear();  // the whole screen in colour 0
  void SetColor(int colour);  // 0-15; higher bits are dropped
  int Color() const { return colour_; }
  void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);  // both ends drawn
  void Circle(std::int16_t x, std::int16_t y, std::int16_t radius);
  void OutTextXY(std::int16_t x, std::int16_t y, std::string_view utf8);  // top left at (x, y)
  void SetTextStyle(GraphicsFont font, int size);                          // horizontal, size 0 only

  std::uint8_t Pixel(int x, int y) const { return pixels_[y * kWidth + x]; }
  const std::array<std::uint8_t, kWidth * kHeight>& Pixels() const { return pixels_; }
  // Grows with every change of the picture; a front-end presents when it moved.
  std::uint64_t Generation() const { return generation_; }
  // The texts that are still on the screen, in the order they were written.
  const std::vector<GraphicsText>& Texts() const { return texts_; }

 private:
  void RequireOpen();  // the "not initialized" failure
  void PutPixel(int x, int y);
  // The primitives behind the public calls, in plain int coordinates so that
  // text can place strokes beyond the 16-bit range without wrapping.
  void DrawLine(int x1, int y1, int x2, int y2);
  void DrawHorizontal(int xFrom, int xTo, int y);
  void DrawVertical(int x, int yFrom, int yTo);
  void DrawSloped(int x1, int y1, int x2, int y2);
  void DrawBitmapGlyph(int x, int y, std::uint8_t code);
  // Return the box the text covers.
  GraphicsText DrawBitmapText(int x, int y, std::string_view cp437);
  GraphicsText DrawStrokeText(int x, int y, std::string_view cp437);
  // Drops the texts whose box meets the given one (inclusive corners).
  void DropTextsIn(int left, int top, int right, int bottom);
  void DropTextsUnderBlack(int x1, int y1, int x2, int y2);

  Host& host_;
  TextConsole& text_;
  const DriverSource& drivers_;
  std::string openFailure_;  // why the last Open failed, for ProgramExit
  bool open_ = false;
  int colour_ = 15;
  GraphicsFont font_ = GraphicsFont::kDefault;
  std::vector<std::uint8_t> font8x8_;        // 256 glyphs × 8 rows, MSB = left pixel
  std::unique_ptr<StrokeFont> triplex_;      // null when its file is missing
  std::array<std::uint8_t, kWidth * kHeight> pixels_{};
  std::uint64_t generation_ = 0;
  std::vector<GraphicsText> texts_;
};

}  // namespace quadrix
