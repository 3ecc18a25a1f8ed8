#pragma once
// Where windows send their help numbers (F1 or a help button): the application object installs the
// handler that opens the page at start-up, tests install a recorder. Without a handler a request is logged.
#include <functional>

using HelpHandler = std::function<void(unsigned helpNumber, unsigned subNumber)>;

// Replaces the handler; an empty one removes it.
void SetHelpHandler(HelpHandler handler);
// Every dialog passes its dialog number and sub-number 1; the viewer passes its page kind.
void RequestHelp(unsigned helpNumber, unsigned subNumber = 1);
