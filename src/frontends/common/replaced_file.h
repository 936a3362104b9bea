// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output file replaced by a rename (system/file_replacement.h): written
// under a temporary name (".NAME.quadrix-PID-XXXXXX", see own_temporaries.h)
// in the target's folder and renamed over the target at commit. Destroyed
// before that, or when a signal ends the process, it leaves nothing behind
// and an existing file of that name untouched.
//
// The file it replaces is kept until the whole commit has succeeded: a
// second link under a temporary's name, or where no link can be made a name
// of its own (".NAME.quadrix-kept-PID-XXXXXX") that no later run removes,
// since it may then be the only copy.

#include "frontends/common/pending_output.h"
#include "system/file_replacement.h"

namespace quadrix {

class ReplacedFile : public PendingOutput {
 public:
  // `path` as given (for messages), `target` the file it stands for (a
  // link resolved); `exists`: there is a file there now.
  static std::variant<std::unique_ptr<PendingOutput>, std::string> Create(const std::string& path,
                                                                          const std::string& target, bool exists);
  ~ReplacedFile() override;

  std::string Check() override;
  std::string Commit() override;
  void Undo() override { replacement_.Undo(); }
  void Release() override { replacement_.Release(); }

 private:
  explicit ReplacedFile(const std::string& path) : PendingOutput(path, nullptr) {}
  int Completed() override;
  void Forget();

  FileReplacement replacement_;
  std::string prefix_;  // of its temporaries' names
  int signalSlot_ = -1;
};

}  // namespace quadrix
