// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replacing a file by a rename, all within its folder, which is opened once
// (open_folder.h) so that a folder swapped meanwhile leads nowhere else:
// the new contents are written to a temporary in the same folder, and the
// commit renames it over the file. Every call answers 0 or the errno value
// of its failure.
//
// Until the caller releases it, the file replaced is kept: as a second link
// where the file system makes one, else (FAT, a file at its link limit, a
// file system without links) renamed aside to a hidden name, so that Undo()
// can put it back either way. The replacement gets the earlier file's
// permissions without the set-user-ID and set-group-ID bits, and its owner
// and group where this process may set them (as root; a user may give a
// group of their own); a file system that keeps no permissions keeps its
// own.
//
// On Windows the replacement gets the permissions its folder gives a new
// file (it keeps no others), a file open in another program without leave
// to delete it cannot be replaced (WhyNotReplaceable() says so before the
// run), and the commit is a MoveFileEx that replaces and writes through.

#include <cstdio>
#include <functional>
#include <string>

#include "system/open_folder.h"

namespace quadrix {

class FileReplacement {
 public:
  // Names for a temporary, a second link or a file renamed aside; each
  // call a new one (they are tried until one is free).
  using NameMaker = std::function<std::string()>;

  // The file `name` in the folder at `folderPath` (a link in it resolved).
  [[nodiscard]] int Open(const std::string& folderPath, std::string name);
  ~FileReplacement();

  const OpenFolder& Folder() const { return folder_; }
  OpenFolder& Folder() { return folder_; }
  // Whether a file stands at the name now (not followed if it is a link).
  bool TargetExists() const;
  // Why the file at the name may not be replaced: the user may not write to
  // it (as a shell's redirection could not), or it is a mount point.
  [[nodiscard]] int WhyNotReplaceable() const;
  // Whether files can be made and renamed in the folder.
  [[nodiscard]] int WhyFolderNotWritable() const;

  // Notes the permissions and owner of the file now at the name, for the
  // replacement; a new file's when there is none.
  void TakeOverEarlierFile();
  // Makes the temporary (only this user may open it until it is
  // completed), open for writing, or null with errno set.
  [[nodiscard]] std::FILE* MakeTemporary(const NameMaker& names);
  const std::string& Temporary() const { return temporary_; }
  // Locks the temporary through a second descriptor, open until it is
  // committed or removed, that marks it as this run's also after the file
  // is closed (see claimed_entry.h); false when no lock can be had.
  bool MarkInUse();
  // Whether the temporary has been removed from outside meanwhile.
  bool TemporaryGone() const;
  // Gives the finished temporary its owner and permissions, and closes it.
  [[nodiscard]] int Complete(std::FILE* file) const;
  // Closes the temporary unfinished (it is removed next).
  void Abandon(std::FILE* file) const;

  // Keeps the file at the name (a second link from `links`, else renamed
  // to a name from `aside`), then renames the temporary over it.
  [[nodiscard]] int Commit(const NameMaker& links, const NameMaker& aside);
  // The kept file back at its name, or the new one removed where there was none.
  void Undo();
  // Drops what was kept.
  void Release();
  // Removes the temporary when it was not committed.
  void RemoveTemporary();
  // Closes the second descriptor.
  void LetGo();

 private:
  int KeepEarlier(const NameMaker& links, const NameMaker& aside);

  OpenFolder folder_;
  std::string name_;
  std::string temporary_;
  std::string kept_;
#ifdef _WIN32
  void* held_ = nullptr;
#else
  int held_ = -1;
#endif
  bool keptAside_ = false;
  bool committed_ = false;
  bool replacedNothing_ = false;
  unsigned mode_ = 0;
  long owner_ = -1;  // the earlier file's, or -1
  long group_ = -1;
};

}  // namespace quadrix
