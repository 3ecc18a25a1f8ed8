#pragma once
// The data of the model usage dialog: the models whose documents use one special tool, the header
// row above them and the painters of both lists. Made once by the main controller and kept; the
// dialog comes and goes.
#include <string>
#include <vector>

#include "app/tools/ModelUsagePainter.h"
#include "model/ModelList.h"

class CAppSettings;
class CModelUsageDlg;
class CSpecialToolItem;

class CModelUsageController {
public:
  // The program text of the header row.
  static constexpr int kHeaderText = 4022;

  // settings: not owned, may be null (then no design).
  explicit CModelUsageController(CAppSettings* settings) : m_settings(settings) {}
  CModelUsageController(const CModelUsageController&) = delete;
  CModelUsageController& operator=(const CModelUsageController&) = delete;

  // The load parameters of a tool row: brand, row kind, hardware and language padded to 32, the
  // anchor to 64.
  static std::vector<std::string> ToolParameters(const CSpecialToolItem& row);
  // Every model with documents that use the row's tool; false when there is none or the read failed
  // (the list is empty then).
  bool LoadToolModels(const CSpecialToolItem& row);

  // The running dialog (null when none); its list boxes 1081 and 1176 show the rows.
  void SetDialog(CModelUsageDlg* dialog) { m_dialog = dialog; }
  CModelUsageDlg* GetDialog() const { return m_dialog; }
  // Not owned; handed to both painters.
  void SetFonts(const wxFont* normal, const wxFont* bold);
  // Binds the dialog's lists to the rows and painters, puts the header row in, refills both and
  // selects the first model. Nothing without a dialog.
  void FillLists();

  CAppSettings* GetSettings() const { return m_settings; }
  const CModelList& GetModels() const { return m_models; }
  const CModelList& GetHeaderRows() const { return m_headerRows; }
  CModelUsagePainter& GetRowPainter() { return m_rowPainter; }
  CModelUsagePainter& GetHeaderPainter() { return m_headerPainter; }

private:
  CModelUsageDlg* m_dialog = nullptr;
  CAppSettings* m_settings = nullptr;
  CModelList m_models;
  CModelUsagePainter m_rowPainter;
  CModelList m_headerRows;
  CModelUsagePainter m_headerPainter;
};
