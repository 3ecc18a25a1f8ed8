/*
 * Reads the models that use one special tool and shows them in the list boxes of the running
 * dialog. LoadToolModels needs no dialog and comes first; the dialog then registers itself, hands
 * over its fonts and calls FillLists. The list boxes are given pointers to rows and painters held
 * here, so this object must outlive them.
 */
#include "app/tools/ModelUsageController.h"

#include <memory>

#include "app/tools/ModelUsageDlg.h"
#include "controls/KeyedListBox.h"
#include "model/ModelInfo.h"
#include "model/OwnedItems.h"
#include "model/SpecialToolItem.h"
#include "storage/DataPaths.h"
#include "storage/TextStore.h"

namespace {

constexpr int kFieldWidth = 32;
constexpr int kAnchorWidth = 64;

std::string Padded(std::string text, int width)
{
  // PadRight changes the text in place, hence the parameter by value: a brand of 5 characters gets
  // 27 more to reach 32.
  PadRight(text, width);
  return text;
}

}  // namespace

std::vector<std::string> CModelUsageController::ToolParameters(const CSpecialToolItem& row)
{
  return {Padded(row.GetBrand(), kFieldWidth), Padded(row.GetKindText(), kFieldWidth),
          Padded(row.GetHardware(), kFieldWidth), Padded(row.GetLanguage(), kFieldWidth),
          Padded(row.GetAnchor(), kAnchorWidth)};
}

bool CModelUsageController::LoadToolModels(const CSpecialToolItem& row)
{
  std::vector<std::string> parameters = ToolParameters(row);
  return m_models.LoadSpecialToolModels(parameters);
}

void CModelUsageController::SetFonts(const wxFont* normal, const wxFont* bold)
{
  m_rowPainter.SetFonts(normal, bold);
  m_headerPainter.SetFonts(normal, bold);
}

void CModelUsageController::FillLists()
{
  if (!m_dialog) return;
  CKeyedListBox* header = m_dialog->GetHeaderList();
  CKeyedListBox* models = m_dialog->GetModelList();
  if (header) {
    header->SetList(&m_headerRows);
    header->SetPainter(&m_headerPainter);
  }
  if (models) {
    models->SetList(&m_models);
    models->SetPainter(&m_rowPainter);
  }
  auto record = std::make_unique<CModelInfo>();
  record->SetModellBez(GetProgramText(kHeaderText));
  record->SetHeadingFlag(1);
  // The header rows are kept from one dialog to the next; without clearing, each opening would add
  // another header.
  m_headerRows.Clear();
  InsertFirstOrDelete(m_headerRows, record.release());
  m_headerPainter.ResetTextWidth();
  m_rowPainter.ResetTextWidth();
  if (header) header->Refill();
  if (models) {
    models->Refill();
    if (models->GetCount() > 0) models->SetCurSel(0);
  }
}
