// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/pending_output.h"

#include <cerrno>

#include "frontends/common/device_output.h"
#include "frontends/common/message_text.h"
#include "frontends/common/replaced_file.h"
#include "frontends/common/signal_cleanup.h"
#include "system/file_positions.h"
#include "system/path_lookup.h"

namespace quadrix {
// Makes outputs whose bytes are written now and put in place together at the end. Create picks the
// kind of output from what the path leads to; Write, Seek and ReadAt then work on its stream and
// share errorNumber_, where the first failure stays and turns later calls away. Finish belongs
// before CommitAll, because it flushes the buffer, lets the subclass complete the bytes and
// reports a kept failure. WriteFile runs that whole sequence for a single output.
std::string CannotWrite(const std::string& path, int errorNumber) {
  return Shown(path) + " kann nicht geschrieben werden: " + ReasonText(errorNumber);
}

std::string CommitAll(const std::vector<CommitStep*>& steps) {
  for (CommitStep* step : steps) {
    if (std::string error = step->Check(); !error.empty()) return error;
  }
  for (CommitStep* step : steps) {
    if (std::string error = step->Deliver(); !error.empty()) return error;
  }
  // Lives until the function returns, so undoing and releasing also run with the signals held
  // back.
  const SignalsHeldBack held;
  // Interrupted meanwhile: the signal ends the run once it is let through,
  // with nothing replaced.
  if (held.SignalWaiting()) return "";
  for (std::size_t done = 0; done < steps.size(); ++done) {
    // The failing step is not undone itself, only those before it: a failure at index 2 undoes
    // step 1, then step 0.
    if (std::string error = steps[done]->Commit(); !error.empty()) {
      while (done > 0) steps[--done]->Undo();
      return error;
    }
  }
  for (CommitStep* step : steps) step->Release();
  return "";
}

std::variant<std::unique_ptr<PendingOutput>, std::string> PendingOutput::Create(const std::string& path) {
  // A link to a regular file is written through: the file is replaced, the link stays.
  const std::string target = ResolvedFileLink(path);
  const PathKind kind = KindOfPath(target);
  if (kind == PathKind::kFolder) return CannotWrite(path, EISDIR);
  if (kind == PathKind::kDevice) return DeviceOutput::Create(target);
  return ReplacedFile::Create(path, target, kind == PathKind::kFile);
}

PendingOutput::~PendingOutput() {
  if (file_) std::fclose(file_);
}

std::string PendingOutput::Failure(int errorNumber) const { return CannotWrite(path_, errorNumber); }

void PendingOutput::Write(std::string_view bytes) {
  if (errorNumber_ != 0 || bytes.empty()) return;
  // A short write need not set errno; EIO then stands in, because 0 in errorNumber_ would read as
  // success.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) errorNumber_ = errno ? errno : EIO;
}

std::int64_t PendingOutput::Seek(std::int64_t offset, int whence) {
  if (errorNumber_ != 0) return -1;
  const std::int64_t position = SeekStream(file_, offset, whence);
  if (position < 0) errorNumber_ = errno ? errno : EIO;
  return position;
}

std::int64_t PendingOutput::ReadAt(std::int64_t offset, char* bytes, std::size_t size) {
  if (errorNumber_ != 0) return -1;
  // Bytes still in the stream's buffer have to reach the file before they can be read back from
  // it.
  if (std::fflush(file_) != 0) {
    errorNumber_ = errno ? errno : EIO;
    return -1;
  }
  const std::int64_t got = ReadStreamAt(file_, offset, bytes, size);
  if (got < 0) errorNumber_ = errno ? errno : EIO;
  return got;
}

std::string PendingOutput::Finish() {
  if (errorNumber_ == 0 && std::fflush(file_) != 0) errorNumber_ = errno;
  // Completed sees only a stream whose earlier writes and flush all succeeded.
  if (errorNumber_ == 0) errorNumber_ = Completed();
  return errorNumber_ == 0 ? "" : Failure(errorNumber_);
}

std::string PendingOutput::WriteFile(const std::string& path, std::string_view bytes) {
  auto created = Create(path);
  if (const auto* message = std::get_if<std::string>(&created)) return *message;
  PendingOutput& file = *std::get<std::unique_ptr<PendingOutput>>(created);
  file.Write(bytes);
  if (std::string error = file.Finish(); !error.empty()) return error;
  return CommitAll({&file});
}

}  // namespace quadrix
