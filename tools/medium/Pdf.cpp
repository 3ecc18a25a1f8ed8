/*
 * Builds a PDF in memory from five fixed-order objects, noting where each starts, then appends the
 * cross-reference table and trailer that point back to them. The objects refer to each other by
 * number, so their order in the list matters.
 */
#include "medium/Pdf.h"

#include <cstdio>
#include <vector>

namespace medium {

std::string MakePdf(const std::string& asciiText)
{
  std::string text;
  for (char c : asciiText) {
    // These three delimit or escape a PDF string, so they need a backslash.
    if (c == '(' || c == ')' || c == '\\') text.push_back('\\');
    text.push_back((c >= 0x20 && c < 0x7F) ? c : '?');
  }
  const std::string stream = "BT /F1 18 Tf 72 760 Td (" + text + ") Tj ET\n";
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it points at its number.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t off : offsets) {
    char line[24];
    // A cross-reference entry must be exactly 20 bytes: 10 digits, 5 digits, the letter, blanks
    // and line end.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace medium
