// A file's identity stands for its bytes only once its times are older than any tick of the file
// system's clock; any change of the file gives it another identity.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "storage/FileIdentity.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

struct stat StatOf(const std::string& path)
{
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

}  // namespace

TEST(FileIdentity, SettledOnlyWhenBothTimesAreOldEnough)
{
  const timespec now{1'000'000, 500'000'000};
  struct Case {
    const char* what;
    timespec modified, changed;
    bool settled;
  };
  const Case cases[] = {
      {"both a minute old", {now.tv_sec - 60, 0}, {now.tv_sec - 60, 0}, true},
      {"changed a moment ago", {now.tv_sec - 60, 0}, {now.tv_sec, 0}, false},
      {"modified a moment ago", {now.tv_sec, 0}, {now.tv_sec - 60, 0}, false},
      {"two seconds old, within a FAT tick", {now.tv_sec - 2, 0}, {now.tv_sec - 2, 0}, false},
      {"just past the margin", {now.tv_sec - 3, 499'999'999}, {now.tv_sec - 3, 499'999'999}, true},
      {"at the margin to the nanosecond", {now.tv_sec - 3, 500'000'000}, {now.tv_sec - 60, 0}, false},
      {"in the future", {now.tv_sec + 100, 0}, {now.tv_sec + 100, 0}, false},
  };
  for (const Case& c : cases) {
    SFileIdentity id;
    id.modified = c.modified;
    id.changed = c.changed;
    EXPECT_EQ(id.SettledBefore(now), c.settled) << c.what;
  }
}

TEST(FileIdentity, EveryChangeOfTheFileGivesAnotherIdentity)
{
  namespace fs = std::filesystem;
  CTempDir dir;
  const std::string path = dir.Path().string() + "/f";
  const std::string other = dir.Path().string() + "/g";
  WriteBytes(path, "abc");
  const SFileIdentity first = SFileIdentity::Of(StatOf(path));
  EXPECT_EQ(SFileIdentity::Of(StatOf(path)), first) << "unchanged";
  EXPECT_FALSE(first.SettledNow()) << "written just now";

  fs::permissions(path, fs::perms::owner_read);
  EXPECT_NE(SFileIdentity::Of(StatOf(path)), first) << "another mode";
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

  SFileIdentity before = SFileIdentity::Of(StatOf(path));
  fs::create_hard_link(path, other);
  EXPECT_NE(SFileIdentity::Of(StatOf(path)), before) << "a second name";
  fs::remove(other);

  // The same bytes renamed into place: another file.
  before = SFileIdentity::Of(StatOf(path));
  WriteBytes(other, "abc");
  fs::rename(other, path);
  EXPECT_NE(SFileIdentity::Of(StatOf(path)), before) << "renamed into place";

  // Rewritten at the same size with its old time put back: only the change time can tell, and
  // nothing sets it back (within one tick it may stay the same, which the settling rule allows for).
  before = SFileIdentity::Of(StatOf(path));
  const auto stamp = fs::last_write_time(path);
  WriteBytes(path, "abd");
  fs::last_write_time(path, stamp);
  const SFileIdentity rewritten = SFileIdentity::Of(StatOf(path));
  EXPECT_EQ(rewritten.modified.tv_sec, before.modified.tv_sec);
  EXPECT_EQ(rewritten.modified.tv_nsec, before.modified.tv_nsec);
  EXPECT_FALSE(rewritten.changed.tv_sec < before.changed.tv_sec || (rewritten.changed.tv_sec == before.changed.tv_sec &&
                                                                    rewritten.changed.tv_nsec < before.changed.tv_nsec))
      << "the change time went back";
}
