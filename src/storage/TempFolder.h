#pragma once
// The program's private temporary folder. The base is $XDG_RUNTIME_DIR/Tessid, else /tmp/Tessid-<uid>;
// each running program works in a folder of its own inside it, named after its process id.
#include <string>
#include <vector>

// This program's folder without a trailing "/": "<base>/<pid>", made on first use and held by a lock
// for the whole run, removed again at a normal end. Making it removes the folders of programs that
// have ended. "" when no private folder can be had.
std::string GetPrivateTempFolder();
// The same for a caller that tells the failure itself: why says why there is none, nothing is logged.
std::string GetPrivateTempFolder(std::string& why);

// The folders GetPrivateTempFolder has made for this program so far (none is made here).
std::vector<std::string> GetOwnPrivateTempFolders();

// The base folder of every running program ("" when neither place can be used).
std::string GetPrivateBaseFolder();
std::string GetPrivateBaseFolder(std::string& why);

// The test for one candidate base: created with mode 0700 when missing; a folder of ours that others
// may use (any mode but 0700) is made afresh, empty; a symlink, a file or a folder owned by another
// user is refused. False when it cannot be used, with one log line saying why.
bool PreparePrivateFolder(const std::string& folder);
// The same without the log line: why says why the folder cannot be used.
bool PreparePrivateFolder(const std::string& folder, std::string& why);

// True for a name the program writes its own files under in the temporary folder (documents,
// lists, the style-sheet copy, the picture page, hint and preface pages) and for hidden names: data
// may never put a file of its own there under such a name. Without regard to case.
bool IsOwnTempFileName(const std::string& name);
