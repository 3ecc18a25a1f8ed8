#pragma once
// wx's log target: wx's messages go to the program's log with their level, so that one format and
// one level reach standard error. Never a message box: a run without anyone at the screen would hang.
#include <wx/log.h>

class CWxLogTarget : public wxLog {
public:
  // Makes a new target wx's active one; call after the log level is set (wx's verbose messages are
  // only made at debug level).
  static void Install();

protected:
  void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;
};
