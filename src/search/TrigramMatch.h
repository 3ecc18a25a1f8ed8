#pragma once
// The FTS5 expression that the trigram index answers for a folded text: every trigram of it, each a
// quoted phrase, joined by AND. The index holds the texts folded (CFoldedTerm), so a row that holds the
// text holds all of them.
#include <cstddef>
#include <string>

// folded: UTF-8 of whole characters, as CFoldedTerm folds it. most: the number of trigrams taken, spread
// evenly over the text (0 for all). "" when the text has fewer than three characters or bytes that are no
// whole UTF-8 characters.
std::string TrigramMatch(const std::string& folded, size_t most = 0);
