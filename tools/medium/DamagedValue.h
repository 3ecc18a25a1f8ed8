#pragma once
// A value that reads as on a damaged medium, for the tests of the readers' failure handling: stored
// in a row, then broken in the closed file, so that reading that row fails and the rows before it
// read as before (a view in place of the table would refuse the whole database).
#include <string>

namespace medium {

// A text long enough to spill into pages of its own.
const std::string& DamagedValue();
// Breaks, in the closed database file, the chain of the pages that hold DamagedValue(): reading such
// a value fails with SQLITE_CORRUPT. Returns the number of pages broken (0 for a file without the
// value); throws std::runtime_error when the file cannot be read or written.
int DamageStoredValues(const std::string& path);
// The same for values that spill into pages of their own filled with fill (a test that breaks a
// database only after something has read it whole uses a fill of its own).
int DamageStoredValues(const std::string& path, char fill);

}  // namespace medium
