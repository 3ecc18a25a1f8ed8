#pragma once
// Lookups of existing files and folders. A medium comes from Windows, where letter case does not
// matter: below the working folder every name is resolved without regard to (ASCII) case,
// component by component, with the folder listings cached. Backslashes count as separators.
// Paths arrive in data: a path that climbs out of the working folder with "..", names a place outside
// it, leads out of it through a symbolic link or holds a NUL is never found.
#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

// The on-disk spelling of an existing file or folder below the working folder (a relative path is
// taken from there) or in the program's own private temporary folder (taken as it stands,
// case-sensitive). Every name is a name, never a pattern. Anything else, and a path whose symbolic
// links lead out of its folder, is refused like a missing file, with one log line.
bool ResolveExistingPath(const std::string& path, std::string& actual);
// The same below folders of the caller's choosing (the served folders): an absolute path below one
// of them, without regard to case when that folder lies in the working folder; its symbolic links
// may not lead out of that folder. Nothing is logged: the caller tells a refusal.
bool ResolveExistingPathBelow(const std::vector<std::string>& folders, const std::string& path, std::string& actual);
// The same answering the real path instead: every symbolic link followed (each inside its folder),
// no "." or "..", as realpath gives it.
bool ResolveRealPathBelow(const std::vector<std::string>& folders, const std::string& path, std::string& real);

// Opens the regular file that ResolveRealPathBelow finds for the path, for reading, with one walk of
// the path: the file read is the file whose real path (given in real) was checked. -1 with why empty
// when there is no regular file below the folders there; -1 with why telling the cause when there is
// one that cannot be opened. opened is what the open's fstat told of the file, for ReadOpenFile. The
// caller closes the descriptor.
int OpenRegularFileBelow(const std::vector<std::string>& folders, const std::string& path, std::string& real,
                         struct stat& opened, std::string& why);

// For a path the program names itself, never one from data (the language database it opens): below
// the working folder the same as ResolveExistingPath, elsewhere taken as it stands.
bool ResolveProgramPath(const std::string& path, std::string& actual);

// Where a path below the working folder leads when a symbolic link takes it out of the medium (its real
// path), for telling the user why it is refused; "" when the path lies inside the medium, is not there or
// is outside the working folder. Nothing is logged.
std::string RealPathOutsideMedium(const std::string& path);

// True when a file or folder exists for the path (by ResolveExistingPath).
bool FileExists(const std::string& path);
// True when the path names an existing folder.
bool IsDirectory(const std::string& path);

// Names of the entries of a folder that match the program's own pattern ("*" and "?") without regard
// to case, in byte order of their names; empty when the folder does not exist. An entry whose
// symbolic link leads out of the folder's root is left out.
std::vector<std::string> FindMatchingFiles(const std::string& folder, const std::string& pattern);

// root + "/" + relative for a relative path that arrives in data; false (and nothing joined) when it
// is absolute, holds a NUL or climbs above the root with "..".
bool JoinBelowRoot(const std::string& root, const std::string& relative, std::string& joined);

// Writes the bytes as the file at path: into a new file beside it that is then renamed over it, so a
// symlink or a hard link found under that name is replaced, never written through. The file gets mode
// 0600. Logs what failed and answers false; the old file, if any, is then left as it was.
bool WriteFileReplacing(const std::string& path, const void* bytes, size_t size);
// The same for a caller that tells the failure itself: why says what failed, nothing is logged.
bool WriteFileReplacing(const std::string& path, const void* bytes, size_t size, std::string& why);

// Forgets the cached folder listings (a folder's listing is also re-read when it changes).
void ClearPathCache();
