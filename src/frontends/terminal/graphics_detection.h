#pragma once
// Which kind of picture the terminal can show: asked on the command line, or
// found out by asking the terminal itself (the kitty graphics query and the
// primary device attributes, where 4 means sixel) and, where it does not
// answer, from chafa's database of terminals by their environment.
//
// Inside tmux only tmux's own answer counts (it never passes kitty pictures
// on; it shows sixel where it was built for it); inside screen, symbols.

#include <string>
#include <string_view>

#include "frontends/terminal/terminal_options.h"

namespace quadrix {

enum class GraphicsMode { kSymbols, kSixel, kKitty };

// Sent once at the start: a kitty query for a 1 × 1 picture (answered only
// by terminals with kitty graphics), then DA1, which every terminal answers,
// so that its reply marks the end of the answers.
inline constexpr std::string_view kGraphicsQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";
// How long to wait for the answer.
inline constexpr int kGraphicsQueryTimeoutMs = 300;

struct GraphicsReply {
  bool complete = false;  // the DA1 reply has come
  bool sixel = false;
  bool kitty = false;
  std::string other;  // bytes that were not part of a reply: keys typed meanwhile
};

// Reads the answers out of what the terminal sent so far.
GraphicsReply ParseGraphicsReply(std::string_view bytes);

class TerminalDevice;
// Sends the query (without the kitty part where asked) and reads the answer
// for at most the timeout.
GraphicsReply AskTerminal(TerminalDevice& device, bool kittyQuery);

enum class Multiplexer { kNone, kTmux, kScreen };
// From TMUX, STY and TERM (null when unset).
Multiplexer DetectMultiplexer(const char* tmux, const char* sty, const char* term);

// The mode asked for, or from the terminal's reply (null: none came) and
// chafa's database.
GraphicsMode ChooseGraphicsMode(TerminalGraphics choice, const GraphicsReply* reply, Multiplexer multiplexer);

}  // namespace quadrix
