#include "platform/graphics_screen.h"

// Placeholder until the graphics service is built: opening always fails.
namespace quadrix {

class StrokeFont {};

GraphicsScreen::GraphicsScreen(Host& host, TextConsole& text, const DriverSource& drivers)
    : host_(host), text_(text), drivers_(drivers) {}
GraphicsScreen::~GraphicsScreen() = default;

void GraphicsScreen::Open() {}
void GraphicsScreen::Close() {
  text_.SetTextMode();
  open_ = false;
}
void GraphicsScreen::RequireOpen() {
  if (open_) return;
  text_.Write("BGI Error: Graphics not initialized (use InitGraph)");
  text_.LineBreak();
  throw ProgramExit{1};
}
void GraphicsScreen::Clear() { RequireOpen(); }
void GraphicsScreen::SetColor(int colour) {
  RequireOpen();
  colour_ = colour;
}
void GraphicsScreen::Line(std::int16_t, std::int16_t, std::int16_t, std::int16_t) { RequireOpen(); }
void GraphicsScreen::Circle(std::int16_t, std::int16_t, std::int16_t) { RequireOpen(); }
void GraphicsScreen::OutTextXY(std::int16_t, std::int16_t, std::string_view) { RequireOpen(); }
void GraphicsScreen::SetTextStyle(GraphicsFont, int) { RequireOpen(); }
void GraphicsScreen::PutPixel(int, int) {}

}  // namespace quadrix
