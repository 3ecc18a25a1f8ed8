#pragma once
// The description file of a model's maintenance plans (<model>.dat in its plan folder): one plan a
// line, "file.pdf:Description", split at the first ':' only; lines whose file is no plain PDF name
// are left out.
#include <string>
#include <vector>

struct SPlanDescription {
  std::string file;  // trimmed, a plain PDF name
  std::string text;  // as the line has it
};

std::vector<SPlanDescription> ParsePlanDescriptions(const std::string& content);

// A file name without a folder part that ends with ".pdf" in any case (and is more than that).
bool IsPlainPdfName(const std::string& name);
