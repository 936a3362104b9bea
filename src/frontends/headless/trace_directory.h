// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace directory of a run: DIR/NNNNNN.json (and .png), numbered from
// 000001, one set before every key read. A trace directory holds the trace
// of one run: the files are written into a hidden folder inside DIR and,
// when the run has succeeded, replace the trace files already in DIR as a
// whole (those of an earlier run, also numbers beyond the new ones). A
// folder with anything else in it is refused before the run starts, and so
// is one that another run is using: DIR is locked from before the run until
// its last file is in place. A run that fails or is interrupted leaves DIR
// as it was, or removes it when the run itself made it.
//
// DIR and the hidden folders are opened once and used only through their
// descriptors (open_folder.h): a name swapped or a link planted meanwhile
// leads nowhere else.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "system/open_folder.h"
#include "frontends/common/pending_output.h"

namespace quadrix {

class TraceDirectory : public CommitStep {
 public:
  // Makes DIR when needed (not the folders above it), locks it and makes
  // the hidden folder in it, after removing hidden folders that killed runs
  // left there; the message when DIR is in use, holds other files or
  // cannot be made, so that the run does not start.
  static std::variant<std::unique_ptr<TraceDirectory>, std::string> Create(const std::string& path);
  ~TraceDirectory() override;
  TraceDirectory(const TraceDirectory&) = delete;
  TraceDirectory& operator=(const TraceDirectory&) = delete;

  // Writes the next set; the message on failure, else "".
  [[nodiscard]] std::string Write(std::string_view json, const std::string* png);

  std::string Check() override;
  // Moves the earlier trace files into a second hidden folder and every new
  // set into DIR.
  std::string Commit() override;
  void Undo() override;
  void Release() override;

 private:
  explicit TraceDirectory(std::string path) : path_(std::move(path)) {}
  std::vector<std::string> NewNames() const;
  void RemoveStaging();
  // Makes a hidden folder of this run in DIR; false (errno set) when it cannot.
  bool MakeHidden(std::string& name, OpenFolder& folder) const;

  std::string path_;          // as given, for messages
  OpenFolder directory_;      // DIR, locked while this lives
  OpenFolder parent_;         // the folder DIR was made in, when this run made it
  std::string madeName_;      // DIR's name there, or "" when it was there before
  std::string stagingName_;
  OpenFolder staging_;
  std::string keptName_;      // the earlier trace files while a commit is under way
  OpenFolder kept_;
  std::vector<std::string> earlier_;  // their names
  std::size_t moved_ = 0;             // new files moved into DIR
  std::atomic<int> count_ = 0;        // read by the signal handler
  bool withPng_ = false;
  bool committed_ = false;
  int signalSlot_ = -1;
};

}  // namespace quadrix
