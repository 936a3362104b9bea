// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/replaced_file.h"

#include <cerrno>

#include "frontends/common/own_temporaries.h"
#include "frontends/common/signal_cleanup.h"
#include "system/path_names.h"

namespace quadrix {

ReplacedFile::~ReplacedFile() {
  if (file_) replacement_.Abandon(file_);
  file_ = nullptr;
  replacement_.RemoveTemporary();
  Forget();
}

void ReplacedFile::Forget() {
  Unregister(signalSlot_);
  signalSlot_ = -1;
  replacement_.LetGo();
}

std::variant<std::unique_ptr<PendingOutput>, std::string> ReplacedFile::Create(const std::string& path,
                                                                              const std::string& target, bool exists) {
  std::unique_ptr<ReplacedFile> output(new ReplacedFile(path));
  const FolderAndName place = SplitFolderAndName(target);
  FileReplacement& replacement = output->replacement_;
  if (const int error = replacement.Open(place.folder, place.name)) return CannotWrite(path, error);
  if (exists) {
    if (const int why = replacement.WhyNotReplaceable()) return CannotWrite(path, why);
    replacement.TakeOverEarlierFile();
  }
  output->prefix_ = OutputTemporaryPrefix(place.name);
  RemoveLeftFiles(replacement.Folder(), output->prefix_);
  {
    // Made and registered at once: a signal in between would leave it behind.
    const SignalsHeldBack held;
    output->file_ = replacement.MakeTemporary([&] { return RandomTemporaryName(output->prefix_); });
    if (!replacement.Temporary().empty()) {
      output->signalSlot_ = RegisterTemporaryFile({&replacement.Folder(), replacement.Temporary().c_str()});
    }
  }
  if (!output->file_) return CannotWrite(path, errno);  // the destructor removes a temporary made
  // The second descriptor holds the lock that marks the temporary as this
  // run's, also after Finish() has closed the file.
  replacement.MarkInUse();
  return std::unique_ptr<PendingOutput>(std::move(output));
}

int ReplacedFile::Completed() {
  const int error = replacement_.Complete(file_);
  file_ = nullptr;
  return error;
}

std::string ReplacedFile::Check() {
  // The temporary may have been removed from outside meanwhile.
  if (replacement_.TemporaryGone()) return Failure(ENOENT);
  if (replacement_.TargetExists()) {
    if (const int why = replacement_.WhyNotReplaceable()) return Failure(why);
  }
  if (const int why = replacement_.WhyFolderNotWritable()) return Failure(why);
  return "";
}

std::string ReplacedFile::Commit() {
  const int error = replacement_.Commit([&] { return RandomTemporaryName(prefix_); },
                                        [&] { return RandomTemporaryName(prefix_ + "kept-"); });
  if (error != 0) return Failure(error);
  Forget();
  return "";
}

}  // namespace quadrix
