// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/web/page_reading.h"

#include <vector>

#include "frontends/common/english_texts.h"
#include "frontends/common/json_string.h"
#include "frontends/common/picture_description.h"
#include "frontends/common/screen_reading.h"
#include "frontends/web/curve_reading.h"
#include "frontends/web/page_bridge.h"

namespace quadrix {
namespace {

// The comma goes before each item except the first, so an empty vector gives [] and no comma
// trails, which JSON forbids. The caller's append writes each item in its own JSON form.
template <typename T, typename Append>
void AppendArray(std::string& out, const std::vector<T>& items, Append append) {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    append(out, items[i]);
  }
  out += ']';
}

}  // namespace

std::string ScreenReadingJson(const Program& program) {
  const Pc& pc = program.pc;
  const EnglishTexts& english = EnglishTexts::BuiltIn();
  const ScreenLines lines = ReadScreenLines(pc.text, pc.graphics, DescribePicture(program));
  std::vector<std::string> englishRows;
  for (const std::vector<std::string>& segments : lines.segments) englishRows.push_back(english.Row(segments));
  std::string json = "{\"graphics\":";
  json += lines.graphics ? "true" : "false";
  json += ",\"cursorRow\":" + std::to_string(lines.cursorRow);
  json += ",\"rows\":";
  AppendArray(json, lines.rows, AppendJsonString);
  json += ",\"blinking\":";
  AppendArray(json, lines.blinking, [](std::string& out, bool b) { out += b ? "true" : "false"; });
  json += ",\"english\":";
  AppendArray(json, englishRows, AppendJsonString);
  json += ",\"cursorField\":";
  // The text cursor means nothing on a graphics screen, so the field is then an empty string and
  // the key is still present.
  AppendJsonString(json, lines.graphics ? "" : FieldAt(pc.text, pc.text.Cursor().row, pc.text.Cursor().column));
  if (lines.graphics && KindOfPicture(pc.graphics) == PictureKind::kPlot) {
    json += ",\"curve\":";
    json += CurveReadingJson(program.plot);
  }
  json += '}';
  return json;
}

void PageReading::Publish(const Program& program) {
  const GraphicsScreen& screen = program.pc.graphics;
  // Needs sentGraphics_ as well: after a text screen sentGeneration_ is only a filler 0. Text
  // screens never return here; they are read each time and compared as JSON below.
  if (screen.IsOpen() && sentGraphics_ && sentGeneration_ == screen.Generation()) return;
  sentGraphics_ = screen.IsOpen();
  // Recorded before the comparison: if generation 8 reads the same as 7, nothing is sent, yet the
  // next call at 8 returns without building the JSON.
  sentGeneration_ = screen.IsOpen() ? screen.Generation() : 0;
  std::string json = ScreenReadingJson(program);
  if (json == sent_) return;
  sent_ = std::move(json);
  quadrix_page_screen_text(sent_.c_str());
}

}  // namespace quadrix
