// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trace directory of a run: DIR/NNNNNN.json (and .png), numbered from
// 000001, one set before every key read. A trace directory holds the trace
// of one run: the files are written into a hidden folder inside DIR and,
// when the run has succeeded, replace the trace files already in DIR as a
// whole (those of an earlier run, also numbers beyond the new ones). A
// folder with anything else in it is refused before the run starts. A run
// that fails or is interrupted leaves DIR as it was, or removes it when the
// run itself made it.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontends/common/pending_output.h"

namespace quadrix {

class TraceDirectory : public CommitStep {
 public:
  // Makes DIR when needed (not the folders above it) and the hidden folder
  // in it, after removing hidden folders that killed runs left there; the
  // message when DIR holds other files or either cannot be made, so that
  // the run does not start.
  static std::variant<std::unique_ptr<TraceDirectory>, std::string> Create(const std::string& path);
  ~TraceDirectory() override;
  TraceDirectory(const TraceDirectory&) = delete;
  TraceDirectory& operator=(const TraceDirectory&) = delete;

  // Writes the next set; the message on failure, else "".
  std::string Write(std::string_view json, const std::string* png);

  std::string Check() override;
  // Moves the earlier trace files into a second hidden folder and every new
  // set into DIR.
  std::string Commit() override;
  void Undo() override;
  void Release() override;

 private:
  TraceDirectory(std::string path, bool made);
  std::string Staged(const std::string& name) const { return staging_ + "/" + name; }
  std::string Final(const std::string& name) const { return path_ + "/" + name; }
  std::string Kept(const std::string& name) const { return kept_ + "/" + name; }
  std::vector<std::string> NewNames() const;
  void RemoveStaging();

  std::string path_;
  std::string staging_;
  std::string kept_;                 // the earlier trace files while a commit is under way
  std::vector<std::string> earlier_;  // their names
  std::size_t moved_ = 0;            // new files moved into DIR
  bool made_;                        // DIR is this run's
  std::atomic<int> count_ = 0;       // read by the signal handler
  bool withPng_ = false;
  bool committed_ = false;
  int lock_ = -1;
  int signalSlot_ = -1;
};

}  // namespace quadrix
