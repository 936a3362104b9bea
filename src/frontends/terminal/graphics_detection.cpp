// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/graphics_detection.h"

#include <chafa.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "frontends/terminal/terminal_device.h"

// Finds out what the terminal is and can draw by writing one batch of queries and parsing whatever
// comes back until the DA1 reply or the timeout. AskTerminal drives the exchange and
// ParseGraphicsReply turns the bytes into a GraphicsReply, keeping bytes it does not recognise as
// typed keys. The remaining functions are plain decisions on that reply, with environment
// variables, defaults or chafa's database filling in where it is silent.
extern char** environ;

namespace quadrix {
namespace {

constexpr std::string_view kApcStart = "\x1b_";
constexpr std::string_view kStringEnd = "\x1b\\";

// DA1's parameters, "?62;4;22": is one of them 4?
bool HasParameterFour(std::string_view parameters) {
  std::size_t start = 0;
  // The <= also visits an empty last parameter; after it start lies past the end and the loop
  // stops, so substr never gets a bad position.
  while (start <= parameters.size()) {
    std::size_t end = parameters.find(';', start);
    if (end == std::string_view::npos) end = parameters.size();
    // Compares the whole parameter, so 64 or 14 does not count as 4.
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
      // Checked before the next digit is added, so a value stays at or below 1000009 and cannot
      // overflow.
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
      // Keys such as ESC [ 1 ; 5 A end here, and the caller keeps them as input.
      return 0;
    }
    ++at;
  }
  return std::string_view::npos;
}

// "62;4;22" as numbers; an empty parameter is 0, one too long -1.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    int value = 0;
    // Expects digits and semicolons only, which the caller's scan ensures. Once a value is -1 the
    // rest of its digits are skipped.
    for (std::size_t i = start; i < end && value >= 0; ++i) value = value > 100000 ? -1 : value * 10 + (text[i] - '0');
    // Runs at least once, even for empty text, so the result always has a first element.
    values.push_back(value);
    start = end + 1;
  }
  return values;
}

// DECRQSS's answer to SGR, "0;48:2::1:2:3" or "48;2;1;2;3": the probe's
// background, 1, 2, 3, kept as it was set.
bool KeepsProbeColour(std::string_view sgr) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= sgr.size()) {
    // Splits at both separators, as terminals differ in which they send back: 0;48:2::1:2:3
    // becomes 0, 48, 2, an empty part, 1, 2, 3.
    std::size_t end = sgr.find_first_of(";:", start);
    if (end == std::string_view::npos) end = sgr.size();
    parts.push_back(sgr.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i + 4 < parts.size(); ++i) {
    if (parts[i] != "48" || parts[i + 1] != "2") continue;
    std::size_t at = i + 2;
    // In that example i is 1 and part 3 is empty, so the colour is read from part 4 on; in
    // 48;2;1;2;3 it starts at part 2 directly.
    if (parts[at].empty() && at + 3 < parts.size()) ++at;  // the colour space, left out
    if (at + 2 < parts.size() && parts[at] == "1" && parts[at + 1] == "2" && parts[at + 2] == "3") return true;
  }
  return false;
}

