// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/graphics_detection.h"

#include <chafa.h>

#include <chrono>

#include "frontends/terminal/terminal_device.h"

// Settles how pictures are shown by asking the terminal and reading what comes back. AskTerminal
// writes one query and collects bytes until ParseGraphicsReply finds the DA1 reply, the time runs
// out or a stop signal arrives. The parsed reply then feeds CellSizeFromReply for the pixel size
// of a cell and, with the result of DetectMultiplexer, ChooseGraphicsMode, which falls back on
// chafa's database when outside a multiplexer no complete reply came.
extern char** environ;

namespace quadrix {
namespace {

constexpr std::string_view kApcStart = "\x1b_";
constexpr std::string_view kStringEnd = "\x1b\\";

// DA1's parameters, "?62;4;22": is one of them 4?
bool HasParameterFour(std::string_view parameters) {
  std::size_t start = 0;
  // The <= lets an empty last parameter be looked at too; after it start is size + 1 and the loop
  // ends.
  while (start <= parameters.size()) {
    std::size_t end = parameters.find(';', start);
    if (end == std::string_view::npos) end = parameters.size();
    // Whole parameters are compared, so the 4 in "64" does not count.
    if (parameters.substr(start, end - start) == "4") return true;
    start = end + 1;
  }
  return false;
}

// CSI Ps ; height ; width t, the reply to CSI 16 t (Ps 6) or CSI 14 t (Ps 4):
// its length, 0 when rest is not one, npos when it may be one not all there yet.
std::size_t SizeReplyLength(std::string_view rest, int& kind, int& height, int& width) {
  int values[3] = {0, 0, 0};
  int count = 0;
  std::size_t at = 2;
  bool digits = false;
  while (at < rest.size()) {
    const char c = rest[at];
    if (c >= '0' && c <= '9') {
      // Checked before the multiplication, so a value stays at or below 1000009 and cannot
      // overflow an int however many digits come.
      if (values[count] > 100000) return 0;
      values[count] = values[count] * 10 + (c - '0');
      digits = true;
    } else if (c == ';' && digits && count < 2) {
      ++count;
      digits = false;
    } else if (c == 't' && digits && count == 2 && (values[0] == 4 || values[0] == 6)) {
      kind = values[0];
      height = values[1];
      width = values[2];
      return at + 1;
    } else {
      return 0;
    }
    ++at;
  }
  return std::string_view::npos;
}

// Kitty is tested first, so a terminal that chafa lists with both gets kitty; with neither,
// symbols remain.
GraphicsMode FromDatabase() {
  ChafaTermDb* db = chafa_term_db_get_default();
  ChafaTermInfo* info = chafa_term_db_detect(db, environ);
  GraphicsMode mode = GraphicsMode::kSymbols;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    mode = GraphicsMode::kKitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    mode = GraphicsMode::kSixel;
  }
  chafa_term_info_unref(info);
  return mode;
}

}  // namespace

// Keeps no state between calls: the caller passes everything received so far each time, so a reply
// split over two reads is recognised once its rest is there.
GraphicsReply ParseGraphicsReply(std::string_view bytes) {
  GraphicsReply reply;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::string_view rest = bytes.substr(pos);
    if (rest.starts_with(kApcStart)) {  // kitty: ESC _ G i=31;OK ESC backslash
      const std::size_t end = rest.find(kStringEnd);
      if (end == std::string_view::npos) break;  // not all there yet
      const std::string_view body = rest.substr(kApcStart.size(), end - kApcStart.size());
      if (body.starts_with("Gi=31") && body.find(";OK") != std::string_view::npos) reply.kitty = true;
      // The whole string is skipped whatever it says, so a kitty error answer does not end up
      // among the keys.
      pos += end + kStringEnd.size();
      continue;
    }
    if (rest.starts_with("\x1b[") && rest.size() > 2 && rest[2] >= '0' && rest[2] <= '9') {
      int kind = 0, height = 0, width = 0;
      const std::size_t length = SizeReplyLength(rest, kind, height, width);
      if (length == std::string_view::npos) break;
      // Length 0 means some other sequence, such as a key's: it falls through and goes to other
      // byte by byte.
      if (length > 0) {
        (kind == 6 ? reply.cellWidth : reply.areaWidth) = width;
        (kind == 6 ? reply.cellHeight : reply.areaHeight) = height;
        pos += length;
        continue;
      }
    }
    if (rest.starts_with("\x1b[?")) {  // DA1: ESC [ ? 62 ; 4 c
      std::size_t end = 3;
      while (end < rest.size() && ((rest[end] >= '0' && rest[end] <= '9') || rest[end] == ';')) ++end;
      // Parameters up to the very end: the final letter has yet to come.
      if (end == rest.size()) break;
      if (rest[end] == 'c') {
        reply.complete = true;
        reply.sixel = HasParameterFour(rest.substr(3, end - 3));
        pos += end + 1;
        continue;
      }
    }
    reply.other += bytes[pos];
    ++pos;
  }
  // What is left unfinished after the DA1 reply belongs to the keys.
  if (pos < bytes.size()) reply.other += bytes.substr(pos);
  return reply;
}

