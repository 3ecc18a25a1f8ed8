#pragma once
// Renders an XML file through the XSL style sheet that its xml-stylesheet instruction names, with
// libxslt locked down: no network, no file writes, no new folders, and reads (the style sheet, its
// imports, document()) only below the readable roots. Entities are never expanded, no DTD is loaded.
// A style sheet is outside input too: every transform runs within bounds of work, memory and time, and
// one that reaches a bound is stopped and ends as an error. Each is one of the program's workers
// (framework/Workers.h): asked to end, it stops at its next step.
#include <cstddef>
#include <string>
#include <vector>

class CXslTransform {
public:
  enum class EResult {
    Html,          // html holds the transformed page (UTF-8 as the style sheet's output says)
    NoStyleSheet,  // a well-formed file without an xml-stylesheet instruction: serve it as it is
    Error,         // error holds a short reason
  };
  // What one transform may take. The defaults are far beyond what the largest document of a medium
  // needs (a document of 2 MB: about 1.2 million XPath steps, 8 MB, a fifth of a second) and far below
  // what stalls the program.
  struct SBounds {
    unsigned long xpathSteps = 100'000'000;  // steps of all XPath evaluations together
    size_t memoryBytes = 256u << 20;         // growth of the transforming thread's libxml2 memory
    double cpuSeconds = 10;                  // processor time of the transforming thread
    int templateDepth = 1000;                // nested template calls
    int templateVars = 10000;                // variables and parameters alive at once
  };

  // Folders (absolute, on-disk spelling) below which files may be read.
  explicit CXslTransform(std::vector<std::string> readableRoots);
  CXslTransform(std::vector<std::string> readableRoots, SBounds bounds);

  EResult TransformFile(const std::string& xmlPath, std::string& html, std::string& error) const;
  // The same with the file's bytes in hand: the file at xmlPath is only checked and names the
  // document (its folder for the style sheet, its URL for what the sheet reads); its content is bytes.
  EResult TransformBytes(const std::string& bytes, const std::string& xmlPath, std::string& html,
                         std::string& error) const;
  // The same for bytes the caller read through OpenRegularFileBelow with these roots, realPath being
  // the real path that open answered: it is not looked up again. It only names the document; every
  // file the transform reads is found below the roots on its own. A document that declares entities
  // in its document type is refused (error: CXmlEntityCheck::kRefusal) by the parse itself, which
  // stops at the declaration, before anything of it is expanded.
  EResult TransformFound(const std::string& bytes, const std::string& realPath, std::string& html,
                         std::string& error) const;

  // The real path of an existing file when it lies below one of the roots; false otherwise.
  static bool ResolveBelowRoots(const std::string& path, const std::vector<std::string>& roots, std::string& real);
  // How many style sheets were compiled so far in the process (the others came from the cache).
  static int StyleSheetCompileCount();
  // How many transforms run at this moment, on any thread.
  static int RunningCount();
  // The href of the first xml-stylesheet pseudo-attribute list ("" when none).
  static std::string HrefOfInstruction(const std::string& content);

private:
  enum class EInput { File, Bytes, Found };
  EResult Transform(EInput input, const std::string* bytes, const std::string& xmlPath, std::string& html,
                    std::string& error) const;

  std::vector<std::string> m_roots;
  SBounds m_bounds;
};
