#pragma once
// The per-type list documents beside a shown document (technical data, torques, tools, ...): which
// documents offer them, where each list lies and which of them exist. Paths use "/" or "\".
#include <array>
#include <string>

// Whether the upper-cased text contains one of the 24 work-step codes followed by the suffix.
bool ContainsWorkStepCode(const std::string& text, const std::string& suffix);

class CViewerTypeLists {
public:
  struct SType {
    const char* name;  // "AD"
    const char* file;  // "AD.XML"
    int button;        // toolbar control number
  };
  static constexpr int kTypeCount = 6;
  static const std::array<SType, kTypeCount>& Types();
  // The entry of a type name (compared exactly), or null.
  static const SType* FindType(const std::string& name);

  // A document whose file name marks a position, a hint document or a work-step document (not the
  // BS and WAU lists themselves) offers the list buttons.
  static bool OffersTypeButtons(const std::string& documentPath);
  // The list file of the type in the folder of the document.
  static std::string ListPath(const std::string& documentPath, const std::string& typeName);
  // The upper-cased name before the first ".XML", after the last separator before it; "" without.
  static std::string GetDocumentBaseName(const std::string& path);
  // The path whose existence decides the button of the type: the document's own name replaced by the
  // list file; "" when the document's name is none that lists are kept beside.
  static std::string ListDocumentToTest(const std::string& documentPath, const std::string& typeName);
  // Every pair of separators collapsed into one; a leading pair is kept.
  static std::string CollapseSeparators(const std::string& path);
};
