/*
 * Registers a read-only SQLite file layer that serves main database files through its own pread
 * methods and hands temporary files, names and time to the default layer. Name must be called
 * before an open that asks for the layer. Open checks the file, keeps its descriptor, device and
 * inode in SQLite's file memory and installs kMethods, the table by which FileOf later recognises
 * the layer's files. The key FileOf returns can go through SameFileParameters to hold a second
 * open to the same file. A refusal leaves its reason in a per-thread text for LastRefusal.
 */
#include "storage/MediumVfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "storage/RegularFile.h"

namespace {

const char* const kName = "tessid-medium";
const char* const kDeviceParameter = "tessid_device";
const char* const kInodeParameter = "tessid_inode";

thread_local std::string t_lastRefusal;

// The main database file, read with pread; the medium is read-only and immutable, so there is nothing
// to lock, write or sync.
struct SMediumFile {
  // Must stay the first member: SQLite passes a sqlite3_file pointer, which the methods cast to
  // SMediumFile.
  sqlite3_file base;
  int fd;
  SMediumFileKey key;
};

int Close(sqlite3_file* file)
{
  auto* own = reinterpret_cast<SMediumFile*>(file);
  if (own->fd >= 0) ::close(own->fd);
  own->fd = -1;
  return SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
  auto* own = reinterpret_cast<SMediumFile*>(file);
  auto* bytes = static_cast<char*>(buffer);
  int done = 0;
  // pread may deliver less than asked, so the loop goes on from done. Asked for 100 bytes at
  // offset 4,000 with 60 left in the file, it reads 60, meets the end, zeroes the last 40 and
  // reports a short read.
  while (done < amount) {
    const ssize_t n = ::pread(own->fd, bytes + done, static_cast<size_t>(amount - done), offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SQLITE_IOERR_READ;
    if (n == 0) break;
    done += static_cast<int>(n);
  }
  if (done == amount) return SQLITE_OK;
  // SQLite wants the rest of a short read zeroed.
  std::memset(bytes + done, 0, static_cast<size_t>(amount - done));
  return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int Truncate(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int Sync(sqlite3_file*, int) { return SQLITE_OK; }

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
  struct stat st {};
  if (::fstat(reinterpret_cast<SMediumFile*>(file)->fd, &st) != 0) return SQLITE_IOERR_FSTAT;
  *size = st.st_size;
  return SQLITE_OK;
}

int Lock(sqlite3_file*, int) { return SQLITE_OK; }
int Unlock(sqlite3_file*, int) { return SQLITE_OK; }

int CheckReservedLock(sqlite3_file*, int* reserved)
{
  *reserved = 0;
  return SQLITE_OK;
}

int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int SectorSize(sqlite3_file*) { return 4096; }
// This flag tells SQLite that the file cannot change, so it skips locking.
int DeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_IMMUTABLE; }

// Version 1: no shared memory and no mapping, which an immutable file never needs.
const sqlite3_io_methods kMethods = {
    1,
    &Close,
    &Read,
    &Write,
    &Truncate,
    &Sync,
    &FileSize,
    &Lock,
    &Unlock,
    &CheckReservedLock,
    &FileControl,
    &SectorSize,
    &DeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int Refuse(sqlite3_file* file, const std::string& why)
{
  // With null methods SQLite does not call Close after the failed open, so Open must close any
  // descriptor it holds before refusing.
  file->pMethods = nullptr;
  t_lastRefusal = why;
  return SQLITE_CANTOPEN;
}

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
  sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
  // Temporary files and journals are SQLite's own: its default layer makes them.
  if (!(flags & SQLITE_OPEN_MAIN_DB)) return base->xOpen(base, name, file, flags, outFlags);
  t_lastRefusal.clear();
  if (!name) return Refuse(file, "it has no name");
  if (flags & (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return Refuse(file, "it would be opened for writing");
  std::string why;
  struct stat st {};
  const int fd = OpenRegularFile(name, O_RDONLY, 0, st, why);
  if (fd < 0) return Refuse(file, why);
  const SMediumFileKey key{st.st_dev, st.st_ino};
  const sqlite3_int64 device = sqlite3_uri_int64(name, kDeviceParameter, -1);
  const sqlite3_int64 inode = sqlite3_uri_int64(name, kInodeParameter, -1);
  // -1 stands for an absent parameter, and with both absent the check is skipped. Once one is
  // given, both are compared: device 5 and inode 70 pass only for the file with exactly these
  // numbers.
  if ((device != -1 || inode != -1) &&
      (device != static_cast<sqlite3_int64>(key.device) || inode != static_cast<sqlite3_int64>(key.inode))) {
    ::close(fd);
    return Refuse(file, "another file has taken its name since it was opened");
  }
  auto* own = reinterpret_cast<SMediumFile*>(file);
  own->fd = fd;
  own->key = key;
  own->base.pMethods = &kMethods;
  if (outFlags) *outFlags = flags;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir)
{
  // The default layer must get its own sqlite3_vfs, not this one; the forwarding functions below
  // do the same.
  sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return base->xDelete(base, name, syncDir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result)
{
  sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return base->xAccess(base, name, flags, result);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out)
{
  sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return base->xFullPathname(base, name, size, out);
}

int Randomness(sqlite3_vfs* vfs, int size, char* out)
{
  sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return base->xRandomness(base, size, out);
}

int Sleep(sqlite3_vfs* vfs, int microseconds)
{
  sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return base->xSleep(base, microseconds);
}

int CurrentTime(sqlite3_vfs* vfs, double* now)
{
  sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return base->xCurrentTime(base, now);
}

int GetLastError(sqlite3_vfs* vfs, int size, char* out)
{
  sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
  return base->xGetLastError ? base->xGetLastError(base, size, out) : 0;
}

int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now)
{
  sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
  // The 64-bit clock exists only from version 2 on, so the version is tested before the field is
  // read. Otherwise days are scaled to milliseconds: 2,460,000.5 becomes 212,544,043,200,000.
  if (base->iVersion >= 2 && base->xCurrentTimeInt64) return base->xCurrentTimeInt64(base, now);
  double days = 0;
  const int rc = base->xCurrentTime(base, &days);
  *now = static_cast<sqlite3_int64>(days * 86400000.0);
  return rc;
}

sqlite3_vfs g_vfs{};

}  // namespace

const char* CMediumVfs::Name()
{
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_initialize();
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes per file, and Open fills them either as an SMediumFile or
    // through the default layer, so the larger size is needed or one of them would overrun.
    g_vfs.szOsFile = std::max(static_cast<int>(sizeof(SMediumFile)), base->szOsFile);
    g_vfs.mxPathname = base->mxPathname;
    g_vfs.zName = kName;
    g_vfs.pAppData = base;
    g_vfs.xOpen = &Open;
    g_vfs.xDelete = &Delete;
    g_vfs.xAccess = &Access;
    g_vfs.xFullPathname = &FullPathname;
    // No extensions are ever loaded from a medium's connection.
    g_vfs.xRandomness = &Randomness;
    g_vfs.xSleep = &Sleep;
    g_vfs.xCurrentTime = &CurrentTime;
    g_vfs.xGetLastError = &GetLastError;
    g_vfs.xCurrentTimeInt64 = &CurrentTimeInt64;
    // The 0 leaves SQLite's default layer in place: connections get this one by naming it.
    sqlite3_vfs_register(&g_vfs, 0);
  });
  return kName;
}

std::string CMediumVfs::SameFileParameters(const SMediumFileKey& key)
{
  // The text starts with "&", so it must follow a parameter already in the URI. Device 5 and inode
  // 70 give "&tessid_device=5&tessid_inode=70".
  return std::string("&") + kDeviceParameter + "=" + std::to_string(static_cast<sqlite3_int64>(key.device)) + "&" +
         kInodeParameter + "=" + std::to_string(static_cast<sqlite3_int64>(key.inode));
}

bool CMediumVfs::FileOf(sqlite3* db, SMediumFileKey& key)
{
  sqlite3_file* file = nullptr;
  // The methods table is compared before the cast below, because a file opened by another layer
  // has no SMediumFile behind its pointer.
  if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      file->pMethods != &kMethods)
    return false;
  key = reinterpret_cast<const SMediumFile*>(file)->key;
  return true;
}

std::string CMediumVfs::LastRefusal() { return t_lastRefusal; }
