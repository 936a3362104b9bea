// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/current_user.h"

#include <windows.h>
#include <aclapi.h>

#include <vector>

namespace quadrix {
namespace {

// The token's user and its default owner for new objects (for an
// administrator that may be the Administrators group, not the user).
bool IsTokenUserOrOwner(PSID sid) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  bool match = false;
  for (const TOKEN_INFORMATION_CLASS kind : {TokenUser, TokenOwner}) {
    DWORD size = 0;
    // Called without a buffer just to learn the size; it is expected to fail, and size stays 0 if
    // nothing can be learnt.
    GetTokenInformation(token, kind, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    // A kind that cannot be read is passed over, and the other one may still match.
    if (size == 0 || !GetTokenInformation(token, kind, buffer.data(), size, &size)) continue;
    // The SID lies inside buffer, so it has to be compared before this round ends.
    const PSID mine = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                        : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
    if (EqualSid(sid, mine)) match = true;
  }
  CloseHandle(token);
  return match;
}

}  // namespace

bool OwnedByCurrentUser(const std::filesystem::path& file) {
  // READ_CONTROL is enough to read the owner. Backup semantics let a folder be opened too, and a
  // link is opened as itself.
  HANDLE handle = CreateFileW(file.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const bool read = GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                    nullptr, &descriptor) == ERROR_SUCCESS;
  CloseHandle(handle);
  // owner points into descriptor, so the comparison must come before LocalFree(); the file's
  // handle is no longer needed for it.
  const bool mine = read && owner && IsTokenUserOrOwner(owner);
  if (descriptor) LocalFree(descriptor);
  return mine;
}

}  // namespace quadrix