bool CellSizeFromReply(const GraphicsReply& reply, int columns, int rows, int& width, int& height) {
  if (reply.cellWidth > 0 && reply.cellHeight > 0) {
    width = reply.cellWidth;
    height = reply.cellHeight;
    return true;
  }
  // An area at least as large as the cell counts keeps both quotients at 1 or more: 800 × 480
  // pixels over 80 × 24 cells gives 10 × 20.
  if (reply.areaWidth >= columns && reply.areaHeight >= rows && columns > 0 && rows > 0) {
    width = reply.areaWidth / columns;
    height = reply.areaHeight / rows;
    return true;
  }
  return false;
}

GraphicsReply AskTerminal(TerminalDevice& device, bool kittyQuery, bool sizeQuery) {
  using Clock = std::chrono::steady_clock;
  std::string query;
  if (kittyQuery) query += kKittyQuery;
  if (sizeQuery) query += std::string(kCellSizeQuery) + std::string(kTextAreaQuery);
  query += kAttributesQuery;
  device.Write(query);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kGraphicsQueryTimeoutMs);
  std::string received;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The time left is cut to whole milliseconds, so Wait is never called with 0.
    if (left <= 0) break;
    device.Wait(static_cast<int>(left));
    const std::string bytes = device.ReadAvailable();
    if (bytes.empty()) {
      // An empty read alone does not end the query; the loop waits again for what is left of the
      // same deadline.
      if (device.TakeSignals().stopSignal != 0) break;
      continue;
    }
    received += bytes;
    if (ParseGraphicsReply(received).complete) break;
  }
  return ParseGraphicsReply(received);
}

Multiplexer DetectMultiplexer(const char* tmux, const char* sty, const char* term) {
  const std::string_view termName = term ? term : "";
  // tmux is tested before screen because it may itself set TERM to "screen" or "screen-256color";
  // TMUX then decides. A variable set but empty counts as unset.
  if ((tmux && *tmux) || termName.starts_with("tmux")) return Multiplexer::kTmux;
  if ((sty && *sty) || termName.starts_with("screen")) return Multiplexer::kScreen;
  return Multiplexer::kNone;
}

GraphicsMode ChooseGraphicsMode(TerminalGraphics choice, const GraphicsReply* reply, Multiplexer multiplexer) {
  switch (choice) {
    case TerminalGraphics::kKitty: return GraphicsMode::kKitty;
    case TerminalGraphics::kSixel: return GraphicsMode::kSixel;
    case TerminalGraphics::kSymbols: return GraphicsMode::kSymbols;
    case TerminalGraphics::kAuto: break;
  }
  if (multiplexer == Multiplexer::kScreen) return GraphicsMode::kSymbols;
  if (multiplexer == Multiplexer::kTmux) {
    return reply && reply->sixel ? GraphicsMode::kSixel : GraphicsMode::kSymbols;
  }
  // Without the DA1 reply even a kitty OK is passed over, and the database decides.
  if (reply == nullptr || !reply->complete) return FromDatabase();
  // A terminal that answered is believed, also when it says it has neither.
  if (reply->kitty) return GraphicsMode::kKitty;
  return reply->sixel ? GraphicsMode::kSixel : GraphicsMode::kSymbols;
}

}  // namespace quadrix
