// Feeds arbitrary bytes as the settings file to the settings entry layer, as the program reads it at the
// start: the file is loaded by CSettingsProfile, the entries of the general layout, the language and the
// model are read (ReadEntries, ReadEntry) and the general layout and the model taken over by their items.
// What the items hold is written back at the end of the run into a new settings file and must read
// back as written, as far as the file can hold it (a value is cut at its last ";" when read, and one
// with a line end is not written).
#include "framework/ItemPtrList.h"
#include "ScratchFolder.h"
#include "framework/Log.h"
#include "model/ModelInfo.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/SettingsEntry.h"
#include "storage/SettingsProfile.h"
#include "storage/SpracheItem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SListFree {
  void operator()(CItemPtrList* list) const { CSettingsEntry::DeleteList(list); }
};
using TEntries = std::unique_ptr<CItemPtrList, SListFree>;

std::vector<std::string> LinesOf(const CSettingsEntry& entry)
{
  std::vector<std::string> lines;
  for (int i = 0; i < entry.GetLineCount(); ++i) lines.push_back(entry.GetLine(i));
  return lines;
}

// Whether the file holds each value of the lines as it is.
bool FileHoldsAsIs(const std::vector<std::string>& lines)
{
  for (const std::string& line : lines) {
    const std::string value = line.substr(line.find(kSettingsSeparator) + 3);
    if (value.find_first_of(";\r\n") != std::string::npos) return false;
    if (!value.empty() &&
        (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' || value.back() == '\t'))
      return false;
  }
  return true;
}

// The entries of the type, each of that type and each readable again by its name.
TEntries ReadChecked(CSettingsProfile& profile, int typeId)
{
  TEntries entries(profile.ReadEntries(typeId));
  if (!entries) return entries;
  for (int i = 0; i < entries->GetCount(); ++i) {
    const auto* entry = static_cast<const CSettingsEntry*>(entries->GetAt(i));
    if (!entry || entry->GetTypeId() != typeId) std::abort();
    std::unique_ptr<CSettingsEntry> again(profile.ReadEntry(typeId, entry->GetName()));
    if (!again) std::abort();
  }
  return entries;
}

// The single entry of the type, as the program takes it over (only when the file holds exactly one).
const CSettingsEntry* Single(const TEntries& entries)
{
  if (!entries || entries->GetCount() != 1) return nullptr;
  return static_cast<const CSettingsEntry*>(entries->GetAt(0));
}

// The lines of each entry of the type that the file holds, in order.
std::vector<std::vector<std::string>> EntryLines(const std::string& path, int typeId)
{
  CSettingsProfile profile(path);
  const TEntries entries(profile.ReadEntries(typeId));
  std::vector<std::vector<std::string>> lines;
  for (int i = 0; entries && i < entries->GetCount(); ++i)
    lines.push_back(LinesOf(*static_cast<const CSettingsEntry*>(entries->GetAt(i))));
  return lines;
}

std::string FileText(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CLogCapture quiet;
  const std::string path = ScratchFolder() + "/TessidDB.ini";
  const std::string written = ScratchFolder() + "/Written.ini";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::filesystem::remove(written);

  // A file cut between the CR and the LF of its last line reads as the whole file would.
  if (size > 0 && data[size - 1] == '\r') {
    const std::string whole = ScratchFolder() + "/Whole.ini";
    std::ofstream(whole, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size))
        << '\n';
    for (const int typeId : {CGeneralLayoutItem::kType, CSpracheItem::kType, CModelInfo::kTypeId}) {
      if (EntryLines(path, typeId) != EntryLines(whole, typeId)) {
        std::fprintf(stderr, "the entries of type %d read otherwise without the last LF\n", typeId);
        std::abort();
      }
    }
  }

  CGeneralLayoutItem layout;
  CModelInfo model;
  std::vector<std::string> layoutLines, modelLines;
  {
    CSettingsProfile profile(path);
    const TEntries layouts = ReadChecked(profile, CGeneralLayoutItem::kType);
    ReadChecked(profile, CSpracheItem::kType);
    const TEntries models = ReadChecked(profile, CModelInfo::kTypeId);
    if (const CSettingsEntry* entry = Single(layouts)) layout.FromEntry(*entry);
    if (models && models->GetCount() > 0) model.FromEntry(*static_cast<const CSettingsEntry*>(models->GetAt(0)));
  }
  {
    CSettingsProfile out(written);
    std::unique_ptr<CSettingsEntry> layoutEntry(layout.ToEntry()), modelEntry(model.ToEntry());
    layoutLines = LinesOf(*layoutEntry);
    modelLines = LinesOf(*modelEntry);
    out.WriteEntry(layoutEntry.release());
    out.WriteEntry(modelEntry.release());
  }
  CSettingsProfile again(written);
  const TEntries layouts = ReadChecked(again, CGeneralLayoutItem::kType);
  const TEntries models = ReadChecked(again, CModelInfo::kTypeId);
  // A value the file cannot hold (a line end in it: a lone CR inside a line brings one) is refused when
  // written: its entry then reads back short or not at all.
  const std::pair<const CSettingsEntry*, const std::vector<std::string>*> entries[] = {{Single(layouts), &layoutLines},
                                                                                       {Single(models), &modelLines}};
  for (const auto& [back, lines] : entries) {
    if (!FileHoldsAsIs(*lines)) continue;
    if (!back || LinesOf(*back) != *lines) {
      std::fprintf(stderr, "a written entry reads back otherwise from:\n%s\n", FileText(written).c_str());
      std::abort();
    }
  }
  return 0;
}
