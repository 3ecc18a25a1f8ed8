#pragma once
// Renders an XML file through the XSL style sheet that its xml-stylesheet instruction names, with
// libxslt locked down: no network, no file writes, no new folders, and reads (the style sheet, its
// imports, document()) only below the readable roots. Entities are never expanded, no DTD is loaded.
#include <string>
#include <vector>

class CXslTransform {
public:
  enum class EResult {
    Html,          // html holds the transformed page (UTF-8 as the style sheet's output says)
    NoStyleSheet,  // a well-formed file without an xml-stylesheet instruction: serve it as it is
    Error,         // error holds a short reason
  };
  // Folders (absolute, on-disk spelling) below which files may be read.
  explicit CXslTransform(std::vector<std::string> readableRoots);

  EResult TransformFile(const std::string& xmlPath, std::string& html, std::string& error) const;
  // The same with the file's bytes in hand: the file at xmlPath is only checked and names the
  // document (its folder for the style sheet, its URL for what the sheet reads); its content is bytes.
  EResult TransformBytes(const std::string& bytes, const std::string& xmlPath, std::string& html,
                         std::string& error) const;

  // The real path of an existing file when it lies below one of the roots; false otherwise.
  static bool ResolveBelowRoots(const std::string& path, const std::vector<std::string>& roots, std::string& real);
  // How many style sheets were compiled so far in the process (the others came from the cache).
  static int StyleSheetCompileCount();
  // The href of the first xml-stylesheet pseudo-attribute list ("" when none).
  static std::string HrefOfInstruction(const std::string& content);

private:
  EResult Transform(const std::string* bytes, const std::string& xmlPath, std::string& html, std::string& error) const;

  std::vector<std::string> m_roots;
};
