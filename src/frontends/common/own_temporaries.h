// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of a run's temporary files and folders, and how a later run
// tells the ones a killed run left behind from everything else.
//
// A temporary is named PREFIX + PID + "-" + six letters or digits, where the
// prefix says what it belongs to (".NAME.quadrix-" next to the output NAME,
// ".quadrix-trace-" in a trace directory) and PID is the process that made
// it; that process holds an exclusive lock on it while it lives.
// One counts as left behind only when all of these hold: the name has that
// form, it belongs to this user, no process has that number, and its lock
// can be taken. So a temporary of a run still going (here or in another PID
// namespace) and any file of someone else's stay untouched. On Windows,
// which gives a number again soon, one named after this very process is
// left behind when its lock can be taken (this run's own are locked).

#include <string>
#include <string_view>

#include "system/open_folder.h"

namespace quadrix {

// ".NAME.quadrix-" for an output file named NAME (the name shortened so
// that the whole stays within the longest name a folder entry may have).
std::string OutputTemporaryPrefix(std::string_view name);
inline constexpr std::string_view kTraceTemporaryPrefix = ".quadrix-trace-";

// PREFIX + this process's id + "-" + six random letters or digits.
std::string RandomTemporaryName(std::string_view prefix);

// Whether an entry's name has the form above for this prefix.
bool IsTemporaryName(std::string_view entry, std::string_view prefix);
// The process that made it, from its name; -1 when the name has not the form.
long TemporaryOwner(std::string_view entry, std::string_view prefix);

// A temporary whose lock cannot be had is unmarked; a later run still
// leaves it alone while this process lives.

// Removes the regular files in the folder that are temporaries of this
// prefix left behind by killed runs.
void RemoveLeftFiles(const OpenFolder& folder, std::string_view prefix);
// Removes the trace folders in the folder left behind by killed runs, with
// the trace files in them (a folder with anything else in it stays). Each
// is listed and emptied as it was opened when it was checked.
void RemoveLeftTraceFolders(const OpenFolder& folder);

}  // namespace quadrix
