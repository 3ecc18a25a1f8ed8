/*
 * Converts between 8-bit program text, UTF-16 and wxString. Pure ASCII takes a short path; other
 * text passes through UTF-16 and the code page of the language current at the call.
 */
#include "controls/WxText.h"

#include "storage/Language.h"

namespace {

bool IsAscii(const std::string& text)
{
  // A NUL counts as not ASCII, so that such a text goes through Utf16ToWx, which stops there.
  for (unsigned char c : text)
    if (c >= 0x80 || c == 0) return false;
  return true;
}

}  // namespace

wxString Utf16ToWx(const std::u16string& text)
{
  wxString out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == 0) break;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate
    }
    out.Append(wxUniChar(static_cast<wxUint32>(c)));
  }
  return out;
}

std::u16string WxToUtf16(const wxString& text)
{
  std::u16string out;
  out.reserve(text.length());
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    wxUint32 c = static_cast<wxUint32>((*it).GetValue());
    if (c >= 0x10000 && c <= 0x10FFFF) {
      // The way back: 0x1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give
      // D83D DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(u'?');
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

wxString ToWx(const std::string& text)
{
  if (IsAscii(text)) return wxString::FromAscii(text.data(), text.size());
  return Utf16ToWx(CodePageToUtf16(text, GetLanguageCodePage()));
}

std::string FromWx(const wxString& text)
{
  if (text.IsAscii()) {
    std::string out = text.ToStdString(wxConvISO8859_1);
    return out.substr(0, out.find('\0'));
  }
  return Utf16ToCodePage(WxToUtf16(text), GetLanguageCodePage());
}

wxString ToWxReading(const std::string& text)
{
  wxString out = ToWx(text);
  // An empty text gets no mark, so it stays empty for callers that test or measure it.
  if (IsRightToLeftLanguage() && !out.empty()) out.Prepend(wxUniChar(0x200F));
  return out;
}
