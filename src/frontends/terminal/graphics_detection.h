// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which kind of picture the terminal can show: asked on the command line, or
// found out by asking the terminal itself (the kitty graphics query and the
// primary device attributes, where 4 means sixel) and, where it does not
// answer, from chafa's database of terminals by their environment. The same
// query asks for the pixel size of a cell (CSI 16 t) and of the text area
// (CSI 14 t), for terminals whose pty does not tell it.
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
inline constexpr std::string_view kAttributesQuery = "\x1b[c";
// How long to wait for the answer.
inline constexpr int kGraphicsQueryTimeoutMs = 300;

struct GraphicsReply {
  bool complete = false;  // the DA1 reply has come
  bool sixel = false;
  bool kitty = false;
  int cellWidth = 0, cellHeight = 0;  // pixels, 0 when not told
  int areaWidth = 0, areaHeight = 0;
  std::string other;  // bytes that were not part of a reply: keys typed meanwhile
};

// Reads the answers out of what the terminal sent so far.
GraphicsReply ParseGraphicsReply(std::string_view bytes);

class TerminalDevice;
// Sends the query (the kitty part and the size part only where asked) and
// reads the answer for at most the timeout.
GraphicsReply AskTerminal(TerminalDevice& device, bool kittyQuery, bool sizeQuery);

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
