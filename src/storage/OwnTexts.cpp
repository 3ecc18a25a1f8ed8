/*
 * Looks up the program's own messages in a constant table with one row per message and one column
 * per language. A request passes through two steps: the UTF-8 text is picked by id and language
 * code, then converted for the language asked for. The row search and the column choice each have
 * their own fallback, so an unknown id or language still yields a text. Nothing here changes after
 * start-up; only the overload without a language depends on outside state, the current language.
 */
#include "storage/OwnTexts.h"

#include <array>

#include "storage/Language.h"

namespace {

// German, English, Japanese, Russian: the demo languages and the fallback.
constexpr std::array<const char*, 4> kLanguages = {"01", "02", "08", "16"};
// Index into kLanguages and into each row's texts, so it must follow "02" if the order changes.
constexpr size_t kEnglish = 1;

struct SOwnText {
  EOwnText id;
  // A row with fewer than four texts still compiles, but leaves null pointers, and building a
  // std::string from one is undefined.
  std::array<const char*, kLanguages.size()> texts;  // UTF-8, in the order of kLanguages
};

const SOwnText kTable[] = {
    {EOwnText::NoPrinter,
     {"Es ist kein Drucker eingerichtet.", "No printer is set up.", "プリンターが設定されていません。",
      "Принтер не настроен."}},
    {EOwnText::PrintCancelled,
     {"Das Drucken wurde abgebrochen. Es wurde nichts gedruckt.", "Printing was cancelled. Nothing was printed.",
      "印刷はキャンセルされました。何も印刷されていません。", "Печать отменена. Ничего не напечатано."}},
    {EOwnText::PrintFailed,
     {"Das Drucken ist fehlgeschlagen. Es wurde nichts gedruckt.", "Printing failed. Nothing was printed.",
      "印刷に失敗しました。何も印刷されていません。", "Ошибка печати. Ничего не напечатано."}},
    {EOwnText::NoPageChosen,
     {"Es ist keine Seite zum Drucken gewählt.", "No page is chosen for printing.",
      "印刷するページが選択されていません。", "Не выбрано ни одной страницы для печати."}},
    {EOwnText::Yes, {"Ja", "Yes", "はい", "Да"}},
    {EOwnText::No, {"Nein", "No", "いいえ", "Нет"}},
    {EOwnText::PageNotFound,
     {"Die Seite wurde nicht gefunden:", "The page was not found:", "ページが見つかりません：",
      "Страница не найдена:"}},
    {EOwnText::DocumentNotShown,
     {"Das Dokument kann nicht angezeigt werden.", "The document cannot be shown.", "この文書は表示できません。",
      "Невозможно показать документ."}},
    {EOwnText::SettingsReadOnly,
     {"Die Einstellungen können nicht gespeichert werden: ihr Ordner ist schreibgeschützt. Änderungen gelten bis "
      "zum Programmende:",
      "The settings cannot be saved: their folder is read-only. Changes last until the program ends:",
      "設定フォルダーが書き込み禁止のため、設定を保存できません。変更はプログラム終了まで有効です：",
      "Настройки нельзя сохранить: папка защищена от записи. Изменения действуют до выхода из программы:"}},
    {EOwnText::SettingsNotSaved,
     {"Die Einstellungen konnten nicht gespeichert werden:", "The settings could not be saved:",
      "設定を保存できませんでした：", "Не удалось сохранить настройки:"}},
    {EOwnText::SettingsNoHome,
     {"Die Einstellungen können nicht gespeichert werden: der Benutzerordner fehlt. Änderungen gelten bis zum "
      "Programmende:",
      "The settings cannot be saved: the home folder does not exist. Changes last until the program ends:",
      "ホームフォルダーがないため、設定を保存できません。変更はプログラム終了まで有効です：",
      "Настройки нельзя сохранить: домашней папки нет. Изменения действуют до выхода из программы:"}},
    {EOwnText::OutsideAddress,
     {"Adressen außerhalb der Dokumentation werden hier nicht geöffnet:",
      "Addresses outside the documentation are not opened here:", "ドキュメント外のアドレスはここでは開けません：",
      "Адреса вне документации здесь не открываются:"}},
    {EOwnText::DataFolderOutside,
     {"Die Dokumentation wird nicht gelesen: ihr Ordner Datas ist eine symbolische Verknüpfung aus dem Datenträger "
      "hinaus, nach:",
      "The documentation is not read: its Datas folder is a symbolic link that leads outside the medium, to:",
      "Datas フォルダーは媒体の外を指すリンクのため、読み込みません。リンク先：",
      "Папка Datas не читается: это символическая ссылка за пределы носителя, на:"}},
};

// Linear search; with a duplicate id the first row wins. The pointer stays valid because the table
// is static.
const SOwnText* Find(EOwnText id)
{
  for (const SOwnText& text : kTable)
    if (text.id == id) return &text;
  return nullptr;
}

}  // namespace

std::string COwnTexts::Utf8(EOwnText id, const std::string& language)
{
  const SOwnText* text = Find(id);
  if (!text) return "???";
  const std::string code = language == "07" ? "01" : language;
  // Codes must match exactly, two digits included: "16" gives index 3, the Russian text, while "1"
  // matches nothing and falls through to English.
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (code == kLanguages[i]) return text->texts[i];
  return text->texts[kEnglish];
}

std::string COwnTexts::Get(EOwnText id, const std::string& language)
{
  // The conversion gets the caller's code, not the one the text was chosen by: "07" picks the "01"
  // text but is converted as "07".
  return Utf8ToLanguageText(Utf8(id, language), language);
}

std::string COwnTexts::Get(EOwnText id) { return Get(id, GetCurrentLanguage()); }

std::vector<EOwnText> COwnTexts::All()
{
  std::vector<EOwnText> ids;
  for (const SOwnText& text : kTable) ids.push_back(text.id);
  return ids;
}

// Builds strings from the codes in column order; "07" is not among them, though Utf8 accepts it.
std::vector<std::string> COwnTexts::Languages() { return {kLanguages.begin(), kLanguages.end()}; }
