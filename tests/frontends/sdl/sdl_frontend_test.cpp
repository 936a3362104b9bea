// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL front-end run for real (dummy video, dummy or disk audio), its
// window's frames compared with the headless run of the same keys.

#include "frontends/sdl/sdl_frontend.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "render/text_renderer.h"
#include "frontends/sdl/sdl_run.h"
#include "support/memory_drivers.h"
#include "support/session.h"
#include "support/temp_path.h"

namespace quadrix::testing {
namespace {

// The same keys as a headless key script: "\n" is Enter.
std::string HeadlessScript(std::string_view typed) {
  std::string script;
  for (char c : typed) script += c == '\n' ? std::string("{Enter}") : std::string(1, c);
  return script;
}

// The window's text frame against the headless screen rendered in the same
// blink and cursor phases.
void ExpectSameTextFrame(const PresentedFrame& frame, const TextConsole& headless) {
  ASSERT_FALSE(frame.graphics);
  ASSERT_EQ(frame.image.width, kTextImageWidth);
  ASSERT_EQ(frame.image.height, kTextImageHeight);
  const IndexedImage expected = RenderText(headless, frame.phases);
  EXPECT_TRUE(frame.image == expected) << "the window's text frame differs from the headless screen";
}

TEST(SdlFrontendTest, MenuLooksAsInTheHeadlessRunAndHostKeysStayWithTheWindow) {
  const std::filesystem::path pictures = testing::OwnTempPath("quadrix-sdl-screenshot-test");
  std::filesystem::remove_all(pictures);
  std::filesystem::create_directories(pictures);
  std::ofstream(pictures / "quadrix-0001.png") << "taken";
  const std::filesystem::path buildDirectory = std::filesystem::current_path();

  Session headless;
  headless.Run(kToMenu);

  SdlScript script;
  script.keys.Type(" ");
  PresentedFrame atMenu;
  script.steps = {
      [&](SdlHost& host) {
        atMenu = host.LastPresented();
        // Alt+Enter and Ctrl+F5 are the window's; Enter alone would be a wrong key here.
        std::filesystem::current_path(pictures);
        SdlKeys().Press(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT).Press(SDLK_F5, SDL_SCANCODE_F5, KMOD_LCTRL).PushAll();
        return true;
      },
      [&](SdlHost& host) {
        std::filesystem::current_path(buildDirectory);
        SDL_Window* window = SDL_GetKeyboardFocus() ? SDL_GetKeyboardFocus() : SDL_GetWindowFromID(1);
        EXPECT_TRUE(window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP));
        ExpectSameTextFrame(host.LastPresented(), headless.text());
        return true;
      },
  };
  const SdlRunResult result = RunSdl(script);
  std::filesystem::current_path(buildDirectory);

  EXPECT_EQ(result.status, 0);  // the window was closed
  ExpectSameTextFrame(atMenu, headless.text());
  ASSERT_TRUE(result.text);
  EXPECT_EQ(result.text->Cursor(), (TextPosition{43, 16}));
  EXPECT_EQ(result.text->RowText(20), headless.Row(20));  // no "E R R O R"

