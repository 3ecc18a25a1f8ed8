#pragma once
// A link's address as its page wrote it. The web engine lower-cases the scheme of an address before
// the program hears of the navigation ("IMAGE::" reaches it as "image::"), while the program tells its
// own link forms apart by their spelling: the scheme is taken back from the link's written text.
#include <string>

// engineUrl: the navigation's address as the engine gives it, decoded; written: the href attribute of
// the link the user activated, as the page's guard reported it ("" when none). The engine's address with
// the scheme spelt as written when both name the same address; else the engine's address unchanged.
std::string LinkAsWritten(const std::string& engineUrl, const std::string& written);
