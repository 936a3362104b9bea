// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output that appears complete or not at all. Its bytes are written now
// and reach their target only when every output of the run has succeeded.
// There are two kinds behind the one interface: a file, written under a
// temporary name in its folder and renamed into place (replaced_file.h), and
// a device such as /dev/stdout or a pipe, which cannot be renamed over and
// gets the bytes, kept meanwhile in an unnamed temporary file, at its
// delivery (device_output.h).
//
// Putting several outputs in place is all or nothing (CommitAll): each is
// checked before the first is delivered or renamed, and the file each one
// replaces is kept until all have succeeded, so that a later failure can put
// the earlier files back.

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
  [[nodiscard]] virtual std::string Check() = 0;
  // What cannot be taken back and may wait on a slow reader (a device's
  // bytes): after every step is checked, before the first is put in place,
  // with the signals let through. The message on failure, else "".
  [[nodiscard]] virtual std::string Deliver() { return ""; }
  // Puts it in place and keeps what it replaces; the message on failure, else "".
  [[nodiscard]] virtual std::string Commit() = 0;
  // After a later step failed: what it replaced back in place.
  virtual void Undo() = 0;
  // After every step succeeded: drops what was kept.
  virtual void Release() = 0;
};

// Checks every step, delivers each, then commits them in order with the
// signals held back, so that none cuts the whole in half; on a failure
// undoes those already done, in reverse. A signal that came meanwhile ends
// the process before anything is replaced. Returns the first message, else "".
[[nodiscard]] std::string CommitAll(const std::vector<CommitStep*>& steps);

class PendingOutput : public CommitStep {
 public:
  // The output for this path, or the message (one line, without
  // "quadrix: ") why it cannot be made.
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
  // Completes the bytes; returns the message on failure, else "".
  [[nodiscard]] std::string Finish();

  // Writes a whole output that way at once; returns the message on failure, else "".
  [[nodiscard]] static std::string WriteFile(const std::string& path, std::string_view bytes);

 protected:
  PendingOutput(std::string path, std::FILE* file) : path_(std::move(path)), file_(file) {}
  // The last part of Finish() once the bytes are flushed: the errno of a
  // failure, else 0.
  virtual int Completed() = 0;
  // "PATH kann nicht geschrieben werden: …"
  std::string Failure(int errorNumber) const;

  std::string path_;  // as given, for messages
  std::FILE* file_;
  int errorNumber_ = 0;
};

// The message for an output that cannot be written.
std::string CannotWrite(const std::string& path, int errorNumber);

}  // namespace quadrix
