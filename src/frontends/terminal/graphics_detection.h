// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which kind of picture the terminal can show: asked on the command line, or
// found out by asking the terminal itself (the kitty graphics query and the
// primary device attributes, where 4 means sixel) and, where it does not
// answer, from chafa's database of terminals by their environment. The same
// query asks for the pixel size of a cell (CSI 16 t) and of the text area
// (CSI 14 t), for terminals whose pty does not tell it; where asked, the
// same query also asks for the largest sixel picture (XTSMGRAPHICS), the
// terminal's name and version (XTVERSION and DA2, which tell mlterm and
// xterm apart from the rest) and whether it takes direct colours (an SGR
// with one, read back with DECRQSS), and the colours of its background and
// cursor and text (OSC 11, 12, 10), so that they can be given back when
// lent.
//
// Inside tmux only tmux's own answer counts (it never passes kitty pictures
// on; it shows sixel where it was built for it); inside screen, symbols.

#include <string>
#include <string_view>

#include "frontends/terminal/terminal_options.h"

namespace quadrix {

enum class GraphicsMode { kSymbols, kSixel, kKitty };

// Sent once at the start: a kitty query for a 1 × 1 picture (answered only
// by terminals with kitty graphics), the cell and text area sizes, then DA1,
// which every terminal answers, so that its reply marks the end of the
// answers.
inline constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
inline constexpr std::string_view kCellSizeQuery = "\x1b[16t";  // reply: CSI 6 ; height ; width t
inline constexpr std::string_view kTextAreaQuery = "\x1b[14t";  // reply: CSI 4 ; height ; width t
inline constexpr std::string_view kSixelGeometryQuery = "\x1b[?2;1;0S";  // reply: CSI ? 2 ; 0 ; width ; height S
inline constexpr std::string_view kVersionQuery = "\x1b[>0q";  // reply: DCS > | name(version) ST
inline constexpr std::string_view kSecondaryAttributesQuery = "\x1b[>c";  // reply: CSI > kind ; version ; 0 c
// A background in a colour no palette has, asked back and undone; reply:
// DCS 1 $ r … 48:2::1:2:3 m ST from a terminal that keeps direct colours.
inline constexpr std::string_view kDirectColourQuery = "\x1b[48;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m";
// reply: OSC 11 (12, 10) ; rgb:RRRR/GGGG/BBBB BEL or ST
inline constexpr std::string_view kColoursQuery = "\x1b]11;?\x07\x1b]12;?\x07\x1b]10;?\x07";
inline constexpr std::string_view kAttributesQuery = "\x1b[c";
// How long to wait for the answer.
inline constexpr int kGraphicsQueryTimeoutMs = 300;

struct GraphicsReply {
  bool complete = false;  // the DA1 reply has come
  bool sixel = false;
  bool kitty = false;
  int cellWidth = 0, cellHeight = 0;  // pixels, 0 when not told
  int areaWidth = 0, areaHeight = 0;
  int sixelMaxWidth = 0, sixelMaxHeight = 0;  // XTSMGRAPHICS, 0 when not told
  std::string version{};                       // XTVERSION's text, "XTerm(379)"
  int terminalKind = -1;                       // DA2's first parameter, -1 when not told
  bool directColour = false;                   // DECRQSS gave the direct colour back
  // OSC 11, 12 and 10, "rgb:ffff/ffff/ffff"; empty when not told
  std::string background{}, cursorColour{}, foreground{};
  std::string other;  // bytes that were not part of a reply: keys typed meanwhile
};

// Reads the answers out of what the terminal sent so far.
GraphicsReply ParseGraphicsReply(std::string_view bytes);

// What to ask besides DA1.
struct TerminalQuestions {
  bool kitty = false;          // the kitty graphics query
  bool size = false;           // the cell and text area sizes
  bool sixelGeometry = false;  // XTSMGRAPHICS
  bool identity = false;       // XTVERSION and DA2
  bool directColour = false;   // DECRQSS of a direct colour
  bool colours = false;        // OSC 11, 12 and 10
};

class TerminalDevice;
// Sends the questions and DA1, and reads the answers for at most the timeout.
GraphicsReply AskTerminal(TerminalDevice& device, const TerminalQuestions& questions);

// The terminal programs the front-end treats apart.
enum class TerminalProgram { kOther, kXterm, kKitty, kMlterm };
// From the reply (null: none came) and the environment's MLTERM,
// XTERM_VERSION and KITTY_WINDOW_ID (null when unset). An answer wins: the
// variables are lost over ssh, and inherited by programs started from the
// terminal.
TerminalProgram IdentifyTerminal(const GraphicsReply* reply, const char* mlterm, const char* xtermVersion,
                                 const char* kittyWindow);

// The largest sixel picture the terminal shows: its XTSMGRAPHICS answer,
// else xterm's default maxGraphicSize, 1000 × 1000.
struct SixelLimit {
  int width = 1000, height = 1000;
  bool operator==(const SixelLimit&) const = default;
};
SixelLimit SixelLimitFromReply(const GraphicsReply* reply);

// An OSC 11 or 12 answer's colour, "rgb:ffff/ffff/ffff": lighter than mid grey?
bool IsLightColour(std::string_view colour);

// The pixel size of a cell from the reply (the cell's own size, else the
// text area's divided by the cells); false when the terminal told neither.
bool CellSizeFromReply(const GraphicsReply& reply, int columns, int rows, int& width, int& height);

enum class Multiplexer { kNone, kTmux, kScreen };
// From TMUX, STY and TERM (null when unset).
Multiplexer DetectMultiplexer(const char* tmux, const char* sty, const char* term);

// The mode asked for, or from the terminal's reply (null: none came) and
// chafa's database.
GraphicsMode ChooseGraphicsMode(TerminalGraphics choice, const GraphicsReply* reply, Multiplexer multiplexer);

}  // namespace quadrix
