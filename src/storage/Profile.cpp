#include "storage/Profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "framework/AsciiCase.h"
#include "framework/ErrorText.h"
#include "framework/Log.h"
#include "storage/RegularFile.h"

namespace {

// Reads to the end, or until more than limit bytes came: too large then. A read error keeps what
// was read so far.
bool ReadAll(int fd, std::string& out, size_t limit)
{
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return true;
    }
    if (n == 0) return true;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > limit) return false;
  }
}

bool WriteAll(int fd, const std::string& text)
{
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// No write bit at all: read-only, even for a user whom the system would let write.
bool IsReadOnly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

std::string FolderOf(const std::string& path)
{
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

CProfile::CProfile(int growStep, EKeyCase keyCase)
    : m_growStep(growStep > 0 ? growStep : 4), m_keysIgnoreCase(keyCase == EKeyCase::Ignored)
{}

CProfile::~CProfile()
{
  SaveAtEnd();
  Clear();
}

void CProfile::SaveAtEnd()
{
  // A save that failed has been told once; the end does not try again.
  if (m_saveOnClose && !m_saveFailed) Save();
}

bool CProfile::RemoveMadeFile()
{
  if (m_madeInode == 0 || m_fileName.empty()) return false;
  // Only the very file Load made, still empty: anything else there is someone's.
  struct stat st {};
  if (::lstat(m_fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0 || st.st_dev != m_madeDevice ||
      st.st_ino != m_madeInode)
    return false;
  if (::unlink(m_fileName.c_str()) != 0) {
    LogWarning("cannot remove the empty file [" + m_fileName + "] made to read settings into: " + ErrorText(errno));
    return false;
  }
  m_madeInode = 0;
  return true;
}

void CProfile::Clear()
{
  m_sections.clear();
  m_sectionNames.clear();
  m_firstOfName.clear();
  m_firstOfExactName.clear();
  m_lastSection = 0;
  m_fileName.clear();
  m_writable = false;
  m_changed = false;
  m_tooLarge = false;
  m_saveFailed = false;
  m_madeDevice = 0;
  m_madeInode = 0;
}

void CProfile::NewSection()
{
  ++m_lastSection;
  // At least the grow step, and doubling: a file of many sections must not move them all each time.
  if (m_sections.capacity() <= static_cast<size_t>(m_lastSection))
    m_sections.reserve(std::max(static_cast<size_t>(m_lastSection + m_growStep), 2 * m_sections.capacity()));
  EnsureSections(static_cast<size_t>(m_lastSection) + 1);
}

void CProfile::EnsureSections(size_t count)
{
  if (m_sections.size() < count) m_sections.resize(count, CProfileSection(m_keysIgnoreCase));
}

void CProfile::RecordName(int section, const std::string& name)
{
  const size_t at = static_cast<size_t>(section);
  if (at < m_sectionNames.size()) {
    // A name that changes: the first of each name may now be another section.
    m_sectionNames[at] = name;
    m_firstOfName.clear();
    m_firstOfExactName.clear();
    for (size_t i = 0; i < m_sectionNames.size(); ++i) IndexName(static_cast<int>(i));
    return;
  }
  // Numbers in between get empty names; names are only ever added at the end.
  const size_t before = m_sectionNames.size();
  m_sectionNames.resize(at + 1);
  m_sectionNames[at] = name;
  for (size_t i = before; i <= at; ++i) IndexName(static_cast<int>(i));
}

void CProfile::IndexName(int section)
{
  const std::string& name = m_sectionNames[static_cast<size_t>(section)];
  m_firstOfName.emplace(LowerAscii(name), section);
  m_firstOfExactName.emplace(name, section);
}

bool CProfile::Load(const std::string& fileName)
{
  Clear();
  m_saveOnClose = true;
  if (fileName.empty() || fileName.find('\0') != std::string::npos) return false;

  struct stat st {};
  struct stat folder {};
  const bool exists = ::stat(fileName.c_str(), &st) == 0;
  const bool folderWritable = ::stat(FolderOf(fileName).c_str(), &folder) == 0 && !IsReadOnly(folder);
  if (exists && !S_ISREG(st.st_mode)) return false;
  if (!exists && !folderWritable) return false;
  bool writable = folderWritable && !(exists && IsReadOnly(st));
  // Only a regular file, also when something else took its name since the look above.
  std::string why;
  int fd = -1;
  bool refused = false;  // something that is no regular file took the name
  if (writable) {
    fd = OpenRegularFile(fileName, O_RDWR | O_CREAT, 0666, why);
    refused = fd < 0 && errno == EINVAL;
  }
  if (fd < 0 && exists && !refused) {
    // A file that cannot be written (read-only file, folder or file system) is still read: its
    // values count, only changes are not kept.
    writable = false;
    fd = OpenRegularFile(fileName, why);
  }
  if (fd < 0) return false;

  struct stat made {};
  if (!exists && ::fstat(fd, &made) == 0) {
    m_madeDevice = made.st_dev;
    m_madeInode = made.st_ino;
  }
  m_fileName = fileName;
  m_writable = writable;
  EnsureSections(1);
  std::string text;
  m_tooLarge = !ReadAll(fd, text, kMaxFileBytes);
  ::close(fd);
  if (!m_tooLarge) Parse(text);
  return true;
}

bool CProfile::LoadForReading(const std::string& fileName)
{
  Clear();
  m_saveOnClose = false;
  if (fileName.empty() || fileName.find('\0') != std::string::npos) return false;
  // Only a regular file: opening a pipe would wait for a writer.
  std::string why;
  const int fd = OpenRegularFile(fileName, why);
  if (fd < 0) return false;
  std::string text;
  const bool whole = ReadAll(fd, text, kMaxFileBytes);
  ::close(fd);
  if (!whole) return false;
  LoadText(text);
  return true;
}

void CProfile::LoadText(const std::string& text)
{
  Clear();
  m_saveOnClose = false;
  EnsureSections(1);
  Parse(text);
}

void CProfile::Parse(const std::string& text)
{
  std::string currentName;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    // CR LF or a lone LF; the CR of a last line whose LF is missing ends it too (the writer ends every line
    // with CR LF, so that CR is no part of the value).
    if (end > start && text[end - 1] == '\r') --end;
    const std::string_view line(text.data() + start, end - start);
    start = next;

    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      NewSection();
      currentName.assign(line.substr(1, line.size() - 2));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
      m_sections[static_cast<size_t>(m_lastSection)].AddLine(std::string(line), std::string());
    else
      m_sections[static_cast<size_t>(m_lastSection)].AddLine(std::string(line.substr(0, eq)),
                                                             std::string(line.substr(eq + 1)));
    // The section's name, once: it cannot change before the next header.
    if (m_sectionNames.size() <= static_cast<size_t>(m_lastSection)) RecordName(m_lastSection, currentName);
  }
}

int CProfile::FindSection(const std::string& name) const
{
  const auto found = m_firstOfName.find(LowerAscii(name));
  return found == m_firstOfName.end() ? -1 : found->second;
}

int CProfile::FindSectionExact(const std::string& name) const
{
  const auto found = m_firstOfExactName.find(name);
  return found == m_firstOfExactName.end() ? -1 : found->second;
}

const CProfileSection* CProfile::GetSection(int section) const
{
  if (section < 0 || static_cast<size_t>(section) >= m_sections.size()) return nullptr;
  return &m_sections[static_cast<size_t>(section)];
}

int CProfile::FindKey(int section, const std::string& key) const
{
  const CProfileSection* sec = GetSection(section);
  return sec ? sec->FindKey(key) : -1;
}

std::string CProfile::GetValue(const std::string& section, const std::string& key, const std::string& def) const
{
  return GetSectionValue(FindSection(section), key, def);
}

std::string CProfile::GetSectionValue(int section, const std::string& key, const std::string& def) const
{
  const int k = FindKey(section, key);
  if (k < 0) return def;
  const std::string& value = m_sections[static_cast<size_t>(section)].GetValue(k);
  const size_t semicolon = value.rfind(';');
  return semicolon == std::string::npos ? value : value.substr(0, semicolon);
}

bool CProfile::FindValue(const std::string& section, const std::string& key, std::string& value) const
{
  const int s = FindSection(section);
  const int k = FindKey(s, key);
  if (k < 0) return false;
  value = m_sections[static_cast<size_t>(s)].GetValue(k);
  return true;
}

bool CProfile::CanStore(const std::string& section, const std::string& key, const std::string& value)
{
  return WhyNotStorable(section, key, value).empty();
}

std::string CProfile::WhyNotStorable(const std::string& section, const std::string& key, const std::string& value)
{
  if (HasLineBreak(section)) return "the section name holds a line break";
  if (HasLineBreak(key)) return "the key holds a line break";
  if (HasLineBreak(value)) return "the value holds a line break";
  if (key.find('=') != std::string::npos) return "the key holds \"=\"";
  if (!key.empty() && key.front() == '[' && !value.empty() && value.back() == ']')
    return "the line would read as a section header";
  return std::string();
}

std::string CProfile::NotStoredLine(const std::string& section, const std::string& key, const std::string& file,
                                    const std::string& why)
{
  return "settings value [" + QuoteForLog(key) + "] of section [" + QuoteForLog(section) + "]" +
         (file.empty() ? std::string() : " in [" + file + "]") + " is not stored: " + why;
}

bool CProfile::SetValue(const std::string& section, const std::string& key, const std::string& value)
{
  if (const std::string why = WhyNotStorable(section, key, value); !why.empty()) {
    // The caller goes on without it: the value is lost at the next start, and the log says which.
    LogWarning(NotStoredLine(section, key, m_fileName, why));
    return false;
  }

  int s = FindSection(section);
  if (s < 0) {
    m_changed = true;
    EnsureSections(1);
    NewSection();
    s = m_lastSection;
    RecordName(s, section);
  }
  CProfileSection& sec = m_sections[static_cast<size_t>(s)];
  const int k = sec.FindKey(key);
  if (k < 0) {
    m_changed = true;
    sec.AddLine(key, value);
    return true;
  }
  // A value that differs only in letter case is stored but does not make the file worth writing.
  if (!CProfileSection::NamesEqual(sec.GetValue(k), value, m_keysIgnoreCase)) m_changed = true;
  sec.SetValue(k, value);
  return true;
}

bool CProfile::RemoveKey(const std::string& section, const std::string& key)
{
  // Every section of the name: with the first one emptied, a later one would be found next time.
  bool removed = false;
  for (size_t i = 0; i < m_sectionNames.size() && i < m_sections.size(); ++i)
    if (CProfileSection::NamesEqual(m_sectionNames[i], section, true) && m_sections[i].RemoveKey(key) > 0)
      removed = true;
  if (removed) m_changed = true;
  return removed;
}

void CProfile::GetSectionKeys(const std::string& section, std::vector<std::string>& keys) const
{
  const int s = FindSection(section);
  if (s < 0 || static_cast<size_t>(s) >= m_sections.size()) return;
  const auto& own = m_sections[static_cast<size_t>(s)].GetKeys();
  keys.insert(keys.end(), own.begin(), own.end());
}

void CProfile::GetSectionNames(std::vector<std::string>& names) const
{
  names.insert(names.end(), m_sectionNames.begin(), m_sectionNames.end());
}

std::string CProfile::ToText() const
{
  std::string text;
  for (size_t i = 0; i < m_sectionNames.size() && i < m_sections.size(); ++i) {
    if (!m_sectionNames[i].empty()) text += "[" + m_sectionNames[i] + "]\r\n";
    const CProfileSection& sec = m_sections[i];
    for (int k = 0; k < sec.GetCount(); ++k) {
      text += sec.GetKey(k);
      // "=" also for an empty key with a value, or the value would come back as a key.
      if (!sec.GetKey(k).empty() || !sec.GetValue(k).empty()) text += "=";
      text += sec.GetValue(k);
      text += "\r\n";
    }
  }
  return text;
}

bool CProfile::Save()
{
  std::string why;
  if (Save(why)) return true;
  if (!why.empty()) LogError("cannot write [" + m_fileName + "]: " + why + "; the changes are not kept");
  return false;
}

bool CProfile::Save(std::string& why)
{
  why.clear();
  if (!m_changed || m_fileName.empty() || !m_writable) return false;
  const auto fail = [&](const std::string& what) {
    why = what + ": " + ErrorText(errno);
    m_saveFailed = true;
    return false;
  };
  const auto refuse = [&](const char* what) {
    why = what;
    m_saveFailed = true;
    return false;
  };

  // Write through a link to the file it names, not over the link.
  std::string target = m_fileName;
  if (char* real = ::realpath(m_fileName.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return refuse("it is no regular file");
  if (exists && IsReadOnly(st)) return refuse("it has become read-only");
  struct stat folder {};
  if (::stat(FolderOf(target).c_str(), &folder) != 0) return fail("its folder cannot be looked at");
  if (IsReadOnly(folder)) return refuse("its folder has become read-only");

  const std::string temp = target + ".new-" + std::to_string(::getpid());
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail("no new file in its folder");
  const auto failAndRemove = [&](const std::string& what) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return fail(what);
  };
  const auto closeAndFail = [&](const std::string& what) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return failAndRemove(what);
  };
  if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) return closeAndFail("keeping its permissions");
  if (!WriteAll(fd, ToText()) || ::fsync(fd) != 0) return closeAndFail("writing");
  if (::close(fd) != 0) return failAndRemove("closing");
  if (::rename(temp.c_str(), target.c_str()) != 0) return failAndRemove("renaming the new file into place");
  m_changed = false;
  return true;
}
