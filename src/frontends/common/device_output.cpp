// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/device_output.h"

#include <cerrno>

#include "frontends/common/message_text.h"
#include "system/device_writer.h"
#include "system/input_file.h"

namespace quadrix {

// Create tests the device first and only then opens the temporary file that collects the bytes;
// either failure comes back as a message instead of an object. Deliver later copies the file to
// the device.
std::variant<std::unique_ptr<PendingOutput>, std::string> DeviceOutput::Create(const std::string& device) {
  if (const int why = WhyNotWritable(device)) return CannotWrite(device, why);
  std::FILE* file = UnnamedTemporaryFile();
  if (!file) return "keine Zwischendatei für " + Shown(device) + ": " + ReasonText(errno);
  return std::unique_ptr<PendingOutput>(new DeviceOutput(device, file));
}

std::string DeviceOutput::Deliver() {
  // Zero is success and becomes the empty string; another value goes to Failure for the message.
  const int error = CopyToDevice(file_, path_);
  return error == 0 ? "" : Failure(error);
}

}  // namespace quadrix
