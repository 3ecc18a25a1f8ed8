/*
 * Adapts a font description to the current language and derives styled variants from a base font.
 * MakeStyledFontDescription applies size, weight and rotation first and hands the result to
 * AdaptFontToLanguage, so the language rules have the last word on weight, face and character set.
 * Those rules ask one shared, replaceable presence test whether a face exists; until a test is
 * set, every such question is answered with no.
 */
#include "storage/FontDescription.h"

#include "storage/Language.h"

namespace {

FontFaceInstalledTest& FaceTest()
{
  static FontFaceInstalledTest test;
  return test;
}

// The description's character set must be set before this is asked, since the test gets it along
// with the face. The check for an empty test is needed because calling an empty std::function
// throws.
bool IsFaceInstalled(const CFontDescription& description)
{
  const FontFaceInstalledTest& test = FaceTest();
  return test && test(description.faceName, description.charSet);
}

// Tries the native face name first, then the Latin one; neither leaves the face to the font mapper.
void PickFace(CFontDescription& description, const char* nativeName, const char* latinName)
{
  description.faceName = nativeName;
  if (IsFaceInstalled(description)) return;
  description.faceName = latinName;
  if (IsFaceInstalled(description)) return;
  description.faceName.clear();
}

}  // namespace

void SetFontFaceInstalledTest(FontFaceInstalledTest test) { FaceTest() = std::move(test); }

CFontDescription AdaptFontToLanguage(CFontDescription description)
{
  description.charSet = kAnsiCharSet;
  if (GetLanguageCodePage() == 0) return description;

  const std::string& lang = GetCurrentLanguage();
  if (lang == "08") {
    description.charSet = kShiftJisCharSet;
    description.faceName = "PMT Futo Mincho";
  } else if (lang == "11") {
    description.weight = 400;
    description.charSet = kThaiCharSet;
    description.faceName = "EucrosiaUPC";
    // Heights are normally negative, so subtracting enlarges: -13 becomes -19, but only when the
    // face is there.
    if (IsFaceInstalled(description))
      description.height -= 6;
    else
      description.faceName.clear();
  } else if (lang == "12") {
    description.charSet = kBig5CharSet;
    PickFace(description, "\xB2\xD3\xA9\xFA\xC5\xE9", "MingLiU");
    description.weight = 400;
    description.height -= 1;
  } else if (lang == "13") {
    description.charSet = kGb2312CharSet;
    description.faceName = "MS Song";
    if (!IsFaceInstalled(description)) description.faceName.clear();
    description.weight = 400;
    description.height -= 1;
  } else if (lang == "14") {
    description.charSet = kHangulCharSet;
    PickFace(description, "\xB1\xBC\xB8\xB2", "Gulim");
    description.weight = 400;
    description.height += 1;
  } else if (lang == "16" || lang == "27") {
    description.charSet = kRussianCharSet;
    description.faceName.clear();
  } else if (lang == "17" || lang == "45" || lang == "76" || lang == "77" || lang == "78" || lang == "79") {
    description.charSet = kEastEuropeCharSet;
    description.faceName.clear();
  } else if (lang == "18") {
    description.charSet = kGreekCharSet;
    description.faceName.clear();
  } else if (lang == "19") {
    description.charSet = kTurkishCharSet;
    description.faceName.clear();
  } else if (lang == "20") {
    description.charSet = kBalticCharSet;
    description.faceName.clear();
  } else if (lang == "69" || lang == "73") {
    description.charSet = kArabicCharSet;
    description.faceName = "Tahoma";
  }
  return description;
}

CFontDescription MakeStyledFontDescription(const CFontDescription& base, int sizeDelta, const std::string& style)
{
  CFontDescription description = base.faceName == "System" ? CFontDescription() : base;
  description.height -= sizeDelta;
  if (style.find('K') != std::string::npos) description.italic = true;
  // The weight is replaced even when the base was bold. Languages 11 to 14 then set 400 again, so
  // "B" has no effect there.
  description.weight = style.find('B') != std::string::npos ? 700 : 400;
  int angle = 0;
  // "G" wins when both letters are present.
  if (style.find('G') != std::string::npos)
    angle = 900;
  else if (style.find('P') != std::string::npos)
    angle = 2700;
  description.escapement = angle;
  description.orientation = angle;
  description.outPrecision = 0;
  description.clipPrecision = 0;
  description.quality = 0;
  description.pitchAndFamily = 0;
  // A second adaptation would shift the height again: under language 12, -13 with a delta of 2 is
  // -15, becomes -16 here and would become -17.
  return AdaptFontToLanguage(description);
}
