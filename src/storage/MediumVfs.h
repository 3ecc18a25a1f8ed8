#pragma once
// SQLite's file layer for a medium's database: the database file is opened through the program's
// regular-file opener (OpenRegularFile), so that a FIFO, a device or a socket put under its name is
// refused at once instead of holding the open, and the file checked is the file read. A connection may
// name the file it must find (device and inode, for a second connection to the file another one holds):
// a file swapped in under the name since is refused. Everything else (temporary files, names, time)
// goes to SQLite's default layer.
#include <sys/types.h>

#include <string>

struct sqlite3;

// Which file a connection reads: its device and inode.
struct SMediumFileKey {
  dev_t device = 0;
  ino_t inode = 0;

  bool operator==(const SMediumFileKey& other) const = default;
};

class CMediumVfs {
public:
  // The layer's name for SQLite's open (registered on the first call).
  static const char* Name();
  // The URI parameters that make an open refuse every file but the one of the key ("&...").
  static std::string SameFileParameters(const SMediumFileKey& key);
  // The file that the connection's main database was opened on through this layer; false when it
  // was not.
  static bool FileOf(sqlite3* db, SMediumFileKey& key);
  // Why the last open of this thread through the layer was refused ("" when it was not): SQLite only
  // says it could not open the file.
  static std::string LastRefusal();
};
