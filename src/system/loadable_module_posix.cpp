// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/loadable_module.h"

#include <dlfcn.h>

namespace quadrix {

void* OpenModule(const std::filesystem::path& file, std::string& error) {
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) error = dlerror();
  return module;
}

void* ModuleFunction(void* module, const char* name) { return dlsym(module, name); }

void CloseModule(void* module) { dlclose(module); }

}  // namespace quadrix
