#pragma once
// Reads a small data file whole as 8-bit text: plain, UTF-16LE after FF FE (converted to a
// language's code page), or block-packed "PAK" with either inside.
#include <cstdint>
#include <string>

class CPackedFile;

class CRecordFile {
public:
  // A shared record file borrows its file from the process-wide cache, where it stays open.
  explicit CRecordFile(bool shared = true);
  ~CRecordFile();
  CRecordFile(const CRecordFile&) = delete;
  CRecordFile& operator=(const CRecordFile&) = delete;

  // UTF-16 content is converted to the code page of the language code. A shared file opened before
  // keeps the code page of its first opening.
  bool Open(const std::string& fileName, const std::string& languageCode);
  // The whole content after the byte-order mark, up to its first NUL. False when no byte was read;
  // without an open file the text is left as it was.
  bool ReadAllText(std::string& text);
  void Close();

  // What ReadAllText makes of a file's (unpacked) content, for content already in memory.
  static std::string DecodeContent(const std::string& content, int codePage);

  bool IsOpen() const { return m_file != nullptr; }
  bool IsUtf16() const { return m_utf16; }
  int GetCodePage() const { return m_codePage; }

private:
  // The bytes after the byte-order mark as 8-bit text.
  static std::string TextOfBytes(const std::string& bytes, bool utf16, int codePage);

  bool m_shared;
  int m_codePage = 0;
  CPackedFile* m_file = nullptr;
  bool m_utf16 = false;
  int64_t m_dataOffset = 0;
};
