#pragma once
// A CUPS daemon of the test's own: configuration, spool and socket in a private folder, one cups-pdf
// queue as its default printer. This process and its children reach it through CUPS_SERVER, so the
// system's printers are never touched. The queue writes each job as a PDF into the PDF folder of the
// user's home, as cups-pdf does. Stopped with the object. That folder is one for every test program:
// one daemon at a time runs, the others wait for it to stop.
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <pwd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "support/PdfText.h"
#include "support/TempDir.h"

extern char** environ;

class CPrivateCups {
public:
  static constexpr const char* kQueue = "TessidPdf";
  static constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

  // Why this machine cannot run the daemon, or "" when it can.
  static std::string Unavailable()
  {
    if (geteuid() != 0) return "the cups-pdf backend runs only for a daemon started as root";
    for (const char* file : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/lib/cups/backend/cups-pdf", kPpd})
      if (access(file, R_OK) != 0) return std::string(file) + " is missing (packages cups, printer-driver-cups-pdf)";
    return "";
  }

  CPrivateCups()
  {
    namespace fs = std::filesystem;
    const std::string lock = (fs::temp_directory_path() / "tessid-test-cups-pdf.lock").string();
    m_lock = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_lock < 0 || flock(m_lock, LOCK_EX) != 0) {
      m_error = "the lock of the PDF folder cannot be taken: " + lock;
      return;
    }
    const fs::path root = m_dir.Path();
    // The filters run as the daemon's own user and must reach the spool and scratch folders.
    chmod(root.c_str(), 0755);
    for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "run", "log"}) fs::create_directories(root / sub);
    fs::create_directories(root / "tmp");
    chmod((root / "tmp").c_str(), 01777);
    m_socket = (root / "cups.sock").string();
    std::ofstream(root / "etc/cupsd.conf") << "Listen " << m_socket
                                           << "\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                              "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                              "</Location>\n<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                                              "    Allow all\n  </Limit>\n</Policy>\n";
    std::ofstream(root / "etc/cups-files.conf")
        << "ServerRoot " << (root / "etc").string() << "\nRequestRoot " << (root / "spool").string() << "\nCacheDir "
        << (root / "cache").string() << "\nStateDir " << (root / "run").string() << "\nTempDir "
        << (root / "tmp").string() << "\nErrorLog " << (root / "log/error_log").string() << "\nAccessLog "
        << (root / "log/access_log").string() << "\nPageLog " << (root / "log/page_log").string() << "\n";
    setenv("CUPS_SERVER", m_socket.c_str(), 1);
    // The user's own default (lpoptions) would pick another queue.
    setenv("LPDEST", kQueue, 1);

    const std::string conf = (root / "etc/cupsd.conf").string(), files = (root / "etc/cups-files.conf").string();
    const char* argv[] = {"/usr/sbin/cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      m_pid = -1;
      m_error = "cupsd could not be started";
      return;
    }
    if (!WaitForSocket()) {
      m_error = "cupsd did not open its socket: " + ErrorLog();
      return;
    }
    const std::string add = std::string("/usr/sbin/lpadmin -p ") + kQueue + " -v cups-pdf:/ -P " + kPpd +
                            " -E 2>/dev/null && /usr/sbin/lpadmin -d " + kQueue;
    if (std::system(add.c_str()) != 0) m_error = "lpadmin could not make the queue: " + ErrorLog();
    m_before = PdfFiles();
  }

  ~CPrivateCups()
  {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      int status = 0;
      waitpid(m_pid, &status, 0);
    }
    for (const std::string& file : m_made) std::filesystem::remove(file);
    unsetenv("CUPS_SERVER");
    unsetenv("LPDEST");
    if (m_lock >= 0) close(m_lock);
  }
  CPrivateCups(const CPrivateCups&) = delete;
  CPrivateCups& operator=(const CPrivateCups&) = delete;

  // "" when the daemon and its queue are ready.
  const std::string& Error() const { return m_error; }

  // The PDF of the next finished job, or "" when none came within the time; removed with the object.
  // pump runs the caller's event loop while it waits.
  std::string WaitForPrintedPdf(const std::function<void()>& pump,
                                std::chrono::seconds limit = std::chrono::seconds(60))
  {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (Idle()) {
        for (const auto& [file, written] : PdfFiles()) {
          // cups-pdf names a file by its job's title and number, which a daemon of an earlier run used
          // too: a file of the same name written anew is a new print.
          const auto before = m_before.find(file);
          if (before != m_before.end() && before->second == written) continue;
          m_before[file] = written;
          m_made.insert(file);
          return file;
        }
      }
      pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
  }

  std::string ErrorLog() const
  {
    std::ifstream in(m_dir.Path() / "log/error_log");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
  }

private:
  bool WaitForSocket() const
  {
    for (int i = 0; i < 200; ++i) {
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      m_socket.copy(address.sun_path, sizeof address.sun_path - 1);
      const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      close(fd);
      if (up) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // No job of the queue waits or runs.
  bool Idle() const
  {
    return pdftext::RunCommand(std::string("/usr/bin/lpstat -o ") + kQueue + " 2>/dev/null").empty();
  }
  static std::string OutputFolder()
  {
    const passwd* user = getpwuid(geteuid());
    return std::string(user ? user->pw_dir : "/root") + "/PDF";
  }
  // The PDF files of the output folder with the time each was last written.
  static std::map<std::string, std::filesystem::file_time_type> PdfFiles()
  {
    std::map<std::string, std::filesystem::file_time_type> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(OutputFolder(), ec))
      if (entry.path().extension() == ".pdf") files[entry.path().string()] = entry.last_write_time(ec);
    return files;
  }

  int m_lock = -1;
  CTempDir m_dir;
  std::string m_socket;
  pid_t m_pid = -1;
  std::string m_error;
  std::map<std::string, std::filesystem::file_time_type> m_before;
  std::set<std::string> m_made;
};
