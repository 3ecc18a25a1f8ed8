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

constexpr size_t kMaxSeed = 6 * 1024;
constexpr int kMaxSeeds = 16;  // per target
const char* const kLanguages[] = {"01", "02", "08", "16"};

class CSeedWriter {
public:
  explicit CSeedWriter(fs::path out) : m_out(std::move(out)) {}

  // Writes the seed when it is small enough; the name is the target's running number and a hint.
  void Add(const std::string& target, const std::string& hint, const std::string& bytes)
  {
    if (bytes.size() > kMaxSeed || m_counts[target] >= kMaxSeeds) return;
    const fs::path folder = m_out / target;
    // The seeds of a target are written afresh.
    if (m_counts[target] == 0) fs::remove_all(folder);
    fs::create_directories(folder);
    char number[16];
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
  std::map<std::string, int> m_counts;
};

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
    sqlite3_close(handle);
    throw std::runtime_error("cannot open " + db.string());
  }
  // Names are the writer's own constants; the count is bound.
  const std::string sql = "select " + column + " from " + table + " where length(" + column + ") > 0 order by length(" +
                          column + ") limit ?";
  sqlite3_stmt* statement = nullptr;
  std::vector<std::string> values;
  if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_int(statement, 1, count);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const void* bytes = sqlite3_column_blob(statement, 0);
      values.emplace_back(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return values;
}

std::string Resource(const std::string& name)
{
  std::string bytes;
  if (!medium::GetResource(name, bytes)) throw std::runtime_error("no resource " + name);
  return bytes;
}

void WriteDatabaseSeeds(CSeedWriter& seeds, const fs::path& data)
{
  for (int l = 0; l < 4; ++l) {
    const std::string lang = kLanguages[l];
    const fs::path db = data / "Tessid" / ("Tessid" + lang + ".db3");
    const std::vector<std::string> documents = ColumnValues(db, "ADR_CONTENT", "xml", 2);
    if (documents.empty()) throw std::runtime_error("no documents in " + db.string());
    for (const std::string& value : documents) {
      seeds.Add("sql_binary", "content-" + lang, value);
      std::string content;
      if (!medium::DecodeBinary(value, content)) throw std::runtime_error("a stored document does not decode");
      seeds.Add("doc_content", "stored-" + lang, std::string(1, '\0') + content);
      std::string utf16, xml;
      if (!medium::UnpackDocumentContent(content, utf16) || !medium::Utf16LeToUtf8(utf16, xml))
        throw std::runtime_error("a stored document does not unpack");
      seeds.Add("doc_transform", "document-" + lang, xml);
      // Packed again by the target (form 1 "PAK", 2 "+PAK"), undamaged.
      seeds.Add("doc_content", "packed-" + lang, std::string(1, static_cast<char>(1 + l % 2)) + '\0' + utf16);
      seeds.Add("picture_sections", "document-" + lang, "\xFF\xFE" + utf16);
    }
    for (const std::string& value : ColumnValues(db, "LICENSING_CONDITION", "lic", 1)) {
      seeds.Add("sql_binary", "licence-" + lang, value);
      seeds.Add("licence_terms", "licence-" + lang, std::string(1, static_cast<char>(l)) + value);
    }
    for (const std::string& value : ColumnValues(db, "HTML", "html", 1)) seeds.Add("sql_binary", "html-" + lang, value);
  }
}

void WriteFileSeeds(CSeedWriter& seeds, const fs::path& data)
{
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    const std::string ext = path.extension().string();
    const std::string name = path.filename().string();
    const std::string bytes = ReadFile(path);
    if (ext == ".hyp") seeds.Add("hyperlink_file", name, bytes);
    if (path.parent_path().parent_path().parent_path().filename() == "W-PLAN" && ext == ".dat")
      seeds.Add("plan_descriptions", name, std::string(1, '\0') + bytes);
    if (path.parent_path().filename() == "SYMBOL") seeds.Add("picture", name, bytes);
    if (bytes.compare(0, 3, "PAK") == 0) seeds.Add("pak_reader", name, std::string(1, '\0') + bytes);
    if (name.rfind("Prgtxt", 0) == 0) {
      const std::string lang = name.substr(6, 2);
      for (int l = 0; l < 4; ++l)
        if (lang == kLanguages[l] && bytes.compare(0, 3, "PAK") != 0)
          seeds.Add("program_texts", name, std::string(1, static_cast<char>(l)) + bytes.substr(0, kMaxSeed - 1));
    }
    if (ext == ".jpg" || ext == ".htm" || ext == ".hyp")
      seeds.Add("scheme_url", name, "tessid://" + path.string().substr(path.string().find("/Datas/")) + "#A1");
  }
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
    const std::string texts = all.substr(0, all.rfind('\n', 1500) + 1);
    const int codePage = medium::CodePageOfLanguage(lang);
    // The code-page target's first byte picks the code page: 0 Windows-1252, 10 = 932, 14 = UTF-8 (its table).
    const char selector = codePage == 932 ? 10 : codePage == 1251 ? 2 : 0;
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
  seeds.Add("pak_reader", "blocks", std::string(1, '\1') + std::string(1, 40) + std::string(1, 0) + pakContent);
  seeds.Add(
      "plan_descriptions", "utf16",
      std::string(1, '\1') + "\xFF\xFE" + medium::Utf8ToUtf16Le("a.pdf:Inspektion 1000 km\r\nb.PDF: Jahresdienst\r\n"));
  seeds.Add("profile_parser", "standard", medium::SettingsFile(medium::SSettingsValues()));
  for (int c = 1; c <= 7; ++c)
    seeds.Add("profile_parser", "case", medium::SettingsCase(static_cast<medium::ESettingsCase>(c)));
  seeds.Add("picture_sections", "image-link",
            "image::/medium/Datas/Tessid/Qor-Pelvanor/BILD/0042.jpg::120::80::640::480");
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
    CSeedWriter seeds(argv[1]);
    WriteDatabaseSeeds(seeds, fs::path(work) / "Datas");
    WriteGeneratedSeeds(seeds);
    WriteFileSeeds(seeds, fs::path(work) / "Datas");
    std::printf("%d seeds written to %s\n", seeds.Total(), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessid-fuzzseeds: %s\n", e.what());
    rc = 1;
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  return rc;
}
