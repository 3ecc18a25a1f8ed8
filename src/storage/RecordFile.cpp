/*
 * Turns the bytes of a file into 8-bit text. Open takes a shared file from the process-wide cache,
 * or opens it and notes whether it starts with FF FE. ReadAllText then collects what follows that
 * mark in chunks, and TextOfBytes converts it; DecodeContent does the same for content in memory.
 * Open has to come first, since it sets the file, code page and data offset that the read uses.
 */
#include "storage/RecordFile.h"

#include "framework/Log.h"
#include "storage/FileHandleCache.h"
#include "storage/Language.h"
#include "storage/MediumLimits.h"
#include "storage/PackedFile.h"

#include <algorithm>
#include <cstring>

namespace {
// The buffer grows with what the file really delivers, so a header that claims more costs nothing.
constexpr size_t kReadChunk = 64 * 1024;
}  // namespace

CRecordFile::CRecordFile(bool shared) : m_shared(shared) {}

CRecordFile::~CRecordFile() { Close(); }

void CRecordFile::Close()
{
  // A shared file belongs to the cache, so only the pointer is dropped here.
  if (!m_shared) delete m_file;
  m_file = nullptr;
}

bool CRecordFile::Open(const std::string& fileName, const std::string& languageCode)
{
  Close();
  m_utf16 = false;
  m_dataOffset = 0;
  m_codePage = GetLanguageCodePage(languageCode);

  if (m_shared) {
    SRecordFileState state;
    if (CFileHandleCache::Instance().Lookup(fileName, state)) {
      m_codePage = state.codePage;
      m_file = state.file;
      m_utf16 = state.utf16;
      m_dataOffset = state.dataOffset;
      return true;
    }
  }

  auto* file = new CPackedFile(20, 16384);
  if (!file->Open(fileName, CPackedFile::modeRead | CPackedFile::shareDenyWrite | CPackedFile::modeNoInherit)) {
    delete file;
    return false;
  }
  m_file = file;
  unsigned char bom[2] = {0, 0};
  if (m_file->Read(bom, 2) == 2 && bom[0] == 0xFF && bom[1] == 0xFE) {
    m_utf16 = true;
    m_dataOffset = 2;
  }
  // The probe for the mark moved the position; without a mark this goes back to 0, so the first
  // two bytes are not lost.
  m_file->Seek(m_dataOffset, CPackedFile::begin);

  if (m_shared) CFileHandleCache::Instance().Add(fileName, {m_codePage, m_file, m_utf16, m_dataOffset});
  return true;
}

bool CRecordFile::ReadAllText(std::string& text)
{
  if (!m_file) return false;
  const int64_t contentLength = m_file->IsPackedFile() ? m_file->GetUnpackedLength() : m_file->GetLength();
  const int64_t textLength = std::max<int64_t>(0, contentLength - m_dataOffset);
  // A packed header was bounded when the file opened; a plain file is bounded here.
  if (contentLength > static_cast<int64_t>(medium_limits::kRecordFileBytes)) {
    LogError("the record file " + m_file->GetFileName() + " of " + std::to_string(contentLength) +
             " bytes is larger than the " + std::to_string(medium_limits::kRecordFileBytes) +
             " a record file may hold: refused");
    return false;
  }
  // A cached file may stand wherever an earlier read left it, so each read starts by going back to
  // the data.
  if (m_file->Seek(m_dataOffset, CPackedFile::begin) != m_dataOffset) return false;

  std::string bytes;
  while (static_cast<int64_t>(bytes.size()) < textLength) {
    // A text of 100000 bytes is asked for as 65536 and then 34464. A short read ends the loop, and
    // what has arrived by then is still converted.
    const size_t want =
        static_cast<size_t>(std::min<int64_t>(kReadChunk, textLength - static_cast<int64_t>(bytes.size())));
    const size_t have = bytes.size();
    bytes.resize(have + want);
    const size_t got = m_file->Read(bytes.data() + have, want);
    bytes.resize(have + got);
    if (got < want) break;
  }

  text = TextOfBytes(bytes, m_utf16, m_codePage);
  return !bytes.empty();
}

std::string CRecordFile::DecodeContent(const std::string& content, int codePage)
{
  const bool utf16 = content.size() >= 2 && static_cast<unsigned char>(content[0]) == 0xFF &&
                     static_cast<unsigned char>(content[1]) == 0xFE;
  return TextOfBytes(utf16 ? content.substr(2) : content, utf16, codePage);
}

std::string CRecordFile::TextOfBytes(const std::string& bytes, bool utf16, int codePage)
{
  // Going through c_str() ends the copy at the first NUL.
  if (!utf16) return std::string(bytes.c_str());
  // An odd last byte is dropped: 5 bytes give 2 units. The low byte comes first, so 41 00 becomes
  // 0x0041.
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return Utf16ToCodePage(units, codePage);
}
