// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 7: a fixed picture of the absolute-value and signum functions. It is
// drawn from fixed pixels, not to the frame's unit scale: the V runs from the
// origin to the frame's top corners, the signum branches lie 20 pixels off
// the x axis.

#include "topics/signum.h"

#include "graphics/frames.h"
#include "graphics/plotter.h"
#include "platform/pc_colours.h"

namespace quadrix {
namespace {

// The function frame with the V of |x| and the two branches of sgn x, their
// captions and the title; waits for SPACE and returns to the text screen.
void PlotAbsAndSignum(TopicState& p) {
  GraphicsScreen& screen = p.pc.graphics;
  OpenGraphics(p);
  p.pc.clock.Delay(200);
  DrawFunctionAxes(p);

  screen.SetColor(colour::kYellow);  // |x|
  screen.Line(1, 1, 300, 200);
  screen.Line(300, 200, 600, 1);

  screen.SetColor(colour::kLightRed);  // sgn x, with the origin's column left free
  screen.Line(1, 220, 299, 220);
  screen.Line(301, 180, 600, 180);

  screen.SetColor(colour::kWhite);
  screen.OutTextXY(550, 40, "abs x");
  screen.OutTextXY(550, 170, "sgn x");
  screen.SetTextStyle(GraphicsFont::kTriplex, 0);
  screen.OutTextXY(1, 420, "Betragsfunktion und Signumfunktion");
  screen.SetTextStyle(GraphicsFont::kDefault, 0);

  CloseGraphicsAfterSpace(p, colour::kWhite, 250, 470, "SPACE drücken");
}

}  // namespace

void SignumModule(TopicState& p) { PlotAbsAndSignum(p); }

}  // namespace quadrix
