/*
 * Converts the general layout settings to and from a settings entry, and appends them to a text
 * key. Values are read back by position, so the indexes 0 to 4 in FromEntry must follow the order
 * in which ToEntry adds its lines.
 */
#include "storage/GeneralLayoutItem.h"

#include "storage/SettingsEntry.h"

namespace {

std::string Line(const char* key, const std::string& value) { return key + std::string(kSettingsSeparator) + value; }

// Anything but "0" counts as 1, an empty value included.
int FlagFrom(const std::string& value) { return value == "0" ? 0 : 1; }

}  // namespace

void CGeneralLayoutItem::AppendKey(std::string& key) const
{
  key += std::to_string(m_design) + "[][" + std::to_string(m_startScreen) + "[][" + std::to_string(m_firstTime) +
         "[][" + m_defaultSprache + "[][" + m_searchLimit;
}

CSettingsEntry* CGeneralLayoutItem::ToEntry() const
{
  auto* entry = new CSettingsEntry;
  entry->SetTypeId(kType);
  entry->SetName("GeneralLayout");
  entry->AddLine(Line("Design", std::to_string(m_design)));
  entry->AddLine(Line("StartScreen", std::to_string(m_startScreen)));
  // Written as 0 whatever m_firstTime holds, so an item read back from this entry has the flag
  // cleared.
  entry->AddLine(Line("FirstTime", "0"));
  entry->AddLine(Line("DefaultSprache", m_defaultSprache));
  entry->AddLine(Line("SearchLimit", m_searchLimit));
  return entry;
}

bool CGeneralLayoutItem::FromEntry(const CSettingsEntry& entry)
{
  // An entry of another type leaves the members untouched.
  if (entry.GetTypeId() != kType) return false;
  m_design = FlagFrom(entry.GetValue(0));
  m_startScreen = FlagFrom(entry.GetValue(1));
  m_firstTime = FlagFrom(entry.GetValue(2));
  m_defaultSprache = entry.GetValue(3);
  m_searchLimit = entry.GetValue(4);
  if (m_searchLimit.empty()) m_searchLimit = "30";
  return true;
}
