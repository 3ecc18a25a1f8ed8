#pragma once
// What tells one state of a file from another without reading it: which file it is (device, inode),
// its size, owner, mode and names, and its change and modification times to the nanosecond. A write,
// a rename into place, a chmod or a new link changes one of them. A file's times have the coarse
// granularity of the file system's clock, though: a file written twice within one tick, at the same
// size, keeps its identity. So the identity stands for the bytes read with it only once the file is
// settled, its times older than the read by more than any tick: every later change then gives it a
// newer time.
#include <sys/stat.h>
#include <time.h>

struct SFileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  uid_t owner = 0;
  mode_t mode = 0;
  nlink_t links = 0;
  timespec modified{};
  timespec changed{};

  static SFileIdentity Of(const struct stat& st);
  bool operator==(const SFileIdentity& other) const;
  bool operator!=(const SFileIdentity& other) const { return !(*this == other); }

  // Whether the file was settled when it was read, readEnd being when the read ended (CLOCK_REALTIME).
  bool SettledBefore(const timespec& readEnd) const;
  // The same against the present moment; taken after the read.
  bool SettledNow() const;
};
