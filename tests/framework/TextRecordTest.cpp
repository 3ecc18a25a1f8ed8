/*
 * Checks how the two record types keep their six fields and build a key from them. Constructor and
 * setters trim trailing white space on the way in. CTextRecord joins all six fields into its key,
 * while CTreeEntry uses Field4 alone, so entries that differ elsewhere still compare equal.
 */
#include "framework/TextRecord.h"
#include "framework/TreeEntry.h"

#include <gtest/gtest.h>

namespace {
// A derived record that stores a field untrimmed, as derived records may.
class CRawRecord : public CTextRecord {
public:
  // Goes round the trimming of SetField2 to get a value that the setter would have shortened.
  void SetRawField2(const std::string& text) { Field2 = text; }
};
}  // namespace

TEST(TextRecord, KeyJoinsTheAddressInKeyOrder)
{
  const CTextRecord record("B", "I", "H", "V", "01", "");
  // The key takes the fields in the order 5, 3, 1, 2, 4, 6, each followed by a separator. The
  // literal is split because "\x06" directly before "01" would be read as one longer hex escape.
  EXPECT_EQ(std::string("B\x06V\x06"
                        "01\x06I\x06H\x06\x06"),
            record.GetKey());
  EXPECT_EQ("01", record.GetField1());
  EXPECT_EQ("I", record.GetField2());
  EXPECT_EQ("V", record.GetField3());
  EXPECT_EQ("H", record.GetField4());
  EXPECT_EQ("B", record.GetField5());
  EXPECT_EQ("", record.GetField6());
  EXPECT_EQ(1001, record.GetType());
}

TEST(TextRecord, EmptyRecordsHaveSixSeparators)
{
  const CTextRecord a, b("", "", "", "", "", "");
  // The last field has a separator too, hence six and not five.
  EXPECT_EQ(std::string(6, '\x06'), a.GetKey());
  EXPECT_TRUE(a.IsEqual(b));
}

TEST(TextRecord, ConstructorAndSettersTrimTrailingWhiteSpaceOnly)
{
  struct Case {
    std::string given;
    std::string kept;
  };
  // Leading and inner blanks stay, and so do the byte 0xA0 and a trailing zero byte: neither
  // counts as white space here.
  const Case cases[] = {
      {"AD  ", "AD"},
      {"  AD", "  AD"},
      {"AD\t\r\n\v\f ", "AD"},
      {" \t ", ""},
      {"A D ", "A D"},
      {"AD\xA0", "AD\xA0"},
      {std::string("AD\0", 3), std::string("AD\0", 3)},
      {"", ""},
  };
  for (const Case& c : cases) {
    const CTextRecord record(c.given, c.given, c.given, c.given, c.given, c.given);
    for (const std::string& field : {record.GetField1(), record.GetField2(), record.GetField3(), record.GetField4(),
                                     record.GetField5(), record.GetField6()})
      EXPECT_EQ(c.kept, field) << '[' << c.given << ']';
    CTextRecord set;
    set.SetField2(c.given);
    set.SetField4(c.given);
    set.SetField6(c.given);
    EXPECT_EQ(c.kept, set.GetField2());
    EXPECT_EQ(c.kept, set.GetField4());
    EXPECT_EQ(c.kept, set.GetField6());
  }
  // Trailing blanks must not make two keys of one address.
  EXPECT_EQ(CTextRecord("B", "I  ", "H", "V", "01", "").GetKey(), CTextRecord("B", "I", "H", "V", "01", "").GetKey());
}

TEST(TextRecord, CopyKeepsFieldsUntrimmed)
{
  CRawRecord raw;
  raw.SetRawField2("TD  ");
  // A copy that trimmed would have another key than its source.
  const CTextRecord copy(raw);
  EXPECT_EQ("TD  ", copy.GetField2());
  EXPECT_EQ(raw.GetKey(), copy.GetKey());
}

TEST(TreeEntry, KeyIsTheIdAlone)
{
  CTreeEntry a, b;
  // SetAxis, SetDefinition and SetSort fill fields 1, 3 and 5, as the reads below show.
  a.SetAxis("HW ");
  a.SetField2("P1");
  a.SetDefinition("def\t");
  a.SetField4("42  ");
  a.SetSort("0010");
  a.SetField6("Engine \r\n");
  b.SetField2("P2");
  b.SetField4("42");
  EXPECT_EQ("42", a.GetKey());
  EXPECT_TRUE(a.IsEqual(b));
  EXPECT_EQ(1000, a.GetType());
  EXPECT_EQ("HW", a.GetField1());
  EXPECT_EQ("P1", a.GetField2());
  EXPECT_EQ("def", a.GetField3());
  EXPECT_EQ("0010", a.GetField5());
  EXPECT_EQ("Engine", a.GetField6());
}
