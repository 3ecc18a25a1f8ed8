#include "display/ImagePage.h"

#include "framework/MarkupEscape.h"
#include "framework/ReplaceText.h"
#include "storage/FileSystem.h"

namespace {

// The page of the design, with the character set declared (file paths are UTF-8).
const char kTemplate[] =
    "<html><head><meta charset=\"utf-8\"><title>Qor-Pelvanor</title><style type=\"text/css\" media=\"print\">"
    ".Only_Screen {display:none;} .Only_Print {display:block;}</style><style type=\"text/css\" media=\"screen\">"
    ".Only_Screen {display:block;} .Only_Print {display:none;}</style></head><body scroll=\"@scrollbars\" "
    "leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" bgcolor=\"#ffffff\"><table border=\"0\" "
    "width=\"100%\" height=\"100%\" align=\"center\" cellspacing=\"0\" cellpadding=\"0\"><tr><td align=\"center\" "
    "valign=\"center\"><div class=\"Only_Screen\"><img border=\"0\" src=\"@path\" style=\"height: @height_px; "
    "width: @width_px\"/></div><div class=\"Only_Print\"><img border=\"0\" src=\"@path\" style=\"height: @height; "
    "width: @width\"/></div></td></tr></table></body></html>";

// Quotes for the attribute values, "@" so that a value never reads as a later placeholder.
std::string Escaped(const std::string& value) { return EscapeMarkup(value, "\"'@"); }

// The text before the next "::" (all of the rest without one); rest continues behind it.
std::string TakePart(std::string& rest, bool& more)
{
  if (!more) return std::string();
  const size_t sep = rest.find("::");
  if (sep == std::string::npos) {
    more = false;
    std::string all = std::move(rest);
    rest.clear();
    return all;
  }
  std::string part = rest.substr(0, sep);
  rest.erase(0, sep + 2);
  return part;
}

}  // namespace

CImagePage::SLink CImagePage::ParseLink(const std::string& url)
{
  std::string rest = url;
  ReplaceAll(rest, "image::", "");
  SLink link;
  bool more = true;
  link.path = TakePart(rest, more);
  link.printWidth = TakePart(rest, more);
  link.printHeight = TakePart(rest, more);
  link.screenWidth = TakePart(rest, more);
  link.screenHeight = more ? rest : std::string();
  return link;
}

int CImagePage::SizeValue(const std::string& text)
{
  long value = 0;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 1000000) return 1000000;  // no picture is that large; keeps the sums in range
  }
  return static_cast<int>(value);
}

std::string CImagePage::ScrollValue(const SLink& link, int workAreaWidth, int workAreaHeight)
{
  if (workAreaWidth < SizeValue(link.screenWidth) + 30) return "yes";
  if (workAreaHeight < SizeValue(link.screenHeight) + 85) return "yes";
  return "no";
}

std::string CImagePage::MakeText(const SLink& link, const std::string& scrollbars)
{
  std::string text = kTemplate;
  // The pixel placeholders go before their shorter prefixes.
  ReplaceAll(text, "@path", Escaped(link.path));
  ReplaceAll(text, "@width_px", Escaped(link.screenWidth) + "px");
  ReplaceAll(text, "@height_px", Escaped(link.screenHeight) + "px");
  ReplaceAll(text, "@width", Escaped(link.printWidth) + "mm");
  ReplaceAll(text, "@height", Escaped(link.printHeight) + "mm");
  ReplaceAll(text, "@scrollbars", Escaped(scrollbars));
  return text;
}

bool CImagePage::Write(const std::string& file, const std::string& text)
{
  // The callers tell a failure in their own words.
  std::string why;
  return WriteFileReplacing(file, text.data(), text.size(), why);
}
