#pragma once
// An output file that appears complete or not at all. It is written under a
// temporary name in its folder (".NAME.XXXXXX") and only Commit() renames it
// into place; destroyed before that, it leaves nothing behind and an existing
// file of that name untouched. A target that is not a regular file (a device
// such as /dev/stdout, a pipe) cannot be renamed over: its bytes wait in an
// unnamed temporary file and Commit() copies them to it.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace quadrix {

class PendingOutput {
 public:
  // The temporary file, or the message (one line, without "quadrix: ") why it cannot be made.
  static std::variant<std::unique_ptr<PendingOutput>, std::string> Create(const std::string& path);
  ~PendingOutput();
  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;

  // Buffered; the first failure is kept for Finish().
  void Write(std::string_view bytes);
  // Moves the write position (SEEK_SET, SEEK_CUR, SEEK_END), for a writer that
  // goes back to fill in what it knows only at the end (a video's index);
  // returns the new position, or -1 after a failure.
  std::int64_t Seek(std::int64_t offset, int whence);
  // Completes the temporary file; returns the message on failure, else "".
  std::string Finish();
  // Puts the finished output in place; returns the message on failure, else "".
  std::string Commit();
  bool GoesToADevice() const { return temporaryPath_.empty(); }

  // Writes a whole file that way at once; returns the message on failure, else "".
  static std::string WriteFile(const std::string& path, std::string_view bytes);

 private:
  PendingOutput(std::string path, std::string temporaryPath, std::FILE* file, int mode);
  std::string Failure(int errorNumber) const;
  std::string CopyToDevice();

  std::string path_;           // as given, for messages
  std::string temporaryPath_;  // empty for a device
  std::FILE* file_;
  int mode_;  // permissions of the file put in place
  int errorNumber_ = 0;
  bool committed_ = false;
};

}  // namespace quadrix
