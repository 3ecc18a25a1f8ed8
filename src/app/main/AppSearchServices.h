#pragma once
// The program's side of what the search dialog asks for: document openers set up as the main
// window's, and the special-tools catalogue of a hit, both through the main controller.
#include "search/SearchServices.h"

class CMainController;

class CAppSearchServices : public ISearchServices {
public:
  // The controller owns this object and outlives it.
  explicit CAppSearchServices(CMainController& controller) : m_controller(controller) {}

  std::unique_ptr<CDocOpener> MakeDocOpener(int design) override;
  void OpenSpecialTools(const std::string& variant, const std::string& mainGroup, const std::string& label,
                        const std::string& groupLabel, const std::string& searchText, wxWindow* parent) override;
  wxWindow* GetMainWindow() override;

private:
  CMainController& m_controller;
};
