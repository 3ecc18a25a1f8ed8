#pragma once
// The program's private temporary folder. The base is $XDG_RUNTIME_DIR/Tessid, else /tmp/Tessid-<uid>;
// each running program works in a folder of its own inside it, named after its process id.
#include <chrono>
#include <string>
#include <vector>

// This program's folder without a trailing "/": "<base>/<pid>", made on first use and held by a lock
// for the whole run, removed again at a normal end once no worker runs. Making it removes the folders of programs that
// have ended. "" when no private folder can be had.
std::string GetPrivateTempFolder();
// The same for a caller that tells the failure itself: why says why there is none, nothing is logged.
std::string GetPrivateTempFolder(std::string& why);

// The folders GetPrivateTempFolder has made for this program so far (none is made here).
std::vector<std::string> GetOwnPrivateTempFolders();
// The folder GetPrivateTempFolder answered last, without a look at the environment and without making
// one: what a worker uses, the folder having been made before it started. "" when none was made.
std::string GetMadePrivateTempFolder();
// The end of the program's folders: removed once no worker runs (framework/Workers.h), waiting at most
// wait, and none is made afterwards. False, with the folders left whole for the next start to remove,
// when one still runs. Done at exit too, without waiting.
bool RemoveOwnPrivateTempFolders(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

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