  // The screenshot went beside the existing one, which stays as it was.
  std::ifstream first(pictures / "quadrix-0001.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "taken");
  std::ifstream second(pictures / "quadrix-0002.png", std::ios::binary);
  char signature[8] = {};
  second.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  std::filesystem::remove_all(pictures);
}

// Keypad digits with NumLock, keypad Enter, a function key (two wrong keys
// at the menu) and Ctrl-D / Ctrl-F in the line input, all from the events a
// keyboard sends: every key arrives once.
TEST(SdlFrontendTest, KeysReachTheProgramAsInTheHeadlessRun) {
  SdlScript script;
  script.keys.Type(" ")
      .Press(SDLK_F1, SDL_SCANCODE_F1)
      .Type("3")
      .Keypad(SDLK_KP_1, SDL_SCANCODE_KP_1, "1")
      .Keypad(SDLK_KP_2, SDL_SCANCODE_KP_2, "2")
      .Press(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM)
      .Type(" 3")
      .Press(SDLK_d, SDL_SCANCODE_D, KMOD_LCTRL)
      .Press(SDLK_f, SDL_SCANCODE_F, KMOD_LCTRL);
  const SdlRunResult result = RunSdl(script);

  Session headless;
  headless.Run(std::string(kToMenu) + "{F1}312{Enter} 3{Ctrl-D}{Ctrl-F}");
  ASSERT_FALSE(headless.Ended());
  EXPECT_EQ(headless.KeysRead(), (std::vector<int>{32, 0, 59, '3', '1', '2', 13, 32, '3', 4, 6}));
  EXPECT_EQ(headless.Text(35, 7, 2), "12");  // the previous entry brought back

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.keysRead, headless.KeysRead());
  ExpectSameTextFrame(result.last, headless.text());
}

// A plot in the window: it grows while it is computed, and the last frame is
// the headless run's graphics screen pixel for pixel.
TEST(SdlFrontendTest, PlotGrowsOnScreenAndEndsAsInTheHeadlessRun) {
  // The constant 0.15 at the finest precision: each point's tenfold lies on
  // a pixel's edge, where the plotter computes in Real80, so that the plot
  // takes long enough for frames in between.
  const std::string typed = " 2" "0\n0\n0\n0\n0\n0.15\n-1\n1\n" " 9";
  SdlScript script;
  script.keys.Type(typed);
  const SdlRunResult result = RunSdl(script);

  Session headless;
  headless.Run(HeadlessScript(typed));
  ASSERT_FALSE(headless.Ended());
  ASSERT_TRUE(headless.pc().graphics.IsOpen());

  EXPECT_EQ(result.status, 0);
  ASSERT_TRUE(result.last.graphics);
  const auto& pixels = headless.pc().graphics.Pixels();
  EXPECT_TRUE(result.last.image.pixels == std::vector<std::uint8_t>(pixels.begin(), pixels.end()))
      << "the window's graphics frame differs from the headless screen";
  // Several frames while computing, each with more of the curve.
  // The screen as opened, the axes, at least one part-drawn curve, the end.
  ASSERT_GE(result.graphicsInk.size(), 4u);
  EXPECT_LT(result.graphicsInk.front(), result.graphicsInk.back());
  for (std::size_t i = 1; i < result.graphicsInk.size(); ++i) {
    EXPECT_LE(result.graphicsInk[i - 1], result.graphicsInk[i]) << "frame " << i;
  }
}

// Closing the window in the middle of a long plot ends the program at once.
TEST(SdlFrontendTest, ClosingTheWindowDuringAPlotEndsTheRunAtOnce) {
  using Clock = std::chrono::steady_clock;
  SdlScript script;
  // The finest precision, on a curve whose every point the plotter computes
  // in Real80 (see PlotGrowsOnScreenAndEndsAsInTheHeadlessRun): still growing
  // after several frames.
  script.keys.Type(" 2" "0\n0\n0\n0\n0\n0.15\n-1\n1\n" " 9");
  Clock::time_point closedAt{};
  int graphicsPresents = 0;
  script.presented = [&](SdlHost& host) {
    if (host.LastPresented().graphics && ++graphicsPresents == 3) {
      closedAt = Clock::now();
      PushQuit();
    }
  };
  const SdlRunResult result = RunSdl(script);
  const auto afterClose = Clock::now() - closedAt;

  EXPECT_EQ(result.status, 0);
  ASSERT_EQ(graphicsPresents, 3);  // closed while the curve was still growing
  // At once, not after the plot: a busy machine may take its time all the same.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(afterClose).count(), 2000);
  EXPECT_FALSE(result.text);  // it never got to the SPACE wait
}

// The program's own exit codes are the process's: 0 after "0" at the menu,
// 1 when the graphics screen cannot be opened for lack of its driver.
TEST(SdlFrontendTest, ExitStatusIsTheProgramsExitCode) {
  SdlScript normalEnd;
  normalEnd.keys.Type(" 0");
  normalEnd.steps = {[](SdlHost&) {
    ADD_FAILURE() << "the program should have ended";
    return true;
  }};
  const SdlRunResult ended = RunSdl(normalEnd);
  EXPECT_EQ(ended.status, 0);
  // The farewell screen stays in view after the program ended.
  Session farewell;
  farewell.Run(std::string(kToMenu) + "0");
  ExpectSameTextFrame(ended.last, farewell.text());

  const MemoryDrivers noDriver;
  SdlScript graphicsFailure;
  graphicsFailure.keys.Type(" 7");  // the signum picture opens the graphics screen
  graphicsFailure.drivers = &noDriver;
  const SdlRunResult result = RunSdl(graphicsFailure);
  EXPECT_EQ(result.status, 1);
  EXPECT_FALSE(result.text);  // it never waited for a key
}

TEST(SdlFrontendTest, ClosingTheWindowDuringTheTitleEndsTheRun) {
  UseTestDrivers();
  const SdlOptions options{.mute = true};
  const DriverDirectory drivers({"DRV"});
  SdlRunHooks hooks;
  std::chrono::steady_clock::time_point start;
  hooks.started = [&start](SdlHost&) {
    start = std::chrono::steady_clock::now();
    PushQuit();
  };
  EXPECT_EQ(RunSdlFrontend(options, drivers, hooks), 0);
  // Well before the title's 24 ticks of 50 ms would have ended by themselves.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

// The speaker through SDL's disk audio driver, which writes what the device
// plays to a file in real time: the title's 24 ticks of 9000 Hz, 50 ms each,
// and the disclaimer's 440 Hz for the full second of its delay.
TEST(SdlFrontendTest, TonesSoundForAsLongAsTheProgramKeepsThemOn) {
  const std::filesystem::path file = testing::OwnTempPath("quadrix-sdl-audio-test.raw");
  std::filesystem::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  SdlScript script;
  script.keys.Type(" ");
  script.mute = false;
  const SdlRunResult result = RunSdl(script);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  EXPECT_EQ(result.status, 0);

  // The device plays 32-bit float mono samples at 48 kHz.
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
  std::filesystem::remove(file);
  // The disk driver keeps time with sleeps of its own: on a busy machine they
  // run long and the device writes up to a third fewer samples than the wall
  // clock passes, so every length below is a loose bound. What they catch is
  // a tone cut short or left sounding.
  ASSERT_GT(samples.size(), 48000u * 2) << "the title and disclaimer take more than three seconds";

  // Each 10 ms: silent, about 440 Hz (8.8 sign changes) or about 9000 Hz (180).
  enum Kind { kSilent, kLow, kHigh, kOther };
  std::vector<Kind> windows;
  for (std::size_t at = 0; at + 480 <= samples.size(); at += 480) {
    double energy = 0;
    int changes = 0;
    for (std::size_t i = at; i < at + 480; ++i) {
      energy += samples[i] * samples[i];
      if (i > at && (samples[i - 1] < 0) != (samples[i] < 0)) ++changes;
    }
    const bool loud = energy / 480 > 0.01 * 0.01;
    windows.push_back(!loud ? kSilent : changes >= 6 && changes <= 12 ? kLow : changes >= 150 ? kHigh : kOther);
  }
  int ticks = 0, highWindows = 0, longestLow = 0;
  for (std::size_t i = 0; i < windows.size();) {
    std::size_t end = i;
    while (end < windows.size() && windows[end] == windows[i]) ++end;
    const int length = static_cast<int>(end - i);
    if (windows[i] == kHigh) {
      ++ticks;
      highWindows += length;
    }
    if (windows[i] == kLow) longestLow = std::max(longestLow, length);
    i = end;
  }
  EXPECT_EQ(ticks, 24);
  EXPECT_NEAR(highWindows * 10.0 / 24, 50, 20);  // a tick is 50 ms
  EXPECT_NEAR(longestLow * 10, 1000, 300);
}

// Measurements: the CPU time of waiting at the menu, and the time from a key
// press to its echo on screen. SDL's dummy and offscreen video drivers cannot
// sleep until the next event and look for one every millisecond, so the CPU
// figure means something only on a real display (run the test under Xvfb
// with SDL_VIDEODRIVER=x11). QUADRIX_IDLE_SECONDS sets the idle time: by
// default 10 s on a display, 2 s on the dummy driver; QUADRIX_MUTE=1 runs it
// without the audio device.
TEST(SdlFrontendTest, IdleCostsAlmostNothingAndEchoIsQuick) {
  using Clock = std::chrono::steady_clock;
  UseTestDrivers();
  const char* secondsSetting = std::getenv("QUADRIX_IDLE_SECONDS");
  const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  const bool realDisplay = driver != "offscreen" && driver != "dummy";
  const double idleSeconds = secondsSetting ? std::atof(secondsSetting) : realDisplay ? 10.0 : 2.0;
  const auto cpuSeconds = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  };

  double idleCpu = 0;
  std::atomic<bool> echoExpected = false;
  Clock::time_point pressedAt{};
  std::optional<Clock::duration> echoLatency;
  std::thread helper;
  SdlScript script;
  script.keys.Type(" ");
  script.mute = std::getenv("QUADRIX_MUTE") != nullptr;
  script.steps = {
      [&](SdlHost&) {  // at the menu: sit idle, then choose topic 3
        helper = std::thread([&] {
          const double before = cpuSeconds();
          std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
          idleCpu = cpuSeconds() - before;
          SdlKeys().Type("3").PushAll();
        });
        return true;
      },
      [&](SdlHost& host) {  // wait for the factorial's entry field, then type into it
        if (host.pc().text.Cursor() != TextPosition{35, 7}) return false;
        helper.join();
        helper = std::thread([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the front-end is asleep by then
          pressedAt = Clock::now();
          echoExpected = true;
          SdlKeys().Type("7").PushAll();
        });
        return true;
      },
      // Before the host sleeps again, the window shows the echo: an echo held
      // back until the next cursor toggle would still show the empty field.
      [&](SdlHost& host) {
        if (host.pc().text.At(35, 7).code != '7') return false;
        const PresentedFrame& frame = host.LastPresented();
        EXPECT_TRUE(!frame.graphics && frame.image == RenderText(host.pc().text, frame.phases));
        return true;
      },
  };
  script.presented = [&](SdlHost& host) {
    if (echoExpected && !echoLatency && host.pc().text.At(35, 7).code == '7') echoLatency = Clock::now() - pressedAt;
  };
  const SdlRunResult result = RunSdl(script);
  if (helper.joinable()) helper.join();

  EXPECT_EQ(result.status, 0);
  ASSERT_TRUE(echoLatency);
  const double latencyMs = std::chrono::duration<double, std::milli>(*echoLatency).count();
  const double idleShare = idleCpu / idleSeconds;
  std::cout << "video driver " << driver << ": idle at the menu " << idleCpu * 1000 << " ms CPU in " << idleSeconds
            << " s (" << idleShare * 100 << " % of a core); key to echo " << latencyMs << " ms\n";
  RecordProperty("idle_cpu_percent", std::to_string(idleShare * 100));
  RecordProperty("echo_latency_ms", std::to_string(latencyMs));
  if (realDisplay) {
    EXPECT_LT(idleShare, 0.01);
  }
}

}  // namespace
}  // namespace quadrix::testing
