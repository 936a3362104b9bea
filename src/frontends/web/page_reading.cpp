// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/web/page_reading.h"

#include <vector>

#include "frontends/common/english_texts.h"
#include "frontends/common/json_string.h"
#include "frontends/common/screen_reading.h"
#include "frontends/web/page_bridge.h"

namespace quadrix {
namespace {

// Writes a JSON array; append has to write one complete JSON value for each item. The comma goes
// before every item but the first, so an empty vector gives [] and nothing trails the last item.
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

// Both branches add one entry per line to rows, blinking and english, so an index means the same
// line in all three arrays.
std::string ScreenReadingJson(const Pc& pc) {
  const EnglishTexts& english = EnglishTexts::BuiltIn();
  std::vector<std::string> rows, englishRows;
  std::vector<bool> blinking;
  const bool graphics = pc.graphics.IsOpen();
  if (graphics) {
    rows = GraphicsReading(pc.graphics);
    for (const std::string& line : rows) englishRows.push_back(english.Row(SplitSegments(line)));
    blinking.assign(rows.size(), false);
  } else {
    for (int row = 1; row <= TextConsole::kRows; ++row) {
      rows.push_back(ReadableRow(pc.text, row));
      englishRows.push_back(english.Row(RowSegments(pc.text, row)));
      blinking.push_back(RowBlinks(pc.text, row));
    }
  }
  std::string json = "{\"graphics\":";
  json += graphics ? "true" : "false";
  json += ",\"cursorRow\":" + std::to_string(graphics ? 0 : pc.text.Cursor().row);
  json += ",\"rows\":";
  AppendArray(json, rows, AppendJsonString);
  json += ",\"blinking\":";
  AppendArray(json, blinking, [](std::string& out, bool b) { out += b ? "true" : "false"; });
  json += ",\"english\":";
  AppendArray(json, englishRows, AppendJsonString);
  json += '}';
  return json;
}

// The whole JSON is compared, so a cursor that only changed its row is sent too. sent_ starts
// empty and the JSON never is, so the first call always sends.
void PageReading::Publish(const Pc& pc) {
  std::string json = ScreenReadingJson(pc);
  if (json == sent_) return;
  sent_ = std::move(json);
  quadrix_page_screen_text(sent_.c_str());
}

}  // namespace quadrix
