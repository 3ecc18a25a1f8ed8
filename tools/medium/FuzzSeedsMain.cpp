// tessid-fuzzseeds OUTDIR: writes the seed corpus of every fuzz target into OUTDIR/<target>/ (fuzz/corpus
// in the repository), taken from a demo medium built in a temporary folder and from the generator's own
// encoders. Seeds stay small (a few kilobytes): libFuzzer mutates small inputs far faster.
#include "medium/BinaryCodec.h"
#include "medium/ContentForm.h"
#include "medium/DemoMedium.h"
#include "medium/PakWriter.h"
#include "medium/Resources.h"
#include "medium/SettingsFiles.h"
#include "medium/TextCodec.h"
#include "medium/pictures/Pictures.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 6,144 bytes, counting any selector byte a caller puts in front. Add drops a larger seed whole,
// so callers with long texts cut them beforehand.
constexpr size_t kMaxSeed = 6 * 1024;
constexpr int kMaxSeeds = 16;  // per target
// The order matters: the index in this table is written as the first byte of the licence_terms and
// program_texts seeds, so moving an entry changes what those seeds say.
const char* const kLanguages[] = {"01", "02", "08", "16"};

// Numbers, limits and stores the seeds of all targets. One object has to serve the whole run,
// because its counts also tell whether a target's folder has been cleared; a second object on the
// same output would delete what the first one wrote.
class CSeedWriter {
public:
  explicit CSeedWriter(fs::path out) : m_out(std::move(out)) {}

  // Writes the seed when it is small enough; the name is the target's running number and a hint.
  void Add(const std::string& target, const std::string& hint, const std::string& bytes)
  {
    // Seeds that are too large or surplus are dropped without an error and without using up a
    // number. Once a target is full, the order of the calls has decided which seeds it holds.
    if (bytes.size() > kMaxSeed || m_counts[target] >= kMaxSeeds) return;
    const fs::path folder = m_out / target;
    // The seeds of a target are written afresh.
    if (m_counts[target] == 0) fs::remove_all(folder);
    fs::create_directories(folder);
    char number[16];
    // Counting up before printing makes the first name start with 001-. The number keeps names
    // apart when a hint repeats, as "path" does for several data_paths seeds.
    std::snprintf(number, sizeof number, "%03d-", ++m_counts[target]);
    std::ofstream(folder / (number + hint), std::ios::binary) << bytes;
    if (!fs::exists(folder / (number + hint))) throw std::runtime_error("cannot write " + (folder / hint).string());
  }

  int Total() const
  {
    int total = 0;
    for (const auto& [target, count] : m_counts) total += count;
    return total;
  }

private:
  fs::path m_out;
  // Seeds written per target; a count of zero means the target's folder has not been cleared yet.
  std::map<std::string, int> m_counts;
};

