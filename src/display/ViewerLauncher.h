#pragma once
// The program's way of showing a built document: a modal viewer on a host of its own, nested over the
// viewers already open. Openers and viewers hold one and give it to the builders they make.
#include "display/DocumentShower.h"

class IViewerServices;

class CViewerLauncher : public IDocumentShower {
public:
  explicit CViewerLauncher(IViewerServices& services) : m_services(services) {}

  void ShowBuilt(CXmlDocBuilder& builder, const SViewerRequest& request) override;
  std::optional<std::string> CurrentKindKeyword() const override;
  void NotWritten(CXmlDocBuilder& builder, const std::string& path) override;

  // Program text told when a document's file cannot be written, followed by the file's path.
  static constexpr int kNotWrittenText = 4009;

  IViewerServices& GetServices() const { return m_services; }

private:
  IViewerServices& m_services;
};
