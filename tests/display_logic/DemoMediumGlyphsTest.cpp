// Every character the demo medium writes into its texts has a glyph in a font the set-up installs: a
// document or list text holding one that no font has shows a box in its place.
#include <glib.h>
#include <pango/pangocairo.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "medium/BinaryCodec.h"
#include "medium/ContentForm.h"
#include "medium/SharedDemoMedium.h"
#include "medium/TextCodec.h"

namespace {

namespace fs = std::filesystem;

// Each character beyond ASCII with the place it was first met.
using CharacterPlaces = std::map<gunichar, std::string>;

// Texts that are no UTF-8 are the damaged cases' code-page bytes: the program shows them through the
// language's code page, whose characters the same fonts hold.
void AddText(const std::string& text, const std::string& place, CharacterPlaces& characters)
{
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return;
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (c > 0x7E) characters.emplace(c, place);
  }
}

// A stored byte column: a document's packed or plain UTF-16, or a page or licence text.
void AddStoredBytes(const std::string& column, const std::string& value, const std::string& place,
                    CharacterPlaces& characters)
{
  std::string bytes, utf16, utf8;
  if (!medium::DecodeBinary(value, bytes)) return;
  if (column != "xml") return AddText(bytes, place, characters);
  if (medium::UnpackDocumentContent(bytes, utf16) && medium::Utf16LeToUtf8(utf16, utf8))
    AddText(utf8, place, characters);
}

void AddDatabase(const std::string& path, CharacterPlaces& characters)
{
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
  ASSERT_EQ(opened, SQLITE_OK) << path;
  const auto each = [&](const std::string& sql, const auto& row) {
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db.get()) << " in " << sql;
    while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
  };
  std::vector<std::string> tables;
  each("select name from sqlite_master where type = 'table'",
       [&](sqlite3_stmt* s) { tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))); });
  const std::string name = fs::path(path).filename().string();
  for (const std::string& table : tables)
    each("select * from \"" + table + "\"", [&](sqlite3_stmt* s) {
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const std::string column = sqlite3_column_name(s, i);
        const std::string place = name + " " + table + "." + column;
        const auto* data = static_cast<const char*>(sqlite3_column_blob(s, i));
        const std::string value = data ? std::string(data, sqlite3_column_bytes(s, i)) : std::string();
        if (sqlite3_column_type(s, i) == SQLITE_TEXT)
          AddText(value, place, characters);
        else if (sqlite3_column_type(s, i) == SQLITE_BLOB && column != "image")
          AddStoredBytes(column, value, place, characters);
      }
    });
}

CharacterPlaces DemoMediumCharacters()
{
  CharacterPlaces characters;
  const fs::path root = medium::SharedDemoMedium();
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(g_ascii_tolower(c));
    if (extension == ".db3") {
      AddDatabase(entry.path().string(), characters);
    } else if (extension == ".htm" || extension == ".xsl" || extension == ".hyp") {
      std::ifstream in(entry.path(), std::ios::binary);
      AddText(std::string(std::istreambuf_iterator<char>(in), {}), fs::relative(entry.path(), root).string(),
              characters);
    }
  }
  return characters;
}

}  // namespace

TEST(DemoMediumGlyphs, EveryCharacterOfTheMediumsTextsHasAGlyphInAnInstalledFont)
{
  const CharacterPlaces characters = DemoMediumCharacters();
  ASSERT_GT(characters.size(), 300u) << "the medium's German, Japanese and Russian texts";

  const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cairo(cairo_create(surface.get()), cairo_destroy);
  // The faces the program asks for; fontconfig falls back from them as the web view does.
  for (const char* face : {"Arial 12", "Arial Unicode 12", "MS Sans Serif 12"}) {
    const std::unique_ptr<PangoLayout, void (*)(gpointer)> layout(pango_cairo_create_layout(cairo.get()),
                                                                  g_object_unref);
    PangoFontDescription* font = pango_font_description_from_string(face);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    for (const auto& [character, place] : characters) {
      char utf8[8] = {};
      const int length = g_unichar_to_utf8(character, utf8);
      pango_layout_set_text(layout.get(), utf8, length);
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
      EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0)
          << code << " \"" << utf8 << "\" (first in " << place << ") has no glyph for " << face;
    }
  }
}
