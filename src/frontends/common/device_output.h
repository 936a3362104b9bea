// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output to a device or a pipe (/dev/stdout, /dev/null): nothing to
// rename over, so its bytes wait in an unnamed temporary file and reach it
// when the run's outputs are delivered. What a device got cannot be taken
// back: it is written only after every output has been checked.

#include "frontends/common/pending_output.h"

namespace quadrix {

class DeviceOutput : public PendingOutput {
 public:
  static std::variant<std::unique_ptr<PendingOutput>, std::string> Create(const std::string& device);

  std::string Check() override { return ""; }
  std::string Deliver() override;
  std::string Commit() override { return ""; }
  void Undo() override {}
  void Release() override {}

 private:
  using PendingOutput::PendingOutput;
  int Completed() override { return 0; }  // the bytes stay in the temporary file until delivered
};

}  // namespace quadrix
