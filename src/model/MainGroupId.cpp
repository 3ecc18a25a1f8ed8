/*
 * Formats an id for display, trimming first so that a blank-filled "KG" is still recognised.
 */
#include "model/MainGroupId.h"

#include "framework/TrimText.h"

std::string ShownMainGroupId(const std::string& rawId)
{
  std::string id = rawId;
  TrimTrailingWhiteSpace(id);
  if (id == "KG") return std::string();
  if (id.size() > 2) return id.substr(0, 2) + " " + id.substr(2, 2);
  return id;
}