// A file that cannot be opened gives an empty string here, not an exception.
std::string ReadFile(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The values of one byte column, smallest first, at most count of them (none when the table is missing).
std::vector<std::string> ColumnValues(const fs::path& db, const std::string& table, const std::string& column,
                                      int count)
{
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, so it must be closed before the
    // throw.
    sqlite3_close(handle);
    throw std::runtime_error("cannot open " + db.string());
  }
  // Names are the writer's own constants; the count is bound.
  const std::string sql = "select " + column + " from " + table + " where length(" + column + ") > 0 order by length(" +
                          column + ") limit ?";
  // Stays null when preparing fails, as it does for a missing table; the query loop is then
  // skipped, and finalizing a null statement does nothing.
  sqlite3_stmt* statement = nullptr;
  std::vector<std::string> values;
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_int(statement, 1, count);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // The pointer is valid only until the next step, so the bytes are copied into the vector at
      // once. The length condition in the query keeps out empty values, for which SQLite would
      // return a null pointer.
      const void* bytes = sqlite3_column_blob(statement, 0);
      values.emplace_back(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return values;
}

// Turns a missing resource into an exception, so that no seeds are made from an empty text.
std::string Resource(const std::string& name)
{
  std::string bytes;
  if (!medium::GetResource(name, bytes)) throw std::runtime_error("no resource " + name);
  return bytes;
}

// The search target's input: a word of the first row (as typed in upper case), then the rows, one a line.
void WriteSearchSeed(CSeedWriter& seeds, const std::string& lang, const std::vector<std::string>& rows)
{
  if (rows.empty()) return;
  const std::string& first = rows.front();
  // Skips ASCII characters that are not letters and stops at the first byte from 0x80 up, so a
  // word may begin with an umlaut or a Japanese character. A row "12 Motor M8" gives from = 3 and
  // to = 8, hence the word MOTOR. A row without such a start gives an empty first line.
  size_t from = 0;
  while (from < first.size() && static_cast<unsigned char>(first[from]) < 0x80 && !std::isalpha(first[from])) ++from;
  size_t to = from;
  while (to < first.size() && first[to] != ' ' && first[to] != '\n') ++to;
  std::string input = first.substr(from, to - from);
  for (char& c : input)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Each row is copied because its line breaks are replaced by spaces: a break left inside would
  // make the target see two rows. The caller's rows stay as they were.
  for (std::string row : rows) {
    for (char& c : row)
      if (c == '\n') c = ' ';
    input += '\n' + row;
  }
  seeds.Add("search_index", "rows-" + lang, input);
}

// The link target's input: the first document link of the document, then its address parts.
void WriteLinkSeed(CSeedWriter& seeds, const std::string& lang, const std::string& xml)
{
  // Matches whichever element comes first with such a FILENAME, which may be a symbol or legend
  // picture as well as a cross reference.
  const std::string attribute = "FILENAME=\"Qor-Pelvanor/";
  const size_t at = xml.find(attribute);
  if (at == std::string::npos) return;
  // Steps back over the folder name so that the link keeps it: the attribute text has 23
  // characters and the folder with its slash 13, so the link starts at + 10.
  const size_t from = at + attribute.size() - std::string("Qor-Pelvanor/").size();
  const std::string link = xml.substr(from, xml.find('"', from) - from);
  std::string input = "tessid:///medium/Datas/Tessid/" + link;
  std::string rest = link.substr(link.find('/') + 1);
  for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest.erase(0, slash + 1))
    input += '\n' + rest.substr(0, slash);
  seeds.Add("link_parsing", "link-" + lang, input + '\n' + rest);
}

// Takes up to two stored documents per language and follows each through its layers: decoding the
// stored value, unpacking the content, then turning UTF-16 into UTF-8. The form found at each
// stage becomes a seed for the targets that read it, and a stage that fails ends the run.
void WriteDatabaseSeeds(CSeedWriter& seeds, const fs::path& data)
{
  for (int l = 0; l < 4; ++l) {
    const std::string lang = kLanguages[l];
    const fs::path db = data / "Tessid" / ("Tessid" + lang + ".db3");
    const std::vector<std::string> documents = ColumnValues(db, "ADR_CONTENT", "xml", 2);
    // ColumnValues returns nothing both for a missing table and for an empty one; either way the
    // medium is of no use here.
    if (documents.empty()) throw std::runtime_error("no documents in " + db.string());
    for (const std::string& value : documents) {
      seeds.Add("sql_binary", "content-" + lang, value);
      std::string content;
      if (!medium::DecodeBinary(value, content)) throw std::runtime_error("a stored document does not decode");
      // The leading zero byte stands for content passed on as stored, in contrast to forms 1 and 2
      // below. With two documents in four languages and two seeds for each, doc_content can reach
      // exactly its limit of 16.
      seeds.Add("doc_content", "stored-" + lang, std::string(1, '\0') + content);
      std::string utf16, xml;
      if (!medium::UnpackDocumentContent(content, utf16) || !medium::Utf16LeToUtf8(utf16, xml))
        throw std::runtime_error("a stored document does not unpack");
      seeds.Add("doc_transform", "document-" + lang, xml);
      // Packed again by the target (form 1 "PAK", 2 "+PAK"), undamaged.
      seeds.Add("doc_content", "packed-" + lang, std::string(1, static_cast<char>(1 + l % 2)) + '\0' + utf16);
      // FF FE is the little-endian byte-order mark, put in front of the UTF-16 text.
      seeds.Add("picture_sections", "document-" + lang, "\xFF\xFE" + utf16);
      seeds.Add("entity_check", "document-" + lang, "\xFF\xFE" + utf16);
      WriteLinkSeed(seeds, lang, xml);
    }
    WriteSearchSeed(seeds, lang, ColumnValues(db, "ADR_CONTENT_SEARCH", "content", 8));
    for (const std::string& value : ColumnValues(db, "LICENSING_CONDITION", "lic", 1)) {
      seeds.Add("sql_binary", "licence-" + lang, value);
      // The leading byte is the language's index in kLanguages, from 0 to 3.
      seeds.Add("licence_terms", "licence-" + lang, std::string(1, static_cast<char>(l)) + value);
    }
    for (const std::string& value : ColumnValues(db, "HTML", "html", 1)) seeds.Add("sql_binary", "html-" + lang, value);
  }
}

