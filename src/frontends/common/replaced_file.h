// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output file replaced by a rename: written under a temporary name
// (".NAME.quadrix-PID-XXXXXX", see own_temporaries.h) in the target's
// folder, which is opened once and used only through its descriptor, and
// renamed over the target at commit. Destroyed before that, or when a
// signal ends the process, it leaves nothing behind and an existing file of
// that name untouched.
//
// The file it replaces is kept until the whole commit has succeeded: as a
// second link, or where the file system makes none (FAT, a file at its
// link limit) renamed aside to ".NAME.quadrix-kept-PID-XXXXXX", a name no
// later run removes, since it may then be the only copy. The replacement
// keeps the earlier file's permissions without the set-user-ID and
// set-group-ID bits, and its owner and group where the process may set
// them (as root).

#include <sys/types.h>

#include "frontends/common/open_folder.h"
#include "frontends/common/pending_output.h"

struct stat;

namespace quadrix {

class ReplacedFile : public PendingOutput {
 public:
  // `path` as given (for messages), `target` the file it stands for (a
  // link resolved), `earlier` its status when it exists.
  static std::variant<std::unique_ptr<PendingOutput>, std::string> Create(const std::string& path,
                                                                          const std::string& target,
                                                                          const struct stat* earlier);
  ~ReplacedFile() override;

  std::string Check() override;
  std::string Commit() override;
  void Undo() override;
  void Release() override;

 private:
  ReplacedFile(std::string path, OpenFolder folder, std::string name);
  int Completed() override;
  void Forget();
  // Keeps the file now at the target's name under kept_; errno on failure.
  int KeepEarlier();

  OpenFolder folder_;
  std::string name_;       // the target's name in the folder
  std::string temporary_;  // the temporary's name in the folder
  std::string kept_;       // the replaced file while a commit is under way
  bool keptAside_ = false;  // renamed aside, not linked: the only copy
  int lock_ = -1;           // holds the temporary's lock until it is gone
  int mode_ = 0;            // permissions of the file put in place
  uid_t owner_ = static_cast<uid_t>(-1);  // the earlier file's, or -1
  gid_t group_ = static_cast<gid_t>(-1);
  int signalSlot_ = -1;
  bool committed_ = false;
  bool replacedNothing_ = false;
};

}  // namespace quadrix
