// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder opened once and from then on used only through its descriptor:
// whatever is renamed, removed or planted under its name meanwhile, every
// file made, renamed or removed through it is in the folder that was opened.
// Opening does not follow a link in the last part of the name (one in the
// path before it is resolved first, so that "out/" may be a link to the
// folder the user means).

#include <string>

namespace quadrix {

class OpenFolder {
 public:
  OpenFolder() = default;
  ~OpenFolder();
  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // The folder at this path ("" is the current one); sets errno and is not
  // open when it cannot be opened.
  static OpenFolder AtPath(const std::string& path);
  // A folder inside this one, not through a link.
  OpenFolder Inside(const char* name) const;

  bool IsOpen() const { return descriptor_ >= 0; }
  int Descriptor() const { return descriptor_; }

 private:
  explicit OpenFolder(int descriptor) : descriptor_(descriptor) {}
  int descriptor_ = -1;
};

// Opens a folder with the flags that keep it from being a link.
int OpenFolderDescriptor(int parent, const char* name);

}  // namespace quadrix
