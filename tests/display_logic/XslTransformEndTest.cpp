// The program ends while a worker transforms a page of its private folder: nothing the worker uses is
// destroyed under it, and the folder stays whole until the worker has ended.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "display/DocSchemeHandler.h"
#include "display/XslTransform.h"
#include "framework/Log.h"
#include "framework/Workers.h"
#include "storage/TempFolder.h"
#include "storage/WorkingFolder.h"
#include "support/HostileStyleSheet.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kDocument = hostile::DocumentFor("s.xsl");

void Report(int fd, const std::string& line)
{
  const std::string text = line + "\n";
  if (write(fd, text.data(), text.size()) < 0) _exit(2);
}

// In a forked child, a program of its own: a worker answers a document of the private folder whose
// sheet runs until its bound. Once it runs, the child reports its folder and ends, at once (as a program
// returning from its loop) or after the end of its workers (as the program's own end), which reports
// how the transform ended.
[[noreturn]] void RunChild(bool endWorkersFirst, int report)
{
  const std::string folder = GetPrivateTempFolder();
  std::ofstream(folder + "/d.xml", std::ios::binary) << kDocument;
  std::ofstream(folder + "/s.xsl", std::ios::binary) << hostile::NestedLoops("");
  // The worker answers the page as the web view's are answered.
  const CLogCapture log;
  std::thread worker(
      [&] { CDocSchemeHandler::AnswerFromDefaultRoots(CDocSchemeHandler::PathToUrl(folder + "/d.xml")); });
  while (CXslTransform::RunningCount() == 0) std::this_thread::yield();
  Report(report, folder);
  if (!endWorkersFirst) {
    worker.detach();
    std::exit(0);
  }
  CWorkers::RequestEnd();
  const bool ended = CWorkers::WaitUntilNoneRuns(std::chrono::minutes(2));
  const bool folderWhole = fs::exists(folder + "/d.xml");
  const bool removed = RemoveOwnPrivateTempFolders();
  std::string why;
  const bool madeAgain = !GetPrivateTempFolder(why).empty();
  worker.join();
  std::string error;
  for (const std::string& line : log.Lines())
    if (const size_t at = line.find("the style sheet was stopped"); at != std::string::npos) error = line.substr(at);
  Report(report, std::string(ended ? "ended" : "running") + (folderWhole ? " whole" : " gone") +
                     (removed ? " removed" : " kept") + (madeAgain ? " made again: " : ": ") + error);
  std::exit(0);
}

std::string ReadLine(int fd)
{
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

}  // namespace

TEST(XslTransformEnd, TheEndDuringATransformLeavesTheWorkerWhatItUses)
{
  struct Case {
    const char* what;
    bool endWorkersFirst;
    const char* told;  // what the child told after its folder ("" for none)
    bool folderStays;
  };
  const Case cases[] = {
      // The process goes with the worker still inside: its folder is left to the next start.
      {"returned from the loop at once", false, "", true},
      {"the workers ended first", true, "ended whole removed: the style sheet was stopped: the program ends", false},
  };
  for (const Case& c : cases) {
    CTempDir runtime;
    CEnvVar env("XDG_RUNTIME_DIR", runtime.Path().string());
    int up[2];
    ASSERT_EQ(pipe(up), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(up[0]);
      RunChild(c.endWorkersFirst, up[1]);
    }
    close(up[1]);
    const std::string folder = ReadLine(up[0]);
    const std::string told = ReadLine(up[0]);
    close(up[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid) << c.what;
    // A report of the thread sanitizer ends the child with its own exit code; undefined behaviour with a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << ": status " << status;
    ASSERT_FALSE(folder.empty()) << c.what;
    EXPECT_EQ(told, c.told) << c.what;
    EXPECT_EQ(fs::exists(folder + "/d.xml"), c.folderStays) << c.what;
    if (c.folderStays) {
      std::ifstream in(folder + "/d.xml", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kDocument) << c.what;
    }
  }
}
