#pragma once
// A font as the program describes it (the fields of a Windows LOGFONT that matter), and the
// language rules that adapt such a description. Turning a description into a real font is the
// display side's business.
#include <functional>
#include <string>

class CFontDescription {
public:
  // A default-made description is the program's default font: Arial, height -13, normal weight.
  int height = -13;  // negative: character height in pixels
  int width = 0;
  int escapement = 0;  // tenths of a degree
  int orientation = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = 1;
  int outPrecision = 0;
  int clipPrecision = 0;
  int quality = 0;
  int pitchAndFamily = 0;
  std::string faceName = "Arial";  // in the code page of the character set

  bool operator==(const CFontDescription&) const = default;
};

// Font character sets of the languages.
enum : int {
  kAnsiCharSet = 0,
  kDefaultCharSet = 1,
  kShiftJisCharSet = 128,
  kHangulCharSet = 129,
  kGb2312CharSet = 134,
  kBig5CharSet = 136,
  kGreekCharSet = 161,
  kTurkishCharSet = 162,
  kArabicCharSet = 178,
  kBalticCharSet = 186,
  kRussianCharSet = 204,
  kThaiCharSet = 222,
  kEastEuropeCharSet = 238,
};

// Answers whether a face is installed for a character set. The face name is in the code page of
// that character set (the Big5 and Korean native names are not UTF-8).
using FontFaceInstalledTest = std::function<bool(const std::string& face, int charSet)>;
// Replaces the presence test; an empty function restores the default, which finds no face.
void SetFontFaceInstalledTest(FontFaceInstalledTest test);

// The description adapted to the current language: character set, face, weight and height.
// Codes without a code page of their own keep the face, with character set 0.
CFontDescription AdaptFontToLanguage(CFontDescription description);

// A variant of a dialog's font: the size delta makes it larger (height minus delta); style letters
// "K" italic, "B" bold (else normal weight), "G" rotated 90 degrees, "P" 270 degrees. A base in the
// stock "System" face is replaced by the default description first. The result is already adapted
// to the current language: realise it as it stands, do not adapt it again.
CFontDescription MakeStyledFontDescription(const CFontDescription& base, int sizeDelta, const std::string& style);
