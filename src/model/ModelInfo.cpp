/*
 * Copies a model record, builds its key text and converts it to and from a settings entry. ToEntry
 * writes six keyed lines and FromEntry reads them back by index, so both must agree on the order.
 * The heading flag is left out of the copy, the key and the entry.
 */
#include "model/ModelInfo.h"

#include "storage/SettingsEntry.h"

CModelInfo::CModelInfo(const CModelInfo& other)
    : CKeyedItem(other),
      m_leittyp(other.m_leittyp),
      m_typSchl(other.m_typSchl),
      m_baustand(other.m_baustand),
      m_jahr(other.m_jahr),
      m_modellBez(other.m_modellBez),
      m_bild(other.m_bild),
      m_headingFlag(0)
{}

void CModelInfo::AppendKey(std::string& key) const
{
  for (const std::string* part : {&m_leittyp, &m_typSchl, &m_baustand, &m_jahr, &m_modellBez, &m_bild}) key += *part;
}

CSettingsEntry* CModelInfo::ToEntry() const
{
  auto* entry = new CSettingsEntry();
  entry->SetTypeId(kTypeId);
  entry->SetName("ModelInfo");
  const std::pair<const char*, const std::string*> lines[] = {
      {"Baustand", &m_baustand}, {"TypSchl", &m_typSchl},     {"Leittyp", &m_leittyp},
      {"Jahr", &m_jahr},         {"ModellBez", &m_modellBez}, {"Bild", &m_bild},
  };
  for (const auto& [key, value] : lines) entry->AddLine(std::string(key) + kSettingsSeparator + *value);
  return entry;
}

bool CModelInfo::FromEntry(const CSettingsEntry& entry)
{
  // Tested before any assignment, so an entry of another type leaves the model unchanged.
  if (entry.GetTypeId() != kTypeId) return false;
  // By position: older files may hold the lines under other keys.
  m_baustand = entry.GetValue(0);
  m_typSchl = entry.GetValue(1);
  m_leittyp = entry.GetValue(2);
  m_jahr = entry.GetValue(3);
  m_modellBez = entry.GetValue(4);
  m_bild = entry.GetValue(5);
  return true;
}
