/*
 * Reads, sets and removes single values in one small settings file, holding nothing between calls
 * but its path. Each call loads the file into a CProfile of its own; Write and Remove save it back
 * only when the profile reports a change. Both reading and writing check the file's size before
 * the profile opens it.
 */
#include "storage/KeyValueFile.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "framework/Log.h"
#include "storage/Profile.h"
#include "storage/SettingsFolders.h"

namespace {

constexpr CProfile::EKeyCase kExact = CProfile::EKeyCase::Exact;

// A file of ours stays small; anything larger is not ours and is neither read nor replaced.
bool IsTooLarge(const std::string& path)
{
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A size that cannot be read, as for a file not there yet, counts as small, so Write can still
  // create it; exactly 1,048,576 bytes still passes.
  return !ec && size > (1u << 20);
}

bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace

CKeyValueFile::CKeyValueFile(std::string path) : m_path(std::move(path)) {}

std::string CKeyValueFile::DefaultPath()
{
  const std::string folder = CSettingsFolders::GetSettingsFolder();
  return folder.empty() ? std::string() : folder + "WebView.ini";
}

bool CKeyValueFile::Read(const std::string& section, const std::string& key, std::string& value) const
{
  CProfile profile(4, kExact);
  return !IsTooLarge(m_path) && profile.LoadForReading(m_path) && profile.FindValue(section, key, value);
}

bool CKeyValueFile::Write(const std::string& section, const std::string& key, const std::string& value)
{
  std::string why = HasNul(section) || HasNul(key) || HasNul(value) ? "a text holds a NUL"
                                                                    : CProfile::WhyNotStorable(section, key, value);
  if (!why.empty()) {
    LogWarning(CProfile::NotStoredLine(section, key, m_path, why));
    return false;
  }
  if (IsTooLarge(m_path)) return false;
  CProfile profile(4, kExact);
  if (!profile.Load(m_path)) return false;
  // When the profile reports no change, the call succeeds without a save.
  if (profile.SetValue(section, key, value) && (!profile.IsChanged() || profile.Save())) return true;
  // A file made for this value and never written is not left behind empty.
  profile.RemoveMadeFile();
  return false;
}

bool CKeyValueFile::Remove(const std::string& section, const std::string& key)
{
  std::string ignored;
  // A key that is not found ends here, before the file is loaded for a change.
  if (!Read(section, key, ignored)) return true;
  CProfile profile(4, kExact);
  return profile.Load(m_path) && (!profile.RemoveKey(section, key) || profile.Save());
}
