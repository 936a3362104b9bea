// SPDX-License-Identifier: GPL-3.0-or-later
// What the window front-end says when it goes without a window or without
// sound: one German line each, the libraries' own text only on request.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/application.h"
#include "frontends/sdl/sdl_run.h"

namespace quadrix::testing {
namespace {

// Sets an environment variable for the life of the object, as it was after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class CapturedErrors {
 public:
  CapturedErrors() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~CapturedErrors() { std::cerr.rdbuf(saved_); }
  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* saved_;
};

TEST(SdlMessagesTest, NoWindowIsOneGermanLineAndExitStatus2) {
  const ScopedEnvironment video("SDL_VIDEODRIVER", "no-such-driver");
  for (const char* debug : {static_cast<const char*>(nullptr), "1"}) {
    const ScopedEnvironment wanted("QUADRIX_DEBUG", debug);
    const char* const argv[] = {"quadrix", "--frontend=sdl"};
    CapturedErrors errors;
    EXPECT_EQ(RunApplication(2, argv), 2);
    const std::string line = "quadrix: kein Fenster: keine Anzeige erreichbar";
    if (debug) {
      // SDL's own reason follows in brackets, in SDL's words.
      EXPECT_EQ(errors.Text().substr(0, line.size() + 2), line + " (") << errors.Text();
      EXPECT_TRUE(errors.Text().ends_with(")\n")) << errors.Text();
    } else {
      EXPECT_EQ(errors.Text(), line + "\n");
    }
  }
}

TEST(SdlMessagesTest, NoSoundIsSaidOnceAndTheProgramGoesOn) {
  const ScopedEnvironment audio("SDL_AUDIODRIVER", "no-such-driver");
  const ScopedEnvironment wanted("QUADRIX_DEBUG", nullptr);
  SdlScript script;
  script.keys.Type(" 0");  // the title's ticks, the disclaimer's tone, the menu, the end
  script.mute = false;
  CapturedErrors errors;
  const SdlRunResult result = RunSdl(script);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(errors.Text(), "quadrix: kein Ton: kein Audiogerät nutzbar\n");
}

}  // namespace
}  // namespace quadrix::testing
