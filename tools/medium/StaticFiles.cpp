/*
 * Turns compiled-in templates and per-language help texts into the medium's static files. A
 * language's text resource is parsed into a map of titles and bodies, a page's entry is put into a
 * template, and the result is written below the root. The page makers only fill a string, so they
 * can be used without touching the disk; WriteStaticFiles calls them for each language and page
 * and joins the results into one flag.
 */
#include "medium/StaticFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "medium/Resources.h"

namespace medium {

namespace {

namespace fs = std::filesystem;

struct SEntry {
  std::string title;
  std::string body;
};

// help/<lang>.txt: "=== <key> | <title>" starts an entry, the lines up to the next one are its HTML body.
// Keys are page names or "@lang", "@home", "@Hinweis", "@Vorwort".
bool LoadTexts(const std::string& lang, std::map<std::string, SEntry>& out)
{
  // Lines before the first entry are dropped. If a key comes twice, the later title wins and the
  // bodies are joined.
  std::string text;
  if (!GetResource("help/" + lang + ".txt", text)) return false;
  std::string key;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a line feed still counts; pos then passes the end and stops the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("=== ", 0) == 0) {
      // For "=== tesd_TD.htm | Data" bar is 15, so the key is the 11 characters from 4 and the
      // title starts at 18. Without a bar the whole rest is the key and the title is empty.
      const size_t bar = line.find(" | ");
      key = line.substr(4, bar == std::string::npos ? std::string::npos : bar - 4);
      out[key].title = bar == std::string::npos ? std::string() : line.substr(bar + 3);
    } else if (!key.empty()) {
      out[key].body += line + "\n";
    }
  }
  return true;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to)
{
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

// Fills a page template; the body goes in last so that its text is never taken for a placeholder.
bool Fill(const char* templ, const std::string& htmlLang, const std::string& home, const SEntry& e, std::string& out)
{
  if (!GetResource(templ, out)) return false;
  ReplaceAll(out, "@HTMLLANG@", htmlLang);
  ReplaceAll(out, "@HOME@", home);
  ReplaceAll(out, "@TITLE@", e.title);
  ReplaceAll(out, "@BODY@", e.body);
  return true;
}

bool WriteFile(const fs::path& path, const std::string& bytes)
{
  std::error_code ec;
  // An existing folder is no error here, so the error code is tested and not the return value.
  fs::create_directories(path.parent_path(), ec);
  if (ec) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace

const std::vector<std::string>& DemoLanguages()
{
  static const std::vector<std::string> langs{"01", "02", "08", "16"};
  return langs;
}

const std::vector<std::string>& HelpPageNames()
{
  static const std::vector<std::string> pages{
      "Inhalt.htm",    "tesd419w.htm",      "tesd6ika.htm",        "tesd29gn.htm",      "tesd4bqs.htm",
      "tesd_IPOS.htm", "tesd0h2f.htm",      "tesd7raq.htm",        "tesd_TD.htm",       "tesd_AD.htm",
      "tesd_SD.htm",   "tesd_WRKSTPOS.htm", "tesd_RWHINWEISE.htm", "tesd0y79.htm",      "tesd2bn0.htm",
      "tesd8g6d.htm",  "tesd7s4n.htm",      "tesd84x3.htm",        "tesd_BSTUPDATE.htm"};
  return pages;
}

bool MakeHelpPage(const std::string& lang, const std::string& page, std::string& out)
{
  out.clear();
  const auto& pages = HelpPageNames();
  // Only listed names are accepted; this also keeps keys such as @home from being asked for as
  // pages.
  if (std::find(pages.begin(), pages.end(), page) == pages.end()) return false;
  std::map<std::string, SEntry> texts;
  // The count test must come before the lookup below, because operator[] would add an empty entry
  // for a missing page.
  if (!LoadTexts(lang, texts) || !texts.count(page)) return false;
  SEntry e = texts[page];
  if (page == "Inhalt.htm") {
    // The contents page links every other page under its own title.
    e.body += "<ul>\n";
    // Pages without a text in this language get no link. Pages omitted through the options are
    // still linked, since this function does not know the options.
    for (const std::string& p : pages)
      if (p != page && texts.count(p)) e.body += "<li><a href=\"" + p + "\">" + texts[p].title + "</a></li>\n";
    e.body += "</ul>\n";
  }
  // A text file without @lang or @home gives empty strings for them, not a failure.
  return Fill("pages/help.htm", texts["@lang"].title, texts["@home"].title, e, out);
}

bool MakeNoticePage(const std::string& kind, const std::string& lang, std::string& out)
{
  out.clear();
  if (kind != "Hinweis" && kind != "Vorwort") return false;
  std::map<std::string, SEntry> texts;
  if (!LoadTexts(lang, texts) || !texts.count("@" + kind)) return false;
  return Fill("pages/notice.htm", texts["@lang"].title, texts["@home"].title, texts["@" + kind], out);
}

bool WriteStaticFiles(const std::string& root) { return WriteStaticFiles(root, SStaticFileOptions()); }

bool WriteStaticFiles(const std::string& root, const SStaticFileOptions& options)
{
  const fs::path base(root);
  const fs::path datas = base / "Datas";
  std::string bytes;
  bool ok = true;

  // Here and below, ok stands last in the condition so that the remaining files are still
  // attempted after one has failed.
  ok = GetResource("Qor-Pelvanor-CD.xsl", bytes) &&
       WriteFile(datas / "Tessid" / "Xsl" / "Qor-Pelvanor-CD.xsl", bytes) && ok;

  for (const std::string& lang : options.helpLanguages)
    for (const std::string& page : HelpPageNames()) {
      const std::string id = lang + "/" + page;
      if (std::find(options.omittedHelpPages.begin(), options.omittedHelpPages.end(), id) !=
          options.omittedHelpPages.end())
        continue;
      ok = MakeHelpPage(lang, page, bytes) && WriteFile(base / "Help" / lang / page, bytes) && ok;
    }

  // Notice pages are written for all demo languages, whatever helpLanguages holds. Only the
  // Hinweis names have an underscore: Hinweis_01.htm, but Vorwort01.htm.
  for (const std::string& lang : DemoLanguages()) {
    ok = MakeNoticePage("Hinweis", lang, bytes) && WriteFile(datas / "Hinweis" / ("Hinweis_" + lang + ".htm"), bytes) &&
         ok;
    ok = MakeNoticePage("Vorwort", lang, bytes) && WriteFile(datas / "Vorwort" / ("Vorwort" + lang + ".htm"), bytes) &&
         ok;
  }

  // The tool pages are copied as they are, with no placeholders filled.
  const fs::path tools = datas / "Tessid" / "Qor-Pelvanor" / "Tools";
  for (const char* page : {"Unit.htm", "Umrechnung.htm"})
    ok = GetResource(std::string("pages/") + page, bytes) && WriteFile(tools / page, bytes) && ok;
  return ok;
}

}  // namespace medium
