/*
 * Checks the names, numbers and node keying of the CInfoType classes, their creation from a name,
 * the matching of types, and the parameter lists they build for lookups. Names and parameters are
 * compared in the padded form that Pad produces. The shape of a parameter list depends on whether
 * the type is node-keyed and on the kind of lookup.
 */
#include "model/InfoType.h"
#include "model/InfoTypeAd.h"
#include "model/InfoTypeIPos.h"
#include "model/InfoTypeNamed.h"
#include "model/InfoTypePos.h"
#include "model/InfoTypeRepsch.h"
#include "model/InfoTypeServiceDat.h"
#include "model/InfoTypeSw.h"
#include "model/InfoTypeTd.h"
#include "model/InfoTypeWPlan.h"
#include "storage/Language.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes at most 32 bytes: "AD" gets 30 blanks, but for a longer text 32 - size wraps around to a
// huge count and the string constructor throws.
std::string Pad(const std::string& text) { return text + std::string(32 - text.size(), ' '); }

}  // namespace

TEST(InfoTypeTest, NamesNumbersAndNodeKeying)
{
  struct Case {
    std::unique_ptr<CInfoType> type;
    const char* name;
    int number;
    bool nodeKeyed;
  };
  // For CInfoTypePos both rows with a second argument other than 0 give R-W-HINWEISE, whether it
  // is 1 or -1; with 0 there, the first argument decides between POS and WRKST-POS.
  Case cases[] = {
      {std::make_unique<CInfoTypeAd>(), "AD", 0, true},
      {std::make_unique<CInfoTypePos>(0, 0), "POS", 0, true},
      {std::make_unique<CInfoTypePos>(5, 0), "WRKST-POS", 0, true},
      {std::make_unique<CInfoTypePos>(1, 1), "R-W-HINWEISE", 0, true},
      {std::make_unique<CInfoTypePos>(0, -1), "R-W-HINWEISE", 0, true},
      {std::make_unique<CInfoTypeIPos>(0), "I-POS", 0, true},
      {std::make_unique<CInfoTypeIPos>(2), "DYN-I-POS", 0, true},
      {std::make_unique<CInfoTypeRepsch>(), "REPSCH", 0, true},
      {std::make_unique<CInfoTypeServiceDat>(), "SERVICEDAT", 0, false},
      {std::make_unique<CInfoTypeSw>(), "SW", 2001, true},
      {std::make_unique<CInfoTypeTd>(), "TD", 0, true},
      {std::make_unique<CInfoTypeWPlan>(), "W-PLAN", 0, false},
      {std::make_unique<CInfoTypeNamed>("BS"), "BS", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.type->GetName(), Pad(c.name));
    EXPECT_EQ(c.type->GetType(), c.number);
    EXPECT_EQ(c.type->IsNodeKeyed(), c.nodeKeyed);
  }
}

TEST(InfoTypeTest, LongNameStaysAsItIs)
{
  // 40 characters exceed the padded width, so the name must come back neither cut nor filled up.
  // Pad cannot build the expected value here.
  const std::string name(40, 'X');
  EXPECT_EQ(CInfoTypeNamed(name).GetName(), name);
}

TEST(InfoTypeTest, TypeMatchIPosTakesDynamicButNotTheReverse)
{
  // The wanted type comes first, the type found second. A search for I-POS also takes DYN-I-POS,
  // yet the match is not by ending: POS does not take WRKST-POS.
  EXPECT_TRUE(CInfoType::MatchesType("I-POS", "I-POS"));
  EXPECT_TRUE(CInfoType::MatchesType("I-POS", "DYN-I-POS"));
  EXPECT_FALSE(CInfoType::MatchesType("DYN-I-POS", "I-POS"));
  EXPECT_FALSE(CInfoType::MatchesType("POS", "WRKST-POS"));
}

TEST(InfoTypeTest, CreateFromName)
{
  const char* builtIn[] = {"POS", "WRKST-POS", "R-W-HINWEISE", "I-POS",      "DYN-I-POS",
                           "AD",  "TD",        "REPSCH",       "SERVICEDAT", "SW"};
  for (const char* name : builtIn) {
    // CreateFromName returns an object the caller owns, or null for a name it does not accept.
    std::unique_ptr<CInfoType> type(CInfoType::CreateFromName(name));
    ASSERT_TRUE(type) << name;
    EXPECT_EQ(type->GetName(), Pad(name));
  }
  // A name outside the built-in list, in lower case and with a trailing blank, still gives a
  // node-keyed type.
  std::unique_ptr<CInfoType> work(CInfoType::CreateFromName("bs "));
  ASSERT_TRUE(work);
  EXPECT_TRUE(work->IsNodeKeyed());
  // W-PLAN has a class of its own but cannot be created by name; it gives null just like an
  // unknown name.
  EXPECT_EQ(std::unique_ptr<CInfoType>(CInfoType::CreateFromName("W-PLAN")), nullptr);
  EXPECT_EQ(std::unique_ptr<CInfoType>(CInfoType::CreateFromName("NOPE")), nullptr);
}

TEST(InfoTypeTest, LookupParameters)
{
  // The language is the last padded entry of each list, so it has to be set before any list is
  // built.
  SetCurrentLanguage("01");
  using L = CInfoType::ELookup;
  const std::string brand = Pad("Qor-Pelvanor"), lang = Pad("01");

  CInfoTypeAd ad;
  EXPECT_EQ(ad.BuildLookupParameters("1110", "K101", L::DocumentFiles),
            (std::vector<std::string>{brand, Pad("AD"), Pad("1110"), Pad("K101"), lang}));
  // A position text lookup has a sixth entry, an empty string that is not padded.
  EXPECT_EQ(ad.BuildLookupParameters("1110", "K101", L::PositionTexts),
            (std::vector<std::string>{brand, Pad("AD"), Pad("1110"), Pad("K101"), lang, ""}));

  // Types that are not node-keyed leave the node "1110" out: four entries for both lookups, with
  // no empty one at the end.
  for (const CInfoType* type : std::initializer_list<const CInfoType*>{new CInfoTypeServiceDat, new CInfoTypeWPlan}) {
    // Takes over the object made in the list. Leaving the loop early would leak those not yet
    // reached.
    std::unique_ptr<const CInfoType> owned(type);
    EXPECT_EQ(type->BuildLookupParameters("1110", "K101", L::DocumentFiles),
              (std::vector<std::string>{brand, type->GetName(), Pad("K101"), lang}));
    EXPECT_EQ(type->BuildLookupParameters("1110", "K101", L::PositionTexts).size(), 4u);
  }

  CInfoTypeSw sw;
  // For document files SW shortens the node to its first two characters, "1110" to "11", while
  // "21" stays. Position texts keep the full node.
  EXPECT_EQ(sw.BuildLookupParameters("1110", "K101", L::DocumentFiles)[2], Pad("11"));
  EXPECT_EQ(sw.BuildLookupParameters("21", "K101", L::DocumentFiles)[2], Pad("21"));
  EXPECT_EQ(sw.BuildLookupParameters("1110", "K101", L::PositionTexts)[2], Pad("1110"));
  // Nothing selected.
  EXPECT_EQ(sw.BuildLookupParameters("", "", L::DocumentFiles)[3], std::string(32, ' '));
}
