#include "controls/HelpRequest.h"

#include <string>
#include <utility>

#include "framework/Log.h"

namespace {
HelpHandler& Handler()
{
  static HelpHandler handler;
  return handler;
}
}  // namespace

void SetHelpHandler(HelpHandler handler) { Handler() = std::move(handler); }

void RequestHelp(unsigned helpNumber, unsigned subNumber)
{
  // A copy, so that a handler that replaces itself does not run while being destroyed.
  const HelpHandler handler = Handler();
  if (handler) handler(helpNumber, subNumber);
}
