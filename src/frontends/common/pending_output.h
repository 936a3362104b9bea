// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output file that appears complete or not at all. It is written under a
// temporary name in its folder (".NAME.quadrix-PID-XXXXXX", see
// own_temporaries.h) and only Commit() renames it into place; destroyed
// before that, or when a signal ends the process, it leaves nothing behind
// and an existing file of that name untouched. A target that is not a
// regular file (a device such as /dev/stdout, a pipe) cannot be renamed over:
// its bytes wait in an unnamed temporary file and Commit() copies them to it.
//
// Putting several outputs in place is all or nothing (CommitAll): each is
// checked before the first is renamed, and the file each one replaces is
// kept (a second link to it) until all have succeeded, so that a later
// failure can put the earlier files back.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quadrix {

// One of the outputs a run puts in place together.
class CommitStep {
 public:
  virtual ~CommitStep() = default;
  // Whether it can still be put in place; the message, else "".
  virtual std::string Check() = 0;
  // Puts it in place and keeps what it replaces; the message on failure, else "".
  virtual std::string Commit() = 0;
  // After a later step failed: what it replaced back in place.
  virtual void Undo() = 0;
  // After every step succeeded: drops what was kept.
  virtual void Release() = 0;
};

// Checks every step, then commits them in order; on a failure undoes those
// already done, in reverse. Returns the first message, else "".
std::string CommitAll(const std::vector<CommitStep*>& steps);

class PendingOutput : public CommitStep {
 public:
  // The temporary file, or the message (one line, without "quadrix: ") why
  // it cannot be made. Temporaries that killed runs left beside the target
  // are removed first.
  static std::variant<std::unique_ptr<PendingOutput>, std::string> Create(const std::string& path);
  ~PendingOutput() override;
  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;

  // Buffered; the first failure is kept for Finish().
  void Write(std::string_view bytes);
  // Whether a write has failed yet (the bytes that reached the file so far).
  bool Failed() const { return errorNumber_ != 0; }
  // That failure as the message that names the file and the cause; "" while none failed.
  std::string Error() const { return errorNumber_ == 0 ? "" : Failure(errorNumber_); }
  // Moves the write position (SEEK_SET, SEEK_CUR, SEEK_END), for a writer that
  // goes back to fill in what it knows only at the end (a video's index);
  // returns the new position, or -1 after a failure.
  std::int64_t Seek(std::int64_t offset, int whence);
  // Reads back bytes written so far (a video's index moved to the front at
  // the end); the count read, 0 at the end, or -1 after a failure.
  std::int64_t ReadAt(std::int64_t offset, char* bytes, std::size_t size);
  // Completes the temporary file; returns the message on failure, else "".
  std::string Finish();
  bool GoesToADevice() const { return temporaryPath_.empty(); }
  // For a device: copies the bytes to it (not undone); the message on failure, else "".
  std::string CopyToDevice();

  std::string Check() override;
  std::string Commit() override;
  void Undo() override;
  void Release() override;

  // Writes a whole file that way at once; returns the message on failure, else "".
  static std::string WriteFile(const std::string& path, std::string_view bytes);

 private:
  PendingOutput(std::string path, std::string target, std::string temporaryPath, std::FILE* file, int mode);
  std::string Failure(int errorNumber) const;
  void Forget();

  std::string path_;           // as given, for messages
  std::string target_;         // the file replaced: a link resolved
  std::string temporaryPath_;  // empty for a device
  std::string keptPath_;       // the replaced file's second link while a commit is under way
  std::FILE* file_;
  int lock_ = -1;              // holds the temporary's lock until it is gone
  int mode_;                   // permissions of the file put in place
  int errorNumber_ = 0;
  int signalSlot_ = -1;
  bool committed_ = false;
  bool replacedNothing_ = false;
};

}  // namespace quadrix