// The body of a DCS reply (between ESC P and ESC backslash).
void ReadDeviceControlReply(std::string_view body, GraphicsReply& reply) {
  if (body.starts_with(">|")) {
    reply.version = std::string(body.substr(2));
  } else if (body.starts_with("1$r") && body.ends_with("m")) {
    // The 4 characters dropped are 1$r in front and the m at the end: 1$r0m leaves 0.
    reply.directColour = KeepsProbeColour(body.substr(3, body.size() - 4));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A colour as the terminal named it, fit to be sent back: X11's "rgb:…" or
// "#…" forms only, nothing that could end the sequence it goes in.
std::string ColourName(std::string_view body) {
  // A refused name becomes empty, the same as a colour the terminal did not tell.
  if (body.size() > 40 || !(body.starts_with("rgb:") || body.starts_with("#"))) return "";
  for (const char c : body) {
    if (!(HexDigit(c) >= 0 || c == '/' || c == ':' || c == '#' || c == 'r' || c == 'g' || c == 'b')) return "";
  }
  return std::string(body);
}

}  // namespace

// 1 to 4 hex digits a channel.
bool IsLightColour(std::string_view colour) {
  // A name in the # form is not measured and counts as not light.
  if (!colour.starts_with("rgb:")) return false;
  colour.remove_prefix(4);
  double sum = 0;
  for (int channel = 0; channel < 3; ++channel) {
    // The last channel has no slash after it, so it runs to the end of the text.
    const std::size_t end = std::min(colour.find('/'), colour.size());
    if (end == 0 || end > 4) return false;
    unsigned value = 0;
    for (const char c : colour.substr(0, end)) {
      const int digit = HexDigit(c);
      if (digit < 0) return false;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    // Scales each channel by the largest value its digits can hold, so f, ff and ffff all give 1.
    // Three channels of 8080 sum to about 1.506 and are light; three of 7f7f give about 1.494 and
    // are not.
    sum += value / static_cast<double>((1u << (4 * end)) - 1);
    colour.remove_prefix(std::min(end + 1, colour.size()));
  }
  return sum > 1.5;
}

namespace {

GraphicsMode FromDatabase() {
  ChafaTermDb* db = chafa_term_db_get_default();
  ChafaTermInfo* info = chafa_term_db_detect(db, environ);
  GraphicsMode mode = GraphicsMode::kSymbols;
  // Kitty is tested first, so a terminal listed with both gets kitty pictures.
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    mode = GraphicsMode::kKitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    mode = GraphicsMode::kSixel;
  }
  chafa_term_info_unref(info);
  return mode;
}

}  // namespace

// Keeps no state between calls: it is given everything received so far and starts again from the
// first byte. A sequence still lacking its end stops the loop, and its bytes go to other for now;
// once the rest has arrived, a later call reads it whole.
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
      pos += end + kStringEnd.size();
      continue;
    }
    // The digit test leaves arrow keys (ESC [ A) and the replies starting with ? or > to the code
    // further down.
    if (rest.starts_with("\x1b[") && rest.size() > 2 && rest[2] >= '0' && rest[2] <= '9') {
      int kind = 0, height = 0, width = 0;
      const std::size_t length = SizeReplyLength(rest, kind, height, width);
      if (length == std::string_view::npos) break;
      if (length > 0) {
        (kind == 6 ? reply.cellWidth : reply.areaWidth) = width;
        (kind == 6 ? reply.cellHeight : reply.areaHeight) = height;
        pos += length;
        continue;
      }
    }
    if (rest.starts_with("\x1b]")) {  // OSC 11 ; rgb:… BEL or ST
      const std::size_t bell = rest.find('\a'), stringEnd = rest.find(kStringEnd);
      // The terminator that comes first ends the reply, so a later reply's ending is not taken for
      // this one's; BEL is then skipped as 1 byte, ST as 2.
      const std::size_t end = std::min(bell, stringEnd);
      if (end == std::string_view::npos) break;
      const std::string_view body = rest.substr(2, end - 2);
      if (body.starts_with("11;")) reply.background = ColourName(body.substr(3));
      if (body.starts_with("12;")) reply.cursorColour = ColourName(body.substr(3));
      if (body.starts_with("10;")) reply.foreground = ColourName(body.substr(3));
      pos += end + (end == bell ? 1 : kStringEnd.size());
      continue;
    }
    if (rest.starts_with("\x1bP")) {  // XTVERSION, DECRQSS: ESC P … ESC backslash
      const std::size_t end = rest.find(kStringEnd);
      if (end == std::string_view::npos) break;
      ReadDeviceControlReply(rest.substr(2, end - 2), reply);
      pos += end + kStringEnd.size();
      continue;
    }
    if (rest.starts_with("\x1b[?") || rest.starts_with("\x1b[>")) {
      std::size_t end = 3;
      while (end < rest.size() && ((rest[end] >= '0' && rest[end] <= '9') || rest[end] == ';')) ++end;
      // No final byte has come yet, so the kind of reply is still unknown.
      if (end == rest.size()) break;
      const std::string_view parameters = rest.substr(3, end - 3);
      const bool secondary = rest[2] == '>';
      if (!secondary && rest[end] == 'c') {  // DA1: ESC [ ? 62 ; 4 c
        reply.complete = true;
        reply.sixel = HasParameterFour(parameters);
        pos += end + 1;
        continue;
      }
      if (!secondary && rest[end] == 'S') {  // XTSMGRAPHICS: ESC [ ? 2 ; 0 ; width ; height S
        const std::vector<int> values = Parameters(parameters);
        // Taken only when the status, the second value, is 0 and both sizes are positive;
        // otherwise the reply is swallowed and the limits stay 0.
        if (values.size() == 4 && values[0] == 2 && values[1] == 0 && values[2] > 0 && values[3] > 0) {
          reply.sixelMaxWidth = values[2];
          reply.sixelMaxHeight = values[3];
        }
        pos += end + 1;
        continue;
      }
      if (secondary && rest[end] == 'c') {  // DA2: ESC [ > 24 ; 279 ; 0 c
        reply.terminalKind = Parameters(parameters).front();
        pos += end + 1;
        continue;
      }
    }
    // Moves on by a single byte, so a real reply right after a key press is still recognised.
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
  // An area at least as large as the cell counts makes both quotients 1 or more; the remainder is
  // dropped, so 808 pixels over 80 columns give 10. On false, width and height are left untouched.
  if (reply.areaWidth >= columns && reply.areaHeight >= rows && columns > 0 && rows > 0) {
    width = reply.areaWidth / columns;
    height = reply.areaHeight / rows;
    return true;
  }
  return false;
}

