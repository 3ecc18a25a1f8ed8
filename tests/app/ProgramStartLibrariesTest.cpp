// The program's own start, as a process: its main window comes up on the demo medium without loading
// the web engine (WebKit and wx's web view) or a GL driver, which only a shown page needs, nor the
// PDF reader and CUPS (with their TLS and crypto libraries), which only printing needs.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppWindowFixture.h"
#include "BuiltProgram.h"
#include "app/startup/TessidApp.h"
#include "support/TempDir.h"

namespace {

struct SRun {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs the program of this build with --bench-startup in the medium folder, the dynamic loader
// naming every file it loads.
SRun RunProgram(const std::string& medium, const std::string& config)
{
  SRun run;
  const std::string program = BuiltProgramPath();
  if (!std::filesystem::exists(program)) {
    run.output = "no program at " + program;
    return run;
  }
  std::vector<std::string> entries = BuiltProgramEnvironment(config, {"LD_DEBUG=", "GDK_GL="}, {"LD_DEBUG=files"});
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--bench-startup"),
                  const_cast<char*>("--no-start-notice"), nullptr};
  int fds[2];
  if (pipe(fds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, medium.c_str());
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (started) {
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(n));
    waitpid(pid, &run.status, 0);
  }
  close(fds[0]);
  return run;
}

// What the program itself wrote: the output without the loader's lines ("<pid>:<tab>...").
std::string ProgramLines(const std::string& output)
{
  std::string lines;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    const size_t digits = line.find_first_not_of(" 0123456789");
    if (!(digits != std::string::npos && digits > 0 && line.compare(digits, 2, ":\t") == 0)) lines += line + "\n";
    start = end + 1;
  }
  return lines;
}

TEST(ProgramStartLibrariesTest, MainWindowComesUpWithoutTheWebEngineAGlDriverOrThePrintLibraries)
{
  const std::string medium = apptest::DemoMedium();
  CTempDir config;
  std::filesystem::create_directories(config / "FENNOX");
  std::ofstream(config / "FENNOX/TessidDB.ini", std::ios::binary)
      << "[2015{}{GeneralLayout]\r\nDesign=1\r\nStartScreen=0\r\nFirstTime=0\r\nDefaultSprache=01\r\n"
         "[2016{}{SpracheItem]\r\nPrgSprache=01\r\nDefaultSprache=01\r\n";

  const SRun run = RunProgram(medium, config.Path().string());

  ASSERT_TRUE(WIFEXITED(run.status)) << run.output.substr(0, 4000);
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << ProgramLines(run.output);
  EXPECT_NE(run.output.find(CTessidApp::kBenchShownLine), std::string::npos) << "the main window was not shown";
  // The loader's trace names the program's own libraries, wx among them.
  EXPECT_NE(run.output.find("libwx_gtk3u_core"), std::string::npos) << "no loader trace";
  for (const char* library :
       {"libwebkit2gtk", "libwx_gtk3u_webview", "tessid_webkit.so", "libjavascriptcoregtk", "libGLX_mesa", "swrast_dri",
        "libLLVM", "libpoppler", "tessid_poppler.so", "libcups", "tessid_cups.so", "libnss3", "libgnutls"})
    EXPECT_EQ(run.output.find(library), std::string::npos) << library << " was loaded at start";
}

}  // namespace
