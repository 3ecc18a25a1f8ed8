#pragma once
// What a test reads back from a PDF file through poppler's command-line tools: the text of a page,
// the page count, and the words of a page with their boxes (points from the page's top left).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace pdftext {

// Standard output of a shell command (the tests' own, with paths they made).
inline std::string RunCommand(const std::string& command)
{
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}

// The text of one page, layout kept.
inline std::string PageText(const std::string& pdf, int page)
{
  return RunCommand("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf +
                    "' -");
}

// The number of pictures drawn on one page.
inline int ImageCount(const std::string& pdf, int page)
{
  const std::string list =
      RunCommand("pdfimages -list -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "'");
  int lines = 0;
  for (char c : list) lines += c == '\n';
  return lines - 2;  // two heading lines
}

inline int PageCount(const std::string& pdf)
{
  const std::string info = RunCommand("pdfinfo '" + pdf + "'");
  const size_t pos = info.find("Pages:");
  return pos == std::string::npos ? 0 : std::atoi(info.c_str() + pos + 6);
}

struct SWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of one page in reading order (pdftotext -bbox).
inline std::vector<SWord> PageWords(const std::string& pdf, int page)
{
  const std::string html =
      RunCommand("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -");
  std::vector<SWord> words;
  for (size_t pos = html.find("<word "); pos != std::string::npos; pos = html.find("<word ", pos + 1)) {
    SWord w;
    if (std::sscanf(html.c_str() + pos, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &w.xMin, &w.yMin,
                    &w.xMax, &w.yMax) != 4)
      continue;
    const size_t start = html.find('>', pos) + 1;
    w.text = html.substr(start, html.find("</word>", start) - start);
    words.push_back(w);
  }
  return words;
}

// The first word that is exactly the text; nullptr when none is.
inline const SWord* Find(const std::vector<SWord>& words, const std::string& text)
{
  for (const SWord& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

}  // namespace pdftext
