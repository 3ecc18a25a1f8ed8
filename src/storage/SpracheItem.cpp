#include "storage/SpracheItem.h"

#include "framework/TrimText.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/DataPaths.h"
#include "storage/FileSystem.h"
#include "storage/Language.h"
#include "storage/SettingsEntry.h"
#include "storage/SqlDb.h"
#include "storage/TextStore.h"

#include <utility>

namespace {

const char* const kTextsOfLanguage =
    "select TEXT_PRG.prg_text_id, TEXT_PRG.prg_text from TEXT_PRG where (TEXT_PRG.app_id = ?) and "
    "(TEXT_PRG.language = ?);";
const char* const kTextsOf01 =
    "select TEXT_PRG.prg_text_id, TEXT_PRG.prg_text from TEXT_PRG where (TEXT_PRG.app_id = ?) and "
    "(TEXT_PRG.language = '01');";

std::string DatabaseCode(const std::string& code) { return code == "07" ? "01" : code; }

bool IsCodeChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string Line(const char* key, const std::string& value) { return key + std::string(kSettingsSeparator) + value; }

}  // namespace

CSpracheItem::CSpracheItem()
{
  m_defaultSprache = FindDefaultLanguage();
  m_prgSprache = m_defaultSprache;
  ApplyLanguage();
}

void CSpracheItem::AppendKey(std::string& key) const
{
  key.append(m_prgSprache).append("[][").append(m_defaultSprache);
}

CSettingsEntry* CSpracheItem::ToEntry() const
{
  auto* entry = new CSettingsEntry;
  entry->SetTypeId(kType);
  entry->SetName("SpracheItem");
  entry->AddLine(Line("PrgSprache", m_prgSprache));
  entry->AddLine(Line("DefaultSprache", m_defaultSprache));
  return entry;
}

bool CSpracheItem::FromEntry(const CSettingsEntry& entry)
{
  if (entry.GetTypeId() != kType) return false;
  // The stored code names a file and reaches SQL: anything but a plain code counts as missing.
  const std::string stored = entry.GetValue(0);
  m_storedSprache = IsWellFormedCode(stored) ? stored : std::string();
  if (IsWellFormedCode(stored) && FileExists(GetDatabasePath(stored)))
    m_prgSprache = stored;
  else
    m_prgSprache = m_defaultSprache;
  ApplyLanguage();
  return true;
}

void CSpracheItem::SetLanguage(const std::string& code)
{
  m_prgSprache = TrimmedRight(code);
  ApplyLanguage();
}

void CSpracheItem::ApplyLanguage()
{
  CTextStore& store = CTextStore::Instance();
  const std::string dbCode = DatabaseCode(m_prgSprache);
  // "07" runs on the store's "01": the item remembers which of the two it applied, so that a switch
  // between them still reloads the texts.
  if (store.GetCurrentLanguage() == dbCode && m_applied == m_prgSprache) return;
  store.SetCurrentLanguage(dbCode);
  m_applied = m_prgSprache;

  std::string path = GetDatabasePath(m_prgSprache);
  std::string actual;
  if (ResolveExistingPath(path, actual)) path = actual;
  // The open logs why it failed and keeps what the user is to be told; the language then runs
  // without a database, its texts from the program-text file, so that the windows stay readable
  // and another language can be chosen. Without a file either the store keeps the texts it held.
  std::string error;
  if (CAppDatabase::Instance().OpenDatabase(path, error))
    InstallProgramTexts(m_prgSprache);
  else
    store.ReplaceFromFile(dbCode);
}

std::string CSpracheItem::FindDefaultLanguage()
{
  const std::string folder = GetProductDataPath();
  if (FileExists(folder + "Tessid01.db3")) return "01";
  std::string best = "99";
  for (const std::string& name : FindMatchingFiles(folder, "Tessid??.db3")) {
    const std::string code = name.substr(6, 2);
    if (code < best) best = code;
  }
  return best;
}

std::string CSpracheItem::GetDatabasePath(const std::string& code)
{
  return GetProductDataPath() + "Tessid" + DatabaseCode(code) + ".db3";
}

bool CSpracheItem::IsWellFormedCode(const std::string& code)
{
  return code.size() == 2 && IsCodeChar(code[0]) && IsCodeChar(code[1]);
}

void CSpracheItem::InstallProgramTexts(const std::string& code)
{
  CTextStore& store = CTextStore::Instance();
  CTextStore::TTextMap texts;
  // The texts held are as many as a language has; a first start holds none and lets the map grow.
  texts.reserve(store.GetCount());
  try {
    CSqlDb& db = CAppDatabase::Instance().GetDb();
    std::string textCode = code;
    CSqlQuery query = db.ExecQuery(kTextsOfLanguage, {1, code});
    if (query.Eof()) {
      query.Finalize();
      query = db.ExecQuery(kTextsOf01, {1});
      textCode = "01";
    }
    while (!query.Eof()) {
      // The id as stored is the key, and a later row of the same id wins. The medium writes ids as
      // "%04d" does; an id written otherwise ("153") names a text no lookup finds.
      texts[query.GetStringField(0, "")] = Utf8ToLanguageText(query.GetStringField(1, ""), textCode);
      query.NextRow();
    }
    query.Finalize();
  } catch (const CppSQLite3Exception& e) {
    // The rows read so far are installed.
    CAppDatabase::Instance().LogFailure("reading the program texts of language " + code, "TEXT_PRG", e);
  }
  store.Replace(std::move(texts));
}
