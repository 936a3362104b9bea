// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a file belongs to the user this program runs as: a later run
// removes a killed run's temporaries only when they are this user's own.

#include <filesystem>

namespace quadrix {

// False when the owner cannot be read. A link is not followed.
bool OwnedByCurrentUser(const std::filesystem::path& file);

}  // namespace quadrix
