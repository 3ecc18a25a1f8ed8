#pragma once
// The program's side of what the special-tools model asks for: the model usage of a tool, the units
// page and a tool's own document in modal viewers, and the printing of the tool list, all through
// the main controller that owns the model.
#include "tools/SpecialToolsServices.h"

class CMainController;

class CAppSpecialToolsServices : public ISpecialToolsServices {
public:
  // The controller owns this object and outlives it.
  explicit CAppSpecialToolsServices(CMainController& controller) : m_controller(controller) {}

  void ShowModelUsage(const CSpecialToolItem& row) override;
  void ShowUnitsPage(const std::string& path) override;
  void ShowToolDocument(const std::string& documentPath) override;
  bool HasDefaultPrinter() override;
  void PrintToolList(const std::string& modelText, const std::string& groupText, CKeyedListBox& toolList,
                     wxWindow* parent) override;
  IViewerServices& GetViewerServices() override;

private:
  CMainController& m_controller;
};
