/*
 * Parses the tagged text in one forward pass with a cursor that the tag, text and number readers
 * share. ReadTag uses up what it compares even on a mismatch, so after trying an optional part
 * ReturnToTag must step back to its "<" before the next name is tried. Read takes the head, the
 * optional parts, the frame and then the links; ReadFile finds and loads the bytes for it. The
 * bytes are held by pointer and must outlive the reading.
 */
#include "display/HyperlinkReader.h"

#include <cstdint>
#include <cstring>

#include "framework/AsciiCase.h"
#include "framework/Log.h"
#include "framework/TrimText.h"
#include "storage/FileSystem.h"
#include "storage/RegularFile.h"

namespace {

std::string TrimUpper(const std::string& text) { return UpperAscii(TrimmedBoth(text)); }

}  // namespace

std::string CHyperlinkReader::FileName(const std::string& path)
{
  if (path.empty()) return std::string();
  // The last character is not examined: "name." gets "hyp" only when a "." comes before it.
  for (std::size_t i = path.size() - 1; i-- > 0;) {
    if (path[i] == '.') return path.substr(0, i + 1) + "hyp";
    // A "." in a folder name is no extension: "/a.b/pic" gives "/a.b/pic.hyp".
    if (path[i] == '\\' || path[i] == '/') break;
  }
  return path + ".hyp";
}

bool CHyperlinkReader::ReadFile(const std::string& path, SPixRect& frame, std::vector<CHyperlinkItem>& links)
{
  std::string actual;
  if (path.empty() || !ResolveExistingPath(path, actual) || IsDirectory(actual)) return false;
  std::string bytes;
  if (std::string why; !ReadRegularFile(actual, kMaxFileBytes, bytes, why)) {
    LogWarning("the hyperlink file " + actual + " is not read: " + why);
    return false;
  }
  Read(bytes, frame, links);
  // True tells only that the bytes were loaded; Read reports no syntax error.
  return true;
}

bool CHyperlinkReader::ReadTag(const char* name)
{
  const std::string& b = *m_bytes;
  const std::size_t open = b.find('<', m_pos);
  if (open == std::string::npos) {
    m_tagStart = m_pos = b.size();
    return false;
  }
  m_tagStart = open;
  // The ">" is compared too, so that "CHILDREN" does not match "<CHILDREN-EXT>": the nine bytes
  // read there end in "-".
  const std::size_t length = std::strlen(name) + 1;
  if (b.size() - (open + 1) < length) {
    // m_tagStart stays on the "<", so a shorter name can still be tried after ReturnToTag.
    m_pos = b.size();
    return false;
  }
  const std::string read = b.substr(open + 1, length);
  m_pos = open + 1 + length;
  return TrimUpper(read) == TrimUpper(std::string(name) + ">");
}

// Stops in front of the "<", where the next ReadTag finds the closing tag; without one the rest of
// the bytes is the text.
std::string CHyperlinkReader::ReadText()
{
  const std::string& b = *m_bytes;
  std::size_t end = b.find('<', m_pos);
  if (end == std::string::npos) end = b.size();
  std::string text = b.substr(m_pos, end - m_pos);
  m_pos = end;
  return text;
}

bool CHyperlinkReader::ReadInteger(int& number)
{
  const std::string text = TrimUpper(ReadText());
  // Only the form the integer prints back in: no sign but "-", no leading zeros, no "-0".
  const bool negative = !text.empty() && text[0] == '-';
  const std::string digits = negative ? text.substr(1) : text;
  // Ten digits hold every int and cannot overflow stoll; the range check below then refuses
  // 2147483648 but takes -2147483648.
  if (digits.empty() || digits.size() > 10) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  if (digits.size() > 1 && digits[0] == '0') return false;
  if (negative && digits == "0") return false;
  long long value = std::stoll(digits);
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  number = static_cast<int>(value);
  return true;
}

