/*
 * Builds the demo medium, or a single language database, at most once successfully per process and
 * hands out paths into one temporary folder. A function-local static holds the folder, the cached
 * paths and the mutex that both getters take before they touch any of it. Copying first gets the
 * shared root, then works without the lock.
 */
#include "medium/SharedDemoMedium.h"

#include "medium/DemoDatabase.h"
#include "medium/DemoMedium.h"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

namespace medium {
namespace {

namespace fs = std::filesystem;

// The process's own folder, made on first use and removed with everything in it at exit.
class CSharedFolder {
public:
  // The error code overload keeps a failed removal from throwing during process exit.
  ~CSharedFolder()
  {
    std::error_code ec;
    if (!m_path.empty()) fs::remove_all(m_path, ec);
  }
  const std::string& Path()
  {
    if (m_path.empty()) {
      std::string tmpl =
          (fs::temp_directory_path() / ("tessid-medium-" + std::to_string(getpid()) + "-XXXXXX")).string();
      // mkdtemp replaces the X characters in tmpl itself, so the path is stored only after it
      // succeeds; a failure leaves it empty and the next call tries again.
      if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder for the demo medium");
      m_path = tmpl;
    }
    return m_path;
  }

  std::mutex lock;
  bool wholeTried = false;
  std::string whole;
  std::exception_ptr wholeError;
  std::map<std::string, std::string> databases;

private:
  std::string m_path;
};

CSharedFolder& Shared()
{
  static CSharedFolder folder;
  return folder;
}

// The caller must hold the lock. A failed build is remembered and rethrown, not repeated.
const std::string& BuildWhole(CSharedFolder& s)
{
  if (!s.wholeTried) {
    s.wholeTried = true;
    try {
      const std::string root = s.Path() + "/medium";
      BuildDemoMedium(root, SMediumOptions{});
      s.whole = root;
    } catch (...) {
      s.wholeError = std::current_exception();
    }
  }
  if (s.wholeError) std::rethrow_exception(s.wholeError);
  return s.whole;
}

}  // namespace

const std::string& SharedDemoMedium()
{
  CSharedFolder& s = Shared();
  std::lock_guard<std::mutex> guard(s.lock);
  return BuildWhole(s);
}

const std::string& SharedDemoDatabase(const std::string& lang)
{
  CSharedFolder& s = Shared();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.databases.find(lang);
  if (it != s.databases.end()) return it->second;
  std::string path;
  // If the whole build failed or was never asked for, the database gets its own root, such as
  // db02, apart from the medium folder.
  if (!s.whole.empty()) {
    path = s.whole + "/Datas/Tessid/Tessid" + lang + ".db3";
    if (!fs::is_regular_file(path)) throw std::runtime_error("the demo medium has no database " + lang);
  } else {
    const std::string root = s.Path() + "/db" + lang;
    CDemoDatabase(root, lang, true).Build();
    path = root + "/Datas/Tessid/Tessid" + lang + ".db3";
  }
  // References to map elements survive later insertions, so the returned path stays valid.
  return s.databases.emplace(lang, path).first->second;
}

void CopySharedDemoMedium(const std::string& folder)
{
  const std::string& root = SharedDemoMedium();
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  fs::copy(root, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace medium
