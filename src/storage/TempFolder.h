#pragma once
// The program's private temporary folder: $XDG_RUNTIME_DIR/Tessid, else /tmp/Tessid-<uid>.
#include <string>

// The folder without a trailing "/", made with mode 0700 when missing; "" when neither place can
// be used (a folder of that name owned by another user, a symlink or not a folder is refused).
std::string GetPrivateTempFolder();

// The same test for one candidate: creates it when missing, then checks owner and kind and
// narrows its mode to 0700. False when it cannot be used.
bool PreparePrivateFolder(const std::string& folder);
