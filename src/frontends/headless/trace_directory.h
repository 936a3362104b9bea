#pragma once
// The trace directory of a run: DIR/NNNNNN.json (and .png), numbered from
// 000001, one set before every key read. The files are written into a hidden
// folder inside DIR and moved out of it only by Commit(), when the run has
// succeeded; a run that fails leaves DIR as it was, or removes it when the
// run itself made it.

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace quadrix {

class TraceDirectory {
 public:
  // Makes DIR when needed (not the folders above it) and the hidden folder
  // in it; the message when either cannot be made, so that the run does not
  // start.
  static std::variant<std::unique_ptr<TraceDirectory>, std::string> Create(const std::string& path);
  ~TraceDirectory();
  TraceDirectory(const TraceDirectory&) = delete;
  TraceDirectory& operator=(const TraceDirectory&) = delete;

  // Writes the next set; the message on failure, else "".
  std::string Write(std::string_view json, const std::string* png);
  // Moves every set into DIR; the message on failure, else "".
  std::string Commit();

 private:
  TraceDirectory(std::string path, std::string staging, bool made);
  std::string StagedName(int number, const char* extension) const;
  std::string FinalName(int number, const char* extension) const;

  std::string path_;
  std::string staging_;
  bool made_;  // DIR is this run's
  int count_ = 0;
  bool withPng_ = false;
  bool committed_ = false;
};

}  // namespace quadrix
