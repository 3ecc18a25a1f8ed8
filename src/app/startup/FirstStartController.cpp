/*
 * Reads the licence text of the current language from the database and turns its blob into display
 * lines. ReadTerms takes the blob through CSqlBinary, DecodeTerms and SplitLines, and FillTerms
 * appends the outcome to a list box. ApplyLanguage changes the language through the registered
 * dialog's combo box. Since ReadTerms asks for the current language on each call, a new language
 * must be applied before the terms are filled.
 */
#include "app/startup/FirstStartController.h"

#include <cstring>

#include "app/startup/FirstStartDlg.h"
#include "app/settings/LanguageCombo.h"
#include "app/startup/TermsListBox.h"
#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/Language.h"
#include "storage/SqlBinary.h"
#include "storage/SqlDb.h"

namespace {

const char* const kTermsQuery =
    "select LICENSING_CONDITION.lic from LICENSING_CONDITION where (LICENSING_CONDITION.app_id = ?) and "
    "(LICENSING_CONDITION.language = ?);";

}  // namespace

void CFirstStartController::ApplyLanguage()
{
  if (m_dialog && m_dialog->GetLanguageCombo()) m_dialog->GetLanguageCombo()->ApplySelection(m_settings);
}

// Only appends: a caller that refills the list has to empty it first.
int CFirstStartController::FillTerms(CTermsListBox& list)
{
  std::vector<std::string> lines;
  const int result = ReadTerms(lines);
  for (const std::string& line : lines) list.AddLine(line);
  return result;
}

int CFirstStartController::ReadTerms(std::vector<std::string>& lines)
{
  CAppDatabase& database = CAppDatabase::Instance();
  if (!database.IsDatabaseOpen()) return 0;
  const std::string code = GetCurrentLanguage();
  std::string text;
  try {
    CSqlQuery query = database.GetDb().ExecQuery(kTermsQuery, {1, code});
    if (query.Eof()) return 0;
    int count = 0;
    const unsigned char* blob = query.GetBlobField(0, count);
    // A row with an empty blob still counts as found: the result is 1 and no lines are delivered.
    if (!blob || count <= 0) return 1;
    CSqlBinary binary;
    binary.SetEncoded(blob, count);
    const unsigned char* decoded = binary.GetBinary();
    // DecodeTerms copies into its own string, so nothing refers to the buffers of the query or of
    // binary after the block.
    text = DecodeTerms(decoded, binary.GetBinaryLength(), code);
  } catch (const CppSQLite3Exception& e) {
    database.LogFailure("reading the terms of use of language " + code, "LICENSING_CONDITION", e);
    return 0;
  }
  lines = SplitLines(text);
  return 1;
}

std::string CFirstStartController::DecodeTerms(const unsigned char* bytes, int count, const std::string& code)
{
  if (!bytes || count <= 0) return std::string();
  // With the 7 bytes FF FE 41 00 0A 00 42 the loop yields 0x0041 and 0x000A; at i = 6 the second
  // byte is lacking, so the odd last byte is left out.
  if (count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    // Whole UTF-16 units only; the leading byte-order mark is dropped.
    std::u16string units;
    for (int i = 2; i + 1 < count; i += 2) units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return Utf16ToLanguageText(units, code);
  }
  // The search is bounded by count, so text without a zero byte is taken whole.
  const void* zero = std::memchr(bytes, 0, static_cast<size_t>(count));
  const size_t length = zero ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - bytes) : count;
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

std::vector<std::string> CFirstStartController::SplitLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::string line;
  // "A\r\n\r\nB" becomes "A", " " and "B"; a final LF adds no further line.
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line.empty() ? std::string(" ") : line);
      line.clear();
    } else if (c != '\r') {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