// Sides are stored one by one, so a failure midway leaves the earlier ones changed and the later
// ones as they were.
bool CHyperlinkReader::ReadCoords(int& left, int& top, int& right, int& bottom)
{
  int value = 0;
  if (!ReadTag("COORDS") || !ReadTag("LEFT") || !ReadInteger(value)) return false;
  left = value;
  if (!ReadTag("/LEFT") || !ReadTag("TOP") || !ReadInteger(value)) return false;
  top = value;
  if (!ReadTag("/TOP") || !ReadTag("RIGHT") || !ReadInteger(value) || !ReadTag("/RIGHT")) return false;
  right = value;
  if (!ReadTag("BOTTOM") || !ReadInteger(value)) return false;
  bottom = value;
  return ReadTag("/BOTTOM") && ReadTag("/COORDS");
}

// The parts of one link after its "LINK" tag; false when the reading must end.
bool CHyperlinkReader::ReadLink(CHyperlinkItem& item)
{
  if (!ReadTag("ID") || !ReadInteger(item.id) || !ReadTag("/ID")) return false;
  if (!ReadTag("UNIQUE") || !ReadInteger(item.unique) || !ReadTag("/UNIQUE")) return false;
  if (!ReadTag("TEXT")) return false;
  item.text = ReadText();
  if (!ReadTag("/TEXT")) return false;
  if (!ReadCoords(item.left, item.top, item.right, item.bottom)) return false;

  if (ReadTag("CHILDREN")) {
    for (;;) {
      if (!ReadTag("BTNR")) {
        // The tag that was no BTNR may be the closing one, so it is examined again.
        ReturnToTag();
        ReadTag("/CHILDREN");
        break;
      }
      std::string text = ReadText();
      // A wrong closing tag here drops this text and ends the list, but the link goes on; in the
      // BTNR-EXT list it ends the whole reading.
      if (!ReadTag("/BTNR")) break;
      item.btnr.push_back(std::move(text));
    }
  } else {
    ReturnToTag();
  }

  if (ReadTag("CHILDREN-EXT")) {
    for (;;) {
      if (!ReadTag("BTNR-EXT")) {
        ReturnToTag();
        if (!ReadTag("/CHILDREN-EXT")) return false;
        break;
      }
      std::string text = ReadText();
      if (!ReadTag("/BTNR-EXT")) return false;
      item.btnrExt.push_back(std::move(text));
    }
  } else {
    // The tag just examined is normally "/LINK", which Read looks for next.
    ReturnToTag();
  }
  return true;
}

void CHyperlinkReader::Read(const std::string& bytes, SPixRect& frame, std::vector<CHyperlinkItem>& links)
{
  Attach(bytes);
  if (!ReadTag("!DOCTYPE HYPERLINKS") || !ReadTag("HYPERLINKS") || !ReadTag("IMAGE")) return;
  // This text and those of the brothers and fathers are passed over, not stored.
  ReadText();
  if (!ReadTag("/IMAGE")) return;

  if (ReadTag("BROTHERS")) {
    for (;;) {
      if (!ReadTag("BROTHER")) {
        ReturnToTag();
        ReadTag("/BROTHERS");
        break;
      }
      ReadText();
      if (!ReadTag("/BROTHER")) break;
    }
  } else {
    ReturnToTag();
  }

  if (ReadTag("FATHER")) {
    ReadText();
    ReadTag("/FATHER");
  } else {
    ReturnToTag();
  }

  if (ReadTag("FATHER-EXT")) {
    ReadText();
    if (!ReadTag("/FATHER-EXT")) return;
  } else {
    ReturnToTag();
  }

  // Without a complete frame no link is read.
  if (!ReadCoords(frame.left, frame.top, frame.right, frame.bottom)) {
    ReadTag("/HYPERLINKS");
    return;
  }

  for (;;) {
    if (!ReadTag("LINK")) {
      ReadTag("/HYPERLINKS");
      return;
    }
    CHyperlinkItem item;
    // The unfinished link is discarded; those appended before it stay.
    if (!ReadLink(item)) return;
    // A misspelt closing tag drops this link only.
    if (ReadTag("/LINK")) links.push_back(std::move(item));
  }
}
