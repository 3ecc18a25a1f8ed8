/*
 * Each recorder hooks itself in on construction and keeps what arrives in public vectors for the
 * test to inspect. The destructors clear the hook instead of restoring an earlier one, so
 * recorders of one kind must not overlap.
 */
#pragma once
// Stands in for the desktop while a test runs: records what would have been opened.
#include <string>
#include <vector>

#include "controls/HelpRequest.h"
#include "controls/ShellSeam.h"

class CShellRecorder : public CShellSeam {
public:
  CShellRecorder() { CShellSeam::Set(this); }
  ~CShellRecorder() override { CShellSeam::Set(nullptr); }
  CShellRecorder(const CShellRecorder&) = delete;
  CShellRecorder& operator=(const CShellRecorder&) = delete;

  bool OpenFile(const std::string& path, std::string& error) override
  {
    // Recorded before the outcome is decided, so refused calls are listed too.
    files.push_back(path);
    if (!succeed) error = "recorder refuses";
    return succeed;
  }
  bool OpenInBrowser(const std::string& page, std::string& error) override
  {
    pages.push_back(page);
    if (!succeed) error = "recorder refuses";
    return succeed;
  }

  std::vector<std::string> files;
  std::vector<std::string> pages;
  bool succeed = true;
};

// Records help requests while it lives.
class CHelpRecorder {
public:
  CHelpRecorder()
  {
    // The handler holds this object's address, which is why copying is deleted and the destructor
    // replaces the handler.
    SetHelpHandler([this](unsigned number, unsigned sub) { requests.push_back({number, sub}); });
  }
  ~CHelpRecorder() { SetHelpHandler({}); }
  CHelpRecorder(const CHelpRecorder&) = delete;
  CHelpRecorder& operator=(const CHelpRecorder&) = delete;

  struct Request {
    unsigned number;
    unsigned sub;
  };
  std::vector<Request> requests;
};
