/*
 * Copies the fields of a stat result that identify a file's state, compares them, and judges
 * whether its times are old enough for that comparison to be relied on.
 */
#include "storage/FileIdentity.h"

namespace {

// Far beyond the tick of any file system's clock (FAT keeps times to 2 s).
constexpr time_t kSettleSeconds = 3;

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool OlderBy(const timespec& stamp, const timespec& now, time_t seconds)
{
  // Strictly older: with now at 100.5 and 3 seconds, 97.4 passes but 97.5 does not. A stamp in the
  // future fails as well.
  return stamp.tv_sec < now.tv_sec - seconds || (stamp.tv_sec == now.tv_sec - seconds && stamp.tv_nsec < now.tv_nsec);
}

}  // namespace

SFileIdentity SFileIdentity::Of(const struct stat& st)
{
  SFileIdentity id;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.owner = st.st_uid;
  id.mode = st.st_mode;
  id.links = st.st_nlink;
  id.modified = st.st_mtim;
  id.changed = st.st_ctim;
  return id;
}

bool SFileIdentity::operator==(const SFileIdentity& other) const
{
  return device == other.device && inode == other.inode && size == other.size && owner == other.owner &&
         mode == other.mode && links == other.links && Same(modified, other.modified) && Same(changed, other.changed);
}

bool SFileIdentity::SettledBefore(const timespec& readEnd) const
{
  // Both times must pass, since a program can set the modification time back, while the change
  // time then moves to the present.
  return OlderBy(modified, readEnd, kSettleSeconds) && OlderBy(changed, readEnd, kSettleSeconds);
}

bool SFileIdentity::SettledNow() const
{
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return SettledBefore(now);
}
