// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/processes.h"

#include <windows.h>

namespace quadrix {

long CurrentProcessId() { return static_cast<long>(GetCurrentProcessId()); }

bool ProcessGone(long pid) {
  if (pid <= 0) return false;
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // No process has the number: OpenProcess says the parameter is invalid.
  // Access denied means one runs that belongs to someone else.
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
  // A process that has ended but whose handle someone still holds keeps its
  // number; it is gone all the same.
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

}  // namespace quadrix
