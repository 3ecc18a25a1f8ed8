#include "storage/FtsContentTable.h"

#include "framework/AsciiCase.h"

#include <cctype>

namespace {

bool IsQuote(char c) { return c == '\'' || c == '"' || c == '`' || c == '['; }
char CloseOf(char open) { return open == '[' ? ']' : open; }

// The position after the quoted text that starts at i (its end when it is not closed).
size_t SkipQuoted(std::string_view text, size_t i)
{
  const char close = CloseOf(text[i]);
  for (++i; i < text.size(); ++i) {
    if (text[i] != close) continue;
    // A doubled quote stands for itself; "]" is never doubled.
    if (close != ']' && i + 1 < text.size() && text[i + 1] == close) {
      ++i;
      continue;
    }
    return i + 1;
  }
  return text.size();
}

std::string_view Trimmed(std::string_view text)
{
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Dequoted(std::string_view value)
{
  if (value.empty() || !IsQuote(value.front())) return std::string(value);
  const char close = CloseOf(value.front());
  std::string out;
  for (size_t i = 1; i < value.size(); ++i) {
    if (value[i] == close) {
      if (close != ']' && i + 1 < value.size() && value[i + 1] == close) {
        out += close;
        ++i;
        continue;
      }
      break;
    }
    out += value[i];
  }
  return out;
}

// FTS5 takes an option by any beginning of its name ("c" is content), FTS4 only by the whole name.
bool NamesContent(std::string_view key, bool fts5)
{
  if (!fts5) return EqualsNoCase(key, "content");
  return !key.empty() && StartsWithNoCase("content", key);
}

// The option's value when the argument is "content = value", else nothing.
bool ContentOption(std::string_view argument, bool fts5, std::string& table)
{
  size_t equals = std::string_view::npos;
  for (size_t i = 0; i < argument.size();) {
    if (IsQuote(argument[i])) {
      i = SkipQuoted(argument, i);
    } else if (argument[i] == '=') {
      equals = i;
      break;
    } else {
      ++i;
    }
  }
  if (equals == std::string_view::npos) return false;
  if (!NamesContent(Trimmed(argument.substr(0, equals)), fts5)) return false;
  table = Dequoted(Trimmed(argument.substr(equals + 1)));
  return true;
}

}  // namespace

std::vector<std::string> FtsContentTables(std::string_view sql)
{
  std::vector<std::string> tables;
  // The arguments stand in the first parentheses outside quotes (a table's name may hold one).
  size_t i = 0;
  while (i < sql.size() && sql[i] != '(') i = IsQuote(sql[i]) ? SkipQuoted(sql, i) : i + 1;
  if (i == sql.size()) return tables;
  // The module's name stands right before them.
  std::string_view before = Trimmed(sql.substr(0, i));
  size_t word = before.size();
  while (word > 0 && (std::isalnum(static_cast<unsigned char>(before[word - 1])) || before[word - 1] == '_')) --word;
  const bool fts5 = EqualsNoCase(before.substr(word), "fts5");
  size_t start = ++i;
  int depth = 0;
  for (; i < sql.size(); ++i) {
    const char c = sql[i];
    if (IsQuote(c)) {
      i = SkipQuoted(sql, i) - 1;
    } else if (c == '(') {
      ++depth;
    } else if ((c == ')' && depth == 0) || (c == ',' && depth == 0)) {
      if (std::string table; ContentOption(sql.substr(start, i - start), fts5, table) && !table.empty())
        tables.push_back(table);
      if (c == ')') break;
      start = i + 1;
    } else if (c == ')') {
      --depth;
    }
  }
  return tables;
}
