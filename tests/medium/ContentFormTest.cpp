/*
 * Checks the path a document takes from UTF-8 XML to its stored value and back: conversion to
 * UTF-16LE, packing as plain or zlib-compressed content, then the binary encoding. One sample
 * document goes through four content forms and must unpack to the same UTF-16 text each time,
 * while damaged content must leave the output empty whether or not the call reports success.
 */
#include "medium/BinaryCodec.h"
#include "medium/BrokenCases.h"
#include "medium/ContentForm.h"
#include "medium/DocXml.h"
#include "medium/TextCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace medium;

namespace {

uint32_t Le32(const std::string& s, size_t at)
{
  uint32_t v = 0;
  // Goes from the highest byte down, so the bytes 10 01 00 00 give 0x110. The string must reach at
  // least to at + 3.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

std::string Sample()
{
  CDocXml doc("POS");
  // The text mixes characters of one to four UTF-8 bytes; the last one needs a surrogate pair in
  // UTF-16.
  doc.AddSection("arbeit", "S1", "Zylinderkopf", CDocXml::Para("Schraube mit 10\u00a0Nm lösen, 5 €, \U0001F527"));
  return doc.Text();
}

}  // namespace

TEST(TextCodec, Utf16HandlesSurrogatesAndRejectsBrokenInput)
{
  EXPECT_EQ(Utf8ToUtf16Le("A\u00e4"), std::string("A\0\xE4\0", 4));
  // 0x1F527 - 0x10000 = 0xF527 splits into D800 + 3D and DC00 + 127, each unit stored low byte
  // first.
  EXPECT_EQ(Utf8ToUtf16Le("\U0001F527"), "\x3D\xD8\x27\xDD");
  EXPECT_THROW(Utf8ToUtf16Le("\xC3"), std::invalid_argument);
  EXPECT_THROW(Utf8ToUtf16Le("\xED\xA0\x80"), std::invalid_argument);  // a lone surrogate
  std::string back;
  ASSERT_TRUE(Utf16LeToUtf8(Utf8ToUtf16Le("Öl \U0001F527"), back));
  EXPECT_EQ(back, "Öl \U0001F527");
  // Half a surrogate pair here, an odd number of bytes next: neither is whole UTF-16.
  EXPECT_FALSE(Utf16LeToUtf8("\x3D\xD8", back));
  EXPECT_FALSE(Utf16LeToUtf8("abc", back));
}

TEST(TextCodec, CodePagesOfTheDemoLanguages)
{
  std::string out;
  EXPECT_TRUE(Utf8ToCodePage("Schlüssel €", CodePageOfLanguage("01"), out));
  EXPECT_EQ(out, "Schl\xFCssel \x80");
  EXPECT_TRUE(Utf8ToCodePage("Ключ", CodePageOfLanguage("16"), out));
  EXPECT_EQ(out.size(), 4u);
  // Two characters of two bytes each, where the Cyrillic word above has four of one byte.
  EXPECT_TRUE(Utf8ToCodePage("工具", CodePageOfLanguage("08"), out));
  EXPECT_EQ(out.size(), 4u);
  EXPECT_FALSE(Utf8ToCodePage("Ключ", CodePageOfLanguage("02"), out));
}

TEST(ContentForm, EveryFormUnpacksToTheSameUtf16Text)
{
  const std::string xml = Sample();
  const std::string utf16 = Utf8ToUtf16Le(xml);
  struct Case {
    EContentForm form;
    std::string prefix;
  };
  const Case cases[] = {
      {EContentForm::PlainUtf16Bom, "\xFF\xFE"},
      {EContentForm::PlainUtf16NoBom, utf16.substr(0, 2)},
      {EContentForm::Pak, "PAK"},
      {EContentForm::PlusPak, "+PAK"},
  };
  for (const auto& c : cases) {
    const std::string content = PackDocumentContent(xml, c.form);
    EXPECT_EQ(content.compare(0, c.prefix.size(), c.prefix), 0);
    if (c.form == EContentForm::Pak || c.form == EContentForm::PlusPak) {
      const size_t head = c.prefix.size();
      const uint32_t size = Le32(content, head);
      // The two extra bytes are the byte order mark, which is packed together with the text.
      EXPECT_EQ(size, utf16.size() + 2);
      std::string raw(size, '\0');
      uLongf len = size;
      // The zlib data follows the four size bytes: it starts at byte 7 after "PAK" and at byte 8
      // after "+PAK".
      ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &len,
                           reinterpret_cast<const Bytef*>(content.data() + head + 4), content.size() - head - 4),
                Z_OK);
      EXPECT_EQ(raw, "\xFF\xFE" + utf16);
    }
    std::string back;
    ASSERT_TRUE(UnpackDocumentContent(content, back));
    // The result carries no byte order mark, whichever form it came from.
    EXPECT_EQ(back, utf16);

    std::string decoded;
    ASSERT_TRUE(DecodeBinary(StoreDocumentXml(xml, c.form), decoded));
    EXPECT_EQ(decoded, content);
  }
}

TEST(ContentForm, BrokenContentGivesAnEmptyDocumentOrAnError)
{
  struct Case {
    EContentCase c;
    bool ok;
    bool empty;
  };
  const Case cases[] = {
      {EContentCase::SevenBytePak, false, true},  // 7 bytes: plain, odd count
      {EContentCase::ZeroSizePak, true, true},    {EContentCase::CorruptZlib, true, true},
      {EContentCase::LyingSizeSmall, true, true}, {EContentCase::LyingSizeHuge, false, true},
      {EContentCase::TruncatedZlib, true, true},  {EContentCase::OddByteCount, false, true},
  };
  for (const auto& c : cases) {
    const std::string content = ContentCase(c.c);
    // Starts non-empty, so the check below shows that the call cleared it.
    std::string utf16 = "x";
    EXPECT_EQ(UnpackDocumentContent(content, utf16), c.ok) << static_cast<int>(c.c);
    EXPECT_EQ(utf16.empty(), c.empty) << static_cast<int>(c.c);
  }
  EXPECT_EQ(ContentCase(EContentCase::SevenBytePak).size(), 7u);
  EXPECT_EQ(Le32(ContentCase(EContentCase::ZeroSizePak), 3), 0u);
  EXPECT_EQ(ContentCase(EContentCase::OddByteCount).size() % 2, 1u);
}
