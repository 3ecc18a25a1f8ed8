#include "print/PrintSelection.h"

#include <memory>
#include <vector>

#include "controls/KeyedListBox.h"
#include "framework/Log.h"
#include "model/DocEntry.h"
#include "print/PrintSelectDlg.h"

CPrintSelection::~CPrintSelection() { m_sections.DeleteAll(); }

void CPrintSelection::Load(const std::string& path)
{
  // A document the reader cannot take shows as an empty list; the reader has said why.
  std::vector<std::string> parameters{path};
  m_sections.Load(parameters);
  // A section without a title would be a row that shows nothing to read, and would print as a sheet
  // without a heading: it is not offered, so Select All does not reach it either.
  for (int index = m_sections.GetCount() - 1; index >= 0; --index) {
    CDocEntry* entry = m_sections.GetEntryAt(index);
    if (!entry || !entry->GetTitle().empty()) continue;
    LogWarning("Print selection: the picture section \"" + QuoteForLog(entry->GetAnchor()) + "\" of \"" +
               QuoteForLog(path) + "\" has no title and is not offered for printing");
    if (m_sections.Remove(entry)) delete entry;
  }
}

CKeyedListBox* CPrintSelection::GetListBox() const { return m_dialog ? m_dialog->GetSectionList() : nullptr; }

void CPrintSelection::FillList()
{
  CKeyedListBox* list = GetListBox();
  if (!list) return;
  list->SetList(&m_sections);
  list->SetPainter(&m_painter);
  list->Refill();
}

void CPrintSelection::ToggleCurrent()
{
  CKeyedListBox* list = GetListBox();
  if (!list) return;
  const int current = list->GetCurSel();
  if (auto* entry = dynamic_cast<CDocEntry*>(list->GetItemAt(current)))
    entry->SetPrintFlag(entry->GetPrintFlag() ? 0 : 1);
  list->Refresh();
}

void CPrintSelection::TickAll()
{
  for (int index = 0; index < m_sections.GetCount(); ++index)
    if (CDocEntry* entry = m_sections.GetEntryAt(index)) entry->SetPrintFlag(1);
}

int CPrintSelection::CountSelected() const
{
  int count = 0;
  for (int index = 0; index < m_sections.GetCount(); ++index) {
    const CDocEntry* entry = m_sections.GetEntryAt(index);
    if (entry && entry->GetPrintFlag()) ++count;
  }
  return count;
}

void CPrintSelection::CollectSelected(CKeyedList& target) const
{
  for (int index = 0; index < m_sections.GetCount(); ++index) {
    const CDocEntry* entry = m_sections.GetEntryAt(index);
    if (!entry || !entry->GetPrintFlag()) continue;
    auto copy = std::make_unique<CDocEntry>(*entry);
    if (target.InsertAt(target.GetCount(), copy.get(), true)) copy.release();
  }
}

void CPrintSelection::Clear() { m_sections.DeleteAll(); }