// Sorts the medium's files to targets by extension, folder or first bytes. The tests are
// independent, so one file can feed several targets: a .hyp file goes to hyperlink_file and to
// scheme_url.
void WriteFileSeeds(CSeedWriter& seeds, const fs::path& data)
{
  // The iteration order is unspecified, so which files get the remaining places of a nearly full
  // target can differ between systems.
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    const std::string ext = path.extension().string();
    const std::string name = path.filename().string();
    const std::string bytes = ReadFile(path);
    if (ext == ".hyp") seeds.Add("hyperlink_file", name, bytes);
    // Plans lie in W-PLAN/type/language/file, so the third parent of the file is W-PLAN.
    if (path.parent_path().parent_path().parent_path().filename() == "W-PLAN" && ext == ".dat")
      seeds.Add("plan_descriptions", name, std::string(1, '\0') + bytes);
    if (path.parent_path().filename() == "SYMBOL") seeds.Add("picture", name, bytes);
    if (bytes.compare(0, 3, "PAK") == 0) seeds.Add("pak_reader", name, std::string(1, '\0') + bytes);
    // The two characters after the six letters of Prgtxt are the language. Its index becomes the
    // first byte, and the text is cut to one byte less than the limit so that both together still
    // fit. Files beginning with PAK are left out.
    if (name.rfind("Prgtxt", 0) == 0) {
      const std::string lang = name.substr(6, 2);
      for (int l = 0; l < 4; ++l)
        if (lang == kLanguages[l] && bytes.compare(0, 3, "PAK") != 0)
          seeds.Add("program_texts", name, std::string(1, static_cast<char>(l)) + bytes.substr(0, kMaxSeed - 1));
    }
    // Cutting the path at /Datas/ drops the temporary folder, whose random name would otherwise
    // change the seed on every run.
    if (ext == ".jpg" || ext == ".htm" || ext == ".hyp")
      seeds.Add("scheme_url", name, "tessid://" + path.string().substr(path.string().find("/Datas/")) + "#A1");
  }
}

