// The real desktop shell, run in a program of its own in a desktop made for the case (GIO reads the
// desktop's folders once per process): with a program recorded for the type, that program is handed a
// name that leads to the very file; with none, the user reads, in the language, that no program could
// open the file, and the log says why, once. Nothing real is ever started.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "controls/DesktopShell.h"
#include "framework/Log.h"
#include "framework/PercentDecode.h"
#include "storage/Language.h"
#include "storage/TextStore.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& file)
{
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const fs::path& file)
{
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The file a name handed to the program leads to: a file URI decoded, else the path itself.
std::string FileOf(const std::string& handed)
{
  return handed.rfind("file://", 0) == 0 ? PercentDecode(handed.substr(7)) : handed;
}

// A desktop of its own below root: data and configuration folders, a MIME database that knows PDF and
// HTML files by their names and, with a program, a .desktop file for both types that notes each name it
// is handed in a file, made the default in mimeapps.list.
class CDesktop {
public:
  CDesktop(const fs::path& root, bool withProgram) : m_root(root)
  {
    for (const char* folder : {"data/applications", "system/mime", "config", "system-config", "bin"})
      fs::create_directories(root / folder);
    std::ofstream(root / "system/mime/globs2") << "50:application/pdf:*.pdf\n50:text/html:*.htm\n";
    if (!withProgram) return;
    {
      std::ofstream script(root / "bin/recorder");
      script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Handed().string() << "'\n";
    }
    fs::permissions(root / "bin/recorder", fs::perms::owner_all);
    std::ofstream(root / "data/applications/tessid-recorder.desktop")
        << "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" << (root / "bin/recorder").string()
        << " %u\nMimeType=application/pdf;text/html;\n";
    std::ofstream(root / "config/mimeapps.list") << "[Default Applications]\n"
                                                    "application/pdf=tessid-recorder.desktop\n"
                                                    "text/html=tessid-recorder.desktop\n";
  }

  // Where the recorded program notes what it was handed.
  fs::path Handed() const { return m_root / "handed.txt"; }

  // This process's environment with the desktop's folders in place of the user's.
  std::vector<std::string> Environment() const
  {
    std::vector<std::string> entries;
    std::string sanitizer = "ASAN_OPTIONS=";
    for (char** entry = environ; *entry; ++entry) {
      const std::string text = *entry;
      if (text.rfind("ASAN_OPTIONS=", 0) == 0)
        sanitizer = text + ":";
      else if (text.rfind("XDG_", 0) != 0 && text.rfind("HOME=", 0) != 0)
        entries.push_back(text);
    }
    entries.push_back("HOME=" + m_root.string());
    entries.push_back("XDG_DATA_HOME=" + (m_root / "data").string());
    entries.push_back("XDG_DATA_DIRS=" + (m_root / "system").string());
    entries.push_back("XDG_CONFIG_HOME=" + (m_root / "config").string());
    entries.push_back("XDG_CONFIG_DIRS=" + (m_root / "system-config").string());
    // GLib's type system and caches stay until the end and would be reported.
    entries.push_back(sanitizer + "detect_leaks=0");
    return entries;
  }

private:
  fs::path m_root;
};

struct SAnswer {
  int status = -1;
  std::string out;  // "opened", or "refused" and the user's message
  std::string log;
};

// Runs the shell in the probe program beside this test program, in the desktop.
SAnswer RunShell(const CDesktop& desktop, const fs::path& work, const std::string& how, const std::string& path,
                 const std::string& language, const std::string& noProgramText)
{
  SAnswer answer;
  const std::string probe = (fs::read_symlink("/proc/self/exe").parent_path() / "tessid_shell_probe").string();
  const std::string out = (work / "probe.out").string();
  const std::string log = (work / "probe.log").string();
  std::vector<std::string> entries = desktop.Environment();
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {probe, how, path, language, noProgramText};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return answer;
  waitpid(pid, &answer.status, 0);
  answer.out = Text(out);
  answer.log = Text(log);
  return answer;
}

// The log's lines that tell of a file no program took.
std::vector<std::string> RefusalLines(const std::string& log)
{
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find("no program could open") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST(DesktopShell, TheRecordedProgramIsHandedTheVeryFileEvenWithReservedCharactersInItsName)
{
  CTempDir dir;
  const CDesktop desktop(dir.Path() / "desktop", true);
  const fs::path folder = dir.Path() /
                          "Pr\xC3\xBC"
                          "fstand #2";
  fs::create_directories(folder);
  const std::string pdf = (folder / "Plan 100% #1?.pdf").string();
  const std::string page = (folder / "Hilfe%20#a?.htm").string();
  for (const std::string& file : {pdf, page}) std::ofstream(file) << "x";

  for (const auto& [how, file] : {std::pair<std::string, std::string>{"file", pdf}, {"page", page}}) {
    SCOPED_TRACE(how);
    const SAnswer answer = RunShell(desktop, dir.Path(), how, file, "02", "No program could open this file:");
    EXPECT_EQ(answer.status, 0) << answer.log;
    EXPECT_EQ(answer.out, "opened\n") << answer.log;
    EXPECT_TRUE(RefusalLines(answer.log).empty()) << answer.log;
  }
  // The program runs on after the shell answered: its notes come when they come.
  ASSERT_TRUE(windowtest::RunUntil([&] { return Lines(desktop.Handed()).size() >= 2; }, 10000));
  const std::vector<std::string> handed = Lines(desktop.Handed());
  EXPECT_EQ(FileOf(handed.at(0)), pdf) << handed[0];
  EXPECT_EQ(FileOf(handed.at(1)), page) << handed[1];
  EXPECT_EQ(CDesktopShell::FileUri(pdf).find('#'), std::string::npos);
}

TEST(DesktopShell, WithNoProgramRecordedTheUserReadsThatNoProgramCouldOpenTheFileAndTheLogSaysWhyOnce)
{
  CTempDir dir;
  const CDesktop desktop(dir.Path() / "desktop", false);
  const std::string noProgram = "\xCD\xE8 \xEE\xE4\xED\xE0 \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0:";  // in CP1251
  const std::string pdf = (dir.Path() / "\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD.pdf").string();           // "План"
  const std::string page = (dir.Path() / "Inhalt.htm").string();
  for (const std::string& file : {pdf, page}) std::ofstream(file) << "x";

  struct SCase {
    const char* how;
    std::string target;
  };
  for (const SCase& c : {SCase{"file", pdf}, SCase{"page", page}, SCase{"page", "https://example.invalid/x"}}) {
    SCOPED_TRACE(c.target);
    const SAnswer answer = RunShell(desktop, dir.Path(), c.how, c.target, "16", noProgram);
    EXPECT_EQ(answer.status, 0) << answer.log;
    EXPECT_EQ(answer.out, "refused\n" + noProgram + "\r\n" + Utf8ToLanguageText(c.target, "16")) << answer.log;
    const std::vector<std::string> lines = RefusalLines(answer.log);
    ASSERT_EQ(lines.size(), 1u) << answer.log;
    EXPECT_NE(lines[0].find("[error]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.target), std::string::npos) << lines[0];
  }
  EXPECT_FALSE(fs::exists(desktop.Handed()));
}

}  // namespace

// Asked to open nothing, the shell starts nothing: the user reads that the document was not found, in
// the language, and the log says so once.
TEST(DesktopShell, NoFileOrPageToOpenIsToldAsAMissingDocument)
{
  SetCurrentLanguage("01");
  CTextStore::Instance().Replace({{"4009", "Das Dokument wurde nicht gefunden."}});
  CTextStore::Instance().SetCurrentLanguage("01");
  CDesktopShell shell;
  for (const bool page : {false, true}) {
    SCOPED_TRACE(page ? "page" : "file");
    CLogCapture log;
    std::string error;
    EXPECT_FALSE(page ? shell.OpenInBrowser("", error) : shell.OpenFile("", error));
    EXPECT_EQ(error, "Das Dokument wurde nicht gefunden.");
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  CTextStore::Instance().Clear();
}