GraphicsReply AskTerminal(TerminalDevice& device, const TerminalQuestions& questions) {
  using Clock = std::chrono::steady_clock;
  std::string query;
  if (questions.kitty) query += kKittyQuery;
  if (questions.size) query += std::string(kCellSizeQuery) + std::string(kTextAreaQuery);
  if (questions.sixelGeometry) query += kSixelGeometryQuery;
  if (questions.identity) query += std::string(kVersionQuery) + std::string(kSecondaryAttributesQuery);
  if (questions.directColour) query += kDirectColourQuery;
  if (questions.colours) query += kColoursQuery;
  // Has to stay last: its reply sets complete and ends the waiting, so answers to a query placed
  // after it could be missed.
  query += kAttributesQuery;
  device.Write(query);
  // One deadline for the whole exchange, so bytes trickling in do not prolong it.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kGraphicsQueryTimeoutMs);
  std::string received;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    device.Wait(static_cast<int>(left));
    const std::string bytes = device.ReadAvailable();
    // Waking without input is not the end: only a stop signal breaks off, anything else waits out
    // the time left.
    if (bytes.empty()) {
      if (device.TakeSignals().stopSignal != 0) break;
      continue;
    }
    received += bytes;
    if (ParseGraphicsReply(received).complete) break;
  }
  // After a timeout this still returns the answers that did come, with complete false, and the
  // typed keys in other.
  return ParseGraphicsReply(received);
}

TerminalProgram IdentifyTerminal(const GraphicsReply* reply, const char* mlterm, const char* xtermVersion,
                                 const char* kittyWindow) {
  if (reply) {
    const std::string_view version = reply->version;
    if (version.starts_with("XTerm(")) return TerminalProgram::kXterm;
    if (version.starts_with("kitty(")) return TerminalProgram::kKitty;
    if (version.starts_with("mlterm") || reply->terminalKind == 24) return TerminalProgram::kMlterm;
    // A terminal that names itself as something else ends the search here, so inherited variables
    // cannot override it. Without a name, and with a kind other than 24, the variables decide.
    if (!version.empty()) return TerminalProgram::kOther;
  }
  if (mlterm && *mlterm) return TerminalProgram::kMlterm;
  if (kittyWindow && *kittyWindow) return TerminalProgram::kKitty;
  if (xtermVersion && *xtermVersion) return TerminalProgram::kXterm;
  return TerminalProgram::kOther;
}

SixelLimit SixelLimitFromReply(const GraphicsReply* reply) {
  // One side alone is not used: both must be told, or the default pair applies.
  if (reply && reply->sixelMaxWidth > 0 && reply->sixelMaxHeight > 0) {
    return {reply->sixelMaxWidth, reply->sixelMaxHeight};
  }
  return {};
}

Multiplexer DetectMultiplexer(const char* tmux, const char* sty, const char* term) {
  const std::string_view termName = term ? term : "";
  // Tested before screen because TERM may begin with screen inside tmux too; a set TMUX then
  // decides.
  if ((tmux && *tmux) || termName.starts_with("tmux")) return Multiplexer::kTmux;
  if ((sty && *sty) || termName.starts_with("screen")) return Multiplexer::kScreen;
  return Multiplexer::kNone;
}

GraphicsMode ChooseGraphicsMode(TerminalGraphics choice, const GraphicsReply* reply, Multiplexer multiplexer) {
  // An explicit choice returns at once, whatever the reply or multiplexer says.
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
  // Without the DA1 reply, even a kitty answer already received is passed over in favour of the
  // database.
  if (reply == nullptr || !reply->complete) return FromDatabase();
  // A terminal that answered is believed, also when it says it has neither.
  if (reply->kitty) return GraphicsMode::kKitty;
  return reply->sixel ? GraphicsMode::kSixel : GraphicsMode::kSymbols;
}

}  // namespace quadrix
