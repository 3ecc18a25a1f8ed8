/*
 * Moves settings between the stored entries and the items held in memory. Loading applies an entry
 * through its item and then deletes the list; saving turns the item back into an entry. The
 * language also passes through the program-wide current language, which loading sets and saving
 * reads.
 */
#include "storage/AppSettings.h"

#include "framework/ItemPtrList.h"
#include "storage/GeneralLayoutItem.h"
#include "storage/Language.h"
#include "storage/SettingsEntry.h"
#include "storage/SpracheItem.h"
#include "storage/TempFolderItem.h"

CAppSettings::CAppSettings()
    : m_generalLayout(std::make_unique<CGeneralLayoutItem>()),
      m_language(std::make_unique<CSpracheItem>()),
      m_tempFolder(std::make_unique<CTempFolderItem>())
{
  // The stored language is read only after the general layout was applied; otherwise the current
  // language stays as it was.
  if (LoadGeneralLayout()) LoadLanguage();
}

CAppSettings::~CAppSettings() = default;

namespace {

// Applies the entry when the list holds exactly one; the list and its entries are deleted.
template <typename Apply>
bool ApplySingleEntry(CItemPtrList* list, Apply apply)
{
  bool applied = false;
  if (list && list->GetCount() == 1) {
    if (auto* entry = static_cast<CSettingsEntry*>(list->GetAt(0))) applied = apply(*entry);
  }
  // Runs whether or not the entry was applied, so apply must not keep a pointer to it.
  CSettingsEntry::DeleteList(list);
  return applied;
}

}  // namespace

bool CAppSettings::LoadGeneralLayout()
{
  return ApplySingleEntry(ReadEntries(CGeneralLayoutItem::kType),
                          [this](const CSettingsEntry& entry) { return m_generalLayout->FromEntry(entry); });
}

bool CAppSettings::LoadLanguage()
{
  return ApplySingleEntry(ReadEntries(CSpracheItem::kType), [this](const CSettingsEntry& entry) {
    if (!m_language->FromEntry(entry)) return false;
    // Reached only when the item accepted the entry, so a rejected one leaves the current language
    // alone.
    SetCurrentLanguage(m_language->GetPrgSprache());
    return true;
  });
}

void CAppSettings::Save()
{
  WriteEntry(m_generalLayout->ToEntry());
  SaveLanguage();
}

void CAppSettings::SaveLanguage()
{
  std::string code = GetCurrentLanguage();
  // With the flag set, a running "01" is stored as "07"; other codes are stored unchanged.
  if (code == "01" && m_flag07) code = "07";
  m_language->SetLanguage(code);
  WriteEntry(m_language->ToEntry());
}
