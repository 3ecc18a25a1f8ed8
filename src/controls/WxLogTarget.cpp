#include "controls/WxLogTarget.h"

#include "framework/Log.h"

namespace {

ELogLevel LevelOf(wxLogLevel level)
{
  switch (level) {
    case wxLOG_FatalError:
    case wxLOG_Error: return ELogLevel::Error;
    case wxLOG_Warning: return ELogLevel::Warning;
    case wxLOG_Message:
    case wxLOG_Status: return ELogLevel::Info;
    // Verbose, debug, trace and progress messages.
    default: return ELogLevel::Debug;
  }
}

}  // namespace

void CWxLogTarget::Install()
{
  // wxLog has a GetLogLevel of its own.
  wxLog::SetVerbose(::GetLogLevel() == ELogLevel::Debug);
  delete wxLog::SetActiveTarget(new CWxLogTarget);
}

void CWxLogTarget::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
  LogMessage(LevelOf(level), std::string(msg.utf8_str()));
}