// Inputs that no demo file holds: the letters the search folds in more than one way, entity
// declarations of every kind, paths into and out of the medium, the addresses of the link forms and a
// small language database.
void WriteHandMadeSeeds(CSeedWriter& seeds)
{
  // In each input the first line is the search word and the others are rows. Some literals are
  // split because a following e or f would count as a digit of the hex escape before it.
  const std::pair<const char*, const char*> search[] = {
      {"dotted-capital-i", "\xC4\xB0stanbul\nistanbul\n\xC4\xB0STANBUL\ni\xCC\x87stanbul\nISTANBUL"},
      {"sharp-s",
       "stra\xC3\x9F"
       "e\nSTRASSE pr\xC3\xBC"
       "fen\nStra\xC3\x9F"
       "e\nstrasse\nSTRA\xE1\xBA\x9E"
       "E"},
      {"sigma",
       "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x9F\xCE\xA3\n\xCF\x83\xCE\xBF\xCF\x86\xCE\xBF\xCF\x82\n"
       "\xCF\x83\xCE\xBF\xCF\x86\xCE\xBF\xCF\x83\n\xC5\xBFo\xC5\xBF"},
      {"wildcards", "x_y%\nTeil x_y% und xay\nTeil xay\nPfad a\\b"},
      {"quotes", "\"fest\"\nSchraube M8 \"fest\"\nDon't remove it's cover"},
  };
  for (const auto& [hint, input] : search) seeds.Add("search_index", hint, input);
  static const char kBroken[] =
      "abc\nab\0abc\nabc\xFF\n\xC3"
      "abc\nABC";
  // The explicit length carries the bytes past the embedded NUL, where a plain C string would end;
  // the minus one leaves out the terminator.
  seeds.Add("search_index", "nul-and-broken-utf8", std::string(kBroken, sizeof kBroken - 1));

  const std::pair<const char*, const char*> entities[] = {
      {"plain", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TAVEN-OUT><P>Text</P></TAVEN-OUT>"},
      {"general-entity", "<!DOCTYPE TAVEN-OUT [<!ENTITY a \"aaaaaaaa\">]><TAVEN-OUT>&a;&a;&a;</TAVEN-OUT>"},
      {"parameter-entity", "<!DOCTYPE x [<!ENTITY % p \"<!ENTITY b 'x'>\"> %p;]><x>&b;</x>"},
      {"unparsed-entity", "<!DOCTYPE x [<!NOTATION jpg SYSTEM \"jpg\"><!ENTITY u SYSTEM \"u.jpg\" NDATA jpg>]><x/>"},
      {"external-subset", "<!DOCTYPE TAVEN-OUT SYSTEM \"taven.dtd\"><TAVEN-OUT/>"},
      {"element-declaration", "<?xml version=\"1.0\"?><!-- note --><!DOCTYPE x [<!ELEMENT x ANY>]><x>&#228;</x>"},
  };
  for (const auto& [hint, input] : entities) seeds.Add("entity_check", hint, input);
  seeds.Add("entity_check", "general-entity-utf16",
            "\xFF\xFE" + medium::Utf8ToUtf16Le("<!DOCTYPE T [<!ENTITY a \"\xC3\xA4\">]><T>&a;</T>"));

  // $ROOT: the medium, $OUT: a folder beside it, $EVIL: a folder whose name starts with the medium's.
  for (const char* path : {"Datas/Tessid/Qor-Pelvanor/BILD/K101.jpg", "datas\\TESSID\\qor-pelvanor\\bild\\k101.JPG",
                           "$ROOT/Datas/Tessid/Doc.xml", "tessid://$ROOT/Datas/Tessid/Texte/Liesmich.txt#A1",
                           "Datas/Tessid/Qor-Pelvanor/../Texte/./Liesmich.txt", "../outside/secret.txt",
                           "tessid:///$ROOT/Datas/Tessid/Geheim.xml", "K101.jpg",
                           "tessid://$ROOT/Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0001/POS%2EXML"})
    seeds.Add("data_paths", "path", path);

  // Where address parts follow the link, there are six, one a line, and an empty line stands for a
  // part that is absent, as in the TD entry. Link and parts need not agree: the AD link has 01
  // where its parts say 02.
  for (const char* link :
       {"tessid:///medium/Datas/Tessid/Qor-Pelvanor/POS/1110/K101/01/0001/POS.XML\nPOS\n1110\nK101\n01\n0001\nPOS.XML",
        "Qor-Pelvanor\\TD\\1234\\K101\\01\\TD.XML\nTD\n1234\nK101\n01\n\nTD.XML",
        "deriromax::Qor-Pelvanor/HIN/11/K101/01/0001/HIN.htm\nWSATZ\n11\nK101\n01\n0001\nWSATZ.XML",
        "http://example.invalid/x", "javascript:void(0)", " HTTPS://example.invalid",
        "image::/medium/Datas/Tessid/Qor-Pelvanor/BILD/0042.jpg::120::80::640::480",
        "C:\\Datas\\Tessid\\Qor-Pelvanor\\AD\\0123\\K101\\01\\AD.XML\nAD\n0123\nK101\n02\nx\nAD.XML",
        "app:find\nSW\nKG\nMODELLE\n16\nT001\nSW.XML"})
    seeds.Add("link_parsing", "link", link);

  // The rows of the language database target: one line a row, its table first (fuzz/language_db.cpp).
  seeds.Add("language_db", "rows",
            "M01|K101|K|K 1000 R|k101.jpg\nLK101|K101\nTKG|Qor|ALLE|0|Alle\nT11|KG|GRP|100|Motor\n"
            "T1110|11|GRP|1000|Zylinderkopf\nG1110|01|Zylinderkopf\nDPOS|1110|K101|01|0001|POS.XML\n"
            "P0|Zylinderkopf abbauen|B|+\nV0|Titel|Text|200101|209912|A1|SA|\n"
            "N0|POS|1110|K101|01|0001|0000000001|0000000002|1|0|1\nDSW|11|K101|01||SW.XML\n"
            "K1|POS|1110|K101|01|0001\nW1|T001|Werkzeug|123|plate|t.jpg\nX01|0001|Text eins\nX01|3159|Serienstand");
  // A1 and B1 name each other in their second field, so following that field from either one never
  // reaches an end.
  seeds.Add("language_db", "looping-tree",
            "TKG|Qor|ALLE|0|Alle\nTA1|B1|GRP|1|A\nTB1|A1|GRP|2|B\nTA110|A1|GRP|3|C\nDPOS|A110|K101|01|0001\n"
            "T9901|99|GRP|5|D\nT99|1110|GRP|6|E\nDPOS|9901|K101|01|0001");
  // Single quotes stand in keys such as K'01 as well as in plain texts, which would end a string
  // literal if a value were pasted into SQL.
  seeds.Add("language_db", "quotes",
            "M01|K'01|K|K'1|x.jpg\nDPOS|1110|K'01|01|00'1|\nP0|O'Ring|B|\nV0|T|'|200101|209912|A1|sa|\n"
            "N0|POS|1110|K'01|01|00'1|0000000005|0000000002|1|0|1\nWx|T'1|'|'|'|'");
}

void WriteGeneratedSeeds(CSeedWriter& seeds)
{
  using medium::EPictureFormat;
  const std::pair<EPictureFormat, const char*> formats[] = {{EPictureFormat::Png, "png"},
                                                            {EPictureFormat::Jpeg, "jpg"},
                                                            {EPictureFormat::Bmp, "bmp"},
                                                            {EPictureFormat::Gif, "gif"},
                                                            {EPictureFormat::Tiff, "tif"}};
  for (const auto& [format, ext] : formats)
    seeds.Add("picture", std::string("part.") + ext, medium::MakePicture("part", 24, 16, format));

  for (int l = 0; l < 4; ++l) {
    const std::string lang = kLanguages[l];
    // The first lines of the program texts, up to 1,500 bytes.
    const std::string all = Resource("texts/prgtext-" + lang + ".txt");
    // Cuts after the last line break found, so neither a line nor a multi-byte character is split.
    // Without a break in that range rfind gives npos, the sum wraps to 0 and the text is empty.
    const std::string texts = all.substr(0, all.rfind('\n', 1500) + 1);
    const int codePage = medium::CodePageOfLanguage(lang);
    // The code-page target's first byte picks the code page: 0 Windows-1252, 10 = 932, 14 = UTF-8 (its table).
    const char selector = codePage == 932 ? 10 : codePage == 1251 ? 2 : 0;
    // The selector is a char, so adding it to the string puts one byte in front instead of doing
    // arithmetic. Code page 1251 goes with selector 2.
    seeds.Add("code_pages", "texts-" + lang, selector + medium::Utf8ToCodePageReplacing(texts, codePage));
    seeds.Add("code_pages", "utf8-" + lang, std::string(1, 14) + texts);
    seeds.Add("char_refs", "texts-" + lang, "\xFF\xFE" + medium::Utf8ToUtf16Le(texts));
    seeds.Add("program_texts", "utf16-" + lang,
              std::string(1, static_cast<char>(l)) + "\xFF\xFE" + medium::Utf8ToUtf16Le(texts));
    seeds.Add("licence_terms", "utf16-" + lang,
              std::string(1, static_cast<char>(l)) + medium::EncodeBinary("\xFF\xFE" + medium::Utf8ToUtf16Le(texts)));
    seeds.Add("sql_binary", "texts-" + lang, medium::EncodeBinary(texts));
  }
  const std::string pakContent = Resource("texts/prgtext-02.txt").substr(0, 900);  // bytes, cut anywhere
  // The string built from one zero byte is needed because a literal "\0" would add nothing: it
  // ends at its first character.
  seeds.Add("pak_reader", "blocks", std::string(1, '\1') + std::string(1, 40) + std::string(1, 0) + pakContent);
  // A leading 1 goes with UTF-16 text here, while WriteFileSeeds puts 0 before the bytes of a
  // description file.
  seeds.Add(
      "plan_descriptions", "utf16",
      std::string(1, '\1') + "\xFF\xFE" + medium::Utf8ToUtf16Le("a.pdf:Inspektion 1000 km\r\nb.PDF: Jahresdienst\r\n"));
  seeds.Add("profile_parser", "standard", medium::SettingsFile(medium::SSettingsValues()));
  for (int c = 1; c <= 7; ++c)
    seeds.Add("profile_parser", "case", medium::SettingsCase(static_cast<medium::ESettingsCase>(c)));
  seeds.Add("settings_profile", "standard", medium::SettingsFile(medium::SSettingsValues()));
  for (int c = 1; c <= 7; ++c)
    seeds.Add("settings_profile", "case", medium::SettingsCase(static_cast<medium::ESettingsCase>(c)));
  WriteHandMadeSeeds(seeds);
  seeds.Add("picture_sections", "image-link",
            "image::/medium/Datas/Tessid/Qor-Pelvanor/BILD/0042.jpg::120::80::640::480");
  // Decoded once, %2541 becomes %41; decoding it a second time would give the letter A, so the
  // seed tells the two apart.
  seeds.Add("scheme_url", "escaped",
            "tessid:///medium/Datas/Tessid/Qor-Pelvanor/BILD/Bild%20%C3%A4%2541.jpg?x=1#A%201");
  seeds.Add("scheme_url", "path", "/medium/Datas/Tessid/Qor Pelvanor/\xC3\xA4.htm");
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: tessid-fuzzseeds OUTDIR\n");
    return 2;
  }
  // mkdtemp replaces the six X in place, which is why the path is kept in a writable string. From
  // there on work holds the real folder name.
  std::string work = (fs::temp_directory_path() / "tessid-seeds-XXXXXX").string();
  if (!mkdtemp(work.data())) {
    std::perror("tessid-fuzzseeds: temporary folder");
    return 1;
  }
  int rc = 0;
  try {
    medium::SMediumOptions options;
    options.indexes = false;
    medium::BuildDemoMedium(work, options);
    // Created after the medium is built: if building fails, no corpus folder has been touched.
    CSeedWriter seeds(argv[1]);
    WriteDatabaseSeeds(seeds, fs::path(work) / "Datas");
    // Runs before the file seeds so that the generated ones have their places: scheme_url gets two
    // here, leaving at most 14 for files of the medium.
    WriteGeneratedSeeds(seeds);
    WriteFileSeeds(seeds, fs::path(work) / "Datas");
    std::printf("%d seeds written to %s\n", seeds.Total(), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessid-fuzzseeds: %s\n", e.what());
    rc = 1;
  }
  // Reached after success and after a caught exception alike, so the temporary medium is removed
  // in both cases. The error code keeps a failed removal from throwing or changing the exit code.
  std::error_code ec;
  fs::remove_all(work, ec);
  return rc;
}
