/*
 * Writes path and reason to the log first, then shows a modal message given neither.
 */
#include "controls/MissingFileMessage.h"

#include "controls/InfoMessageDlg.h"
#include "framework/Log.h"
#include "storage/TextStore.h"

void ShowMissingFile(const std::string& path, const std::string& why, int design)
{
  LogError("cannot open the file [" + QuoteForLog(path) + "]: " + why);
  ShowMessage(GetProgramText(kMissingFileText), design);
}
