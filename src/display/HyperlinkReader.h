#pragma once
// Reads a picture's hyperlink file: 8-bit tags matched without regard to case, the bytes between
// them skipped, forgiving of absent optional parts and keeping what it read before an error.
#include <cstddef>
#include <string>
#include <vector>

#include "display/HyperlinkItem.h"
#include "display/PixRect.h"
#include "storage/MediumLimits.h"

class CHyperlinkReader {
public:
  // Hyperlink files are a few kilobytes; a larger one is not read.
  static constexpr std::size_t kMaxFileBytes = medium_limits::kHyperlinkFileBytes;

  // The hyperlink file of a picture path: up to and including its last "." followed by "hyp", or
  // ".hyp" appended when no "." follows the last separator. Empty for an empty path.
  static std::string FileName(const std::string& picturePath);

  // Reads the file (resolved without regard to case); false when it cannot be opened. The frame
  // keeps the values it has for what the file does not set; complete links are appended to links.
  bool ReadFile(const std::string& path, SPixRect& frame, std::vector<CHyperlinkItem>& links);
  // The same on the file's bytes.
  void Read(const std::string& bytes, SPixRect& frame, std::vector<CHyperlinkItem>& links);

  // The three readers, from the start of the attached bytes on (Read attaches its bytes too).
  void Attach(const std::string& bytes)
  {
    m_bytes = &bytes;
    m_pos = m_tagStart = 0;
  }
  bool ReadTag(const char* name);
  std::string ReadText();
  bool ReadInteger(int& number);

private:
  bool ReadCoords(int& left, int& top, int& right, int& bottom);
  bool ReadLink(CHyperlinkItem& item);
  void ReturnToTag() { m_pos = m_tagStart; }

  const std::string* m_bytes = nullptr;
  std::size_t m_pos = 0;
  std::size_t m_tagStart = 0;  // the "<" the last ReadTag examined
};
