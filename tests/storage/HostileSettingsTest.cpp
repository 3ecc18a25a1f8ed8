// Settings files that no run of the program wrote: very many sections or keys, the same section very
// often, and files larger than any the program writes.
#include "framework/ItemPtrList.h"
#include "framework/Log.h"
#include "storage/Profile.h"
#include "storage/SettingsEntry.h"
#include "storage/SettingsProfile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Line(const std::string& key, const std::string& value) { return key + kSettingsSeparator + value; }

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Number(size_t n)
{
  char text[16];
  std::snprintf(text, sizeof text, "%06zu", n);
  return text;
}

// The names and lines of the entries of a type, "null" when the list is refused.
std::string Describe(CItemPtrList* list)
{
  if (!list) return "null";
  std::string text;
  for (int i = 0; i < list->GetCount(); ++i) {
    const auto* entry = static_cast<const CSettingsEntry*>(list->GetAt(i));
    text += "[" + entry->GetName() + "]";
    for (int l = 0; l < entry->GetLineCount(); ++l) {
      std::string line = entry->GetLine(l);
      const size_t sep = line.find(kSettingsSeparator);
      if (sep != std::string::npos) line.replace(sep, 3, "|");
      text += line + ";";
    }
  }
  CSettingsEntry::DeleteList(list);
  return text;
}

TEST(HostileSettingsTest, WhichSectionAndKeyWinsStaysAsItWas)
{
  CTempDir dir;
  struct SCase {
    std::string file, entries;
  } cases[] = {
      {"[2015{}{G]\r\nA=1\r\n[2015{}{G]\r\nA=2\r\nB=3\r\n", "[G]A|1;[G]A|1;"},
      {"[2015{}{G]\r\nA=1\r\nA=2;c\r\nB\r\n", "[G]A|2;A|2;B|;"},
      {"[2015{}{G]\r\nA=1\r\na=x;y;z\r\n", "[G]A|x;y;a|x;y;"},
      // The first section of the name in any case gives the lines; the exact name must exist.
      {"[2015{}{g]\r\na=1\r\n[2015{}{G]\r\nA=2\r\n", "[g]a|1;[G]a|1;"},
      {"[92015{}{X]\r\na=1\r\n", "null"},
      {"[92015{}{X]\r\na=1\r\n[2015{}{X]\r\nb=2\r\n", "[X]b|2;[X]b|2;"},
      {"[2015{}{E]\r\n[2016{}{S]\r\nP=01\r\n", ""},
  };
  for (const SCase& c : cases) {
    const std::string path = dir / "cases.ini";
    WriteFile(path, c.file);
    CSettingsProfile profile(path);
    EXPECT_EQ(Describe(profile.ReadEntries(2015)), c.entries) << c.file;
  }
}

// Each a little below the largest file read: the former lookups searched every section name for every
// entry and every key for every key, and handed out every line of the first section again for every
// section of the same name.
TEST(HostileSettingsTest, ManySectionsOrKeysAreReadInOnePass)
{
  CTempDir dir;
  const std::string path = dir / "many.ini";
  {
    std::string text;
    for (size_t i = 0; text.size() < 900000; ++i) text += "[2015{}{Layout" + Number(i) + "]\r\nk=v\r\n";
    WriteFile(path, text);
    CSettingsProfile profile(path);
    CItemPtrList* list = profile.ReadEntries(2015);
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->GetCount(), 30000);
    const auto* last = static_cast<const CSettingsEntry*>(list->GetAt(list->GetCount() - 1));
    EXPECT_EQ(last->GetName(), "Layout" + Number(static_cast<size_t>(list->GetCount() - 1)));
    EXPECT_EQ(last->GetLine(0), Line("k", "v"));
    CSettingsEntry::DeleteList(list);
  }
  {
    std::string text = "[2015{}{GeneralLayout]\r\n";
    size_t keys = 0;
    for (; text.size() < 900000; ++keys) text += "K" + Number(keys) + "=" + Number(keys) + "\r\n";
    WriteFile(path, text);
    CSettingsProfile profile(path);
    CSettingsEntry* entry = profile.ReadEntry(2015, "GeneralLayout");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetLineCount(), static_cast<int>(keys));
    EXPECT_EQ(entry->GetLine(static_cast<int>(keys) - 1), Line("K" + Number(keys - 1), Number(keys - 1)));
    delete entry;
  }
  {
    // 40,000 lines under one section, then 30,000 more sections of its name.
    std::string text = "[2015{}{G]\r\n";
    for (size_t i = 0; i < 40000; ++i) text += "k" + Number(i) + "\r\n";
    for (size_t i = 0; i < 30000; ++i) text += "[2015{}{G]\r\nx\r\n";
    ASSERT_LT(text.size(), 1u << 20);
    WriteFile(path, text);
    CSettingsProfile profile(path);
    CItemPtrList* list = profile.ReadEntries(2015);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 30001);
    for (int i : {0, 30000}) {
      const auto* entry = static_cast<const CSettingsEntry*>(list->GetAt(i));
      ASSERT_EQ(entry->GetLineCount(), 40000);
      EXPECT_EQ(entry->GetLine(39999), Line("k039999", ""));
    }
    CSettingsEntry::DeleteList(list);
  }
}

// A file larger than any the program writes is not read: one line says so, the defaults hold, and the
// settings of this run replace it at the end.
TEST(HostileSettingsTest, AFileLargerThanAnyTheProgramWritesIsRefused)
{
  CTempDir dir;
  const std::string layout = "[2015{}{GeneralLayout]\r\nDesign=1\r\n";
  std::string huge;
  for (size_t i = 0; i < 200000; ++i) huge += "[2015{}{GeneralLayout" + Number(i) + "]\r\nDesign=1\r\n";
  const std::string justBelow = layout + "x=" + std::string(CProfile::kMaxFileBytes - layout.size() - 4, 'y') + "\r\n";
  struct SCase {
    std::string what, file;
    bool read;
  } cases[] = {
      {"200,000 sections", huge, false},
      {"one byte more than the largest", justBelow + "x", false},
      {"the largest", justBelow, true},
  };
  for (const SCase& c : cases) {
    const std::string path = dir / "large.ini";
    WriteFile(path, c.file);
    CLogCapture log;
    {
      CSettingsProfile profile(path);
      CItemPtrList* list = profile.ReadEntries(2015);
      ASSERT_NE(list, nullptr) << c.what;
      EXPECT_EQ(list->GetCount(), c.read ? 1 : 0) << c.what;
      CSettingsEntry::DeleteList(list);
      auto* entry = new CSettingsEntry;
      entry->SetTypeId(2016);
      entry->SetName("SpracheItem");
      entry->AddLine(Line("PrgSprache", "01"));
      profile.WriteEntry(entry);
    }
    const auto lines = log.Lines();
    if (c.read) {
      EXPECT_TRUE(lines.empty()) << c.what;
      EXPECT_EQ(ReadFile(path), justBelow + "[2016{}{SpracheItem]\r\nPrgSprache=01\r\n");
      continue;
    }
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NE(lines[0].find("[warning] settings file [" + path + "] is larger than the " +
                            std::to_string(CProfile::kMaxFileBytes) + " bytes"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(ReadFile(path), "[2016{}{SpracheItem]\r\nPrgSprache=01\r\n") << c.what;
  }
}

}  // namespace
