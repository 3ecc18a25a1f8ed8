#pragma once
// The program language: the stored choice, the default found from the language databases present,
// and applying a language (its database opened, its program texts installed).
#include <string>

#include "framework/KeyedItem.h"

class CSpracheItem : public CKeyedItem {
public:
  static constexpr int kType = 2016;

  // Finds the default language and applies it.
  CSpracheItem();

  int GetType() const override { return kType; }
  void AppendKey(std::string& key) const override;
  CSettingsEntry* ToEntry() const override;
  // Takes the stored language when it is a well-formed code whose database exists, else the default,
  // and applies it.
  bool FromEntry(const CSettingsEntry& entry) override;

  // The code without trailing white space becomes the program language and is applied.
  void SetLanguage(const std::string& code);
  // Opens the language's database ("07" uses that of "01") and installs its program texts. A
  // repeated request for the language in force does nothing.
  void ApplyLanguage();

  const std::string& GetPrgSprache() const { return m_prgSprache; }
  void SetPrgSprache(const std::string& code) { m_prgSprache = code; }
  const std::string& GetDefaultSprache() const { return m_defaultSprache; }
  // The well-formed code the settings named, whether its database was found or not; "" when they named none.
  const std::string& GetStoredSprache() const { return m_storedSprache; }
  void SetDefaultSprache(const std::string& code) { m_defaultSprache = code; }

  // "01" when its database exists, else the lowest code below "99" of the Tessid??.db3 files,
  // else "99".
  static std::string FindDefaultLanguage();
  // The database file of a language, Datas/Tessid/Tessid<code>.db3, "07" giving that of "01".
  static std::string GetDatabasePath(const std::string& code);
  // Two characters of [0-9A-Za-z].
  static bool IsWellFormedCode(const std::string& code);
  // Reads TEXT_PRG of the language from the open database (the rows of "01" when it has none) and
  // installs them in the program-text store.
  static void InstallProgramTexts(const std::string& code);

private:
  std::string m_prgSprache;
  std::string m_defaultSprache;
  std::string m_storedSprache;
  std::string m_applied;  // the language last applied by this item
};
