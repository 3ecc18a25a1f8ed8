/*
 * Converts font descriptions to wx fonts and back, and tells whether a face is installed.
 * CreateLanguageFont adapts a description to the current language and then realises it;
 * RecreateFontForLanguage and CreateLineFont end there, while CreateStyledFont realises its
 * description directly. The installed-face test has to be registered before a description is
 * adapted, which a shared flag takes care of. A font passed in for the result is assigned only
 * after the new one proved valid.
 */
#include "controls/LanguageFont.h"

#include <wx/fontenum.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <cmath>
#include <set>

#include "framework/AsciiCase.h"
#include "storage/Language.h"

namespace {

// The installed families, lower-cased UTF-8, read once: fontconfig's list does not change while
// the program runs.
const std::set<std::string>& InstalledFaces()
{
  static const std::set<std::string> faces = [] {
    std::set<std::string> names;
    // Stored names and looked-up names must go through the same LowerAscii, or the lookup in
    // IsFontFaceInstalled misses.
    for (const wxString& name : wxFontEnumerator::GetFacenames()) names.insert(LowerAscii(name.utf8_string()));
    return names;
  }();
  return faces;
}

std::string FaceToUtf8(const std::string& face, int charSet)
{
  // Converts by way of UTF-16, from the character set's code page to UTF-8 (65001).
  return Utf16ToCodePage(CodePageToUtf16(face, GetCharSetCodePage(charSet)), 65001);
}

std::string Utf8ToCp1252(const std::string& utf8) { return Utf16ToCodePage(CodePageToUtf16(utf8, 65001), 0); }

bool g_testInstalled = false;

}  // namespace

int GetCharSetCodePage(int charSet)
{
  switch (charSet) {
    case kShiftJisCharSet: return 932;
    case kHangulCharSet: return 949;
    case kGb2312CharSet: return 936;
    case kBig5CharSet: return 950;
    case kGreekCharSet: return 1253;
    case kTurkishCharSet: return 1254;
    case kArabicCharSet: return 1256;
    case kBalticCharSet: return 1257;
    case kRussianCharSet: return 1251;
    case kThaiCharSet: return 874;
    case kEastEuropeCharSet: return 1250;
    default: return 0;
  }
}

bool IsFontFaceInstalled(const std::string& face, int charSet)
{
  if (face.empty()) return false;
  const std::string utf8 = FaceToUtf8(face, charSet);
  // A name that converts to nothing counts as not installed.
  if (utf8.empty()) return false;
  return InstalledFaces().count(LowerAscii(utf8)) != 0;
}

void InstallFontFaceInstalledTest()
{
  SetFontFaceInstalledTest(&IsFontFaceInstalled);
  // Once set, creating fonts no longer registers the test, so a replacement put in later stays in
  // force.
  g_testInstalled = true;
}

wxFont RealiseFontDescription(const CFontDescription& d)
{
  // Heights are pixels at 96 dpi; a positive height counts the cell, whose character part is
  // about seven eighths of it.
  double pixels = d.height < 0 ? -static_cast<double>(d.height) : d.height * 7.0 / 8.0;
  // A zero height becomes 13 pixels, which is 9.75 points.
  if (d.height == 0) pixels = 13.0;
  pixels = std::min(pixels, 1000.0);
  // Pixels at 96 dpi to points: height -16 gives 16 pixels and 12 points, height 16 gives 14
  // pixels and 10.5 points.
  wxFontInfo info(pixels * 72.0 / 96.0);
  const std::string face = FaceToUtf8(d.faceName, d.charSet);
  if (face.empty())
    info.Family(wxFONTFAMILY_SWISS);
  else
    info.FaceName(wxString::FromUTF8(face));
  info.Italic(d.italic).Underlined(d.underline).Strikethrough(d.strikeOut);
  wxFont font(info);
  // Zero or a negative weight means normal, 400; other values are kept within the 1 to 1000 that
  // wx accepts.
  if (font.IsOk()) font.SetNumericWeight(std::clamp(d.weight <= 0 ? 400 : d.weight, 1, 1000));
  return font;
}

CFontDescription DescribeFont(const wxFont& font)
{
  CFontDescription d;
  if (!font.IsOk()) return d;
  const double points = font.GetFractionalPointSize();
  if (font.IsUsingSizeInPixels() || points <= 0)
    d.height = -font.GetPixelSize().y;
  else
    d.height = -static_cast<int>(std::lround(points * 96.0 / 72.0));
  d.weight = font.GetNumericWeight();
  d.italic = font.GetStyle() != wxFONTSTYLE_NORMAL;
  d.underline = font.GetUnderlined();
  d.strikeOut = font.GetStrikethrough();
  // The character set and the code page of the name belong together: FaceToUtf8 uses the set to
  // choose the page for reading the name back.
  d.charSet = kDefaultCharSet;
  d.faceName = Utf8ToCp1252(font.GetFaceName().utf8_string());
  return d;
}

bool CreateLanguageFont(wxFont& font, const CFontDescription& description)
{
  if (!g_testInstalled) InstallFontFaceInstalledTest();
  const wxFont made = RealiseFontDescription(AdaptFontToLanguage(description));
  if (!made.IsOk()) return false;
  font = made;
  return true;
}

bool RecreateFontForLanguage(wxFont& font, const wxFont& base)
{
  // Without this check DescribeFont would answer the default description and a font would be made
  // from that.
  if (!base.IsOk()) return false;
  return CreateLanguageFont(font, DescribeFont(base));
}

bool CreateStyledFont(wxFont& font, int sizeDelta, const std::string& style, const wxFont& base)
{
  if (!g_testInstalled) InstallFontFaceInstalledTest();
  // The styled description is already adapted to the language: realise it as it stands.
  const wxFont made = RealiseFontDescription(MakeStyledFontDescription(DescribeFont(base), sizeDelta, style));
  if (!made.IsOk()) return false;
  font = made;
  return true;
}

void CreateLineFont(wxFont& font, const wxWindow* from, int height, const std::string& style)
{
  wxFont current = from && from->GetFont().IsOk() ? from->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  CFontDescription description = DescribeFont(current);
  description.height = height;
  // The letter counts anywhere in the style and only as a capital: "KB" gives 700, "b" gives 400.
  description.weight = style.find('B') != std::string::npos ? 700 : 400;
  description.outPrecision = 0;
  description.clipPrecision = 0;
  description.quality = 0;
  description.pitchAndFamily = 0;
  // The result is dropped, so on failure the caller's font silently keeps its earlier value.
  CreateLanguageFont(font, description);
}
