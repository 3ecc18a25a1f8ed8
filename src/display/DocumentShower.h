#pragma once
// Where the document builder hands the file it wrote: the viewer windows in the program, a recorder
// in tests. The builder gets it at construction, so a builder cannot be made without a place to show.
#include <optional>
#include <string>

class CXmlDocBuilder;
struct SViewerRequest;

class IDocumentShower {
public:
  virtual ~IDocumentShower() = default;

  // Runs a viewer modally on the request; returns when it has closed.
  virtual void ShowBuilt(CXmlDocBuilder& builder, const SViewerRequest& request) = 0;
  // The keyword of the current kind of the open viewers ("FILTERDOK", ...), none when there is none.
  virtual std::optional<std::string> CurrentKindKeyword() const = 0;
  // The builder could not write its file (path) and has logged why: no viewer runs, the user is told.
  virtual void NotWritten(CXmlDocBuilder& builder, const std::string& path) = 0;
};
