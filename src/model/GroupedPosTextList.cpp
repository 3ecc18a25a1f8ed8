#include "model/GroupedPosTextList.h"

#include "framework/TrimText.h"
#include "model/DocReference.h"
#include "model/HardwareNodes.h"
#include "model/OwnedItems.h"

void CGroupedPosTextList::SetShownNodes(const CNodeTextSource* shown)
{
  m_shown = shown;
  SetNodeTexts(shown);
}

bool CGroupedPosTextList::Load(std::vector<std::string>& parameters)
{
  m_groupOf.clear();
  const bool byNode = parameters.size() == 6;
  std::string language = parameters.size() >= 4 ? parameters[byNode ? 4 : 3] : std::string();
  TrimTrailingWhiteSpace(language);
  const CHardwareNodes nodes(m_shown, language);
  // The headings the base list makes are replaced below; with these texts they are never empty meanwhile.
  SetNodeTexts(&nodes);
  const bool complete = CPosTextList::Load(parameters);
  SetNodeTexts(m_shown);
  if (byNode) Regroup(nodes);
  return complete;
}

void CGroupedPosTextList::Regroup(const CHardwareNodes& nodes)
{
  // The base list's headings go all at once; the rows keep their order (their keys are unique).
  std::vector<CKeyedItem*> kept;
  for (CKeyedItem* item : TakeAll()) {
    const auto* reference = dynamic_cast<const CDocReference*>(item);
    if (reference && reference->GetHeadingFlag())
      delete item;
    else
      kept.push_back(item);
  }
  AppendAll(kept, false);
  const int rows = GetCount();
  for (int i = 0; i < rows; ++i) {
    const CDocReference* row = GetReferenceAt(i);
    if (!row) continue;
    const std::string hardware = row->GetField4();
    if (m_groupOf.contains(hardware)) continue;
    const std::string group = nodes.GroupOf(hardware);
    m_groupOf.emplace(hardware, group);
    auto* heading = new CDocReference("", "", group, "", "", "", "", 1);
    heading->SetDescription(nodes.GetNodeText(group));
    // Appended, so that the rows keep their indexes; two hardware of one group share the heading.
    if (!InsertAt(GetCount(), heading, true)) delete heading;
  }
}

std::string CGroupedPosTextList::DisplayText(int index) const
{
  const CDocReference* item = GetReferenceAt(index);
  if (!item) return std::string();
  const bool heading = item->GetHeadingFlag() != 0;
  std::string group = item->GetField4();
  if (!heading) {
    auto it = m_groupOf.find(group);
    if (it != m_groupOf.end()) group = it->second;
  }
  if (group == "KG") return heading ? "AA" : "AB";
  return CHardwareNodes::SortKey(group) + (heading ? "A" : "B");
}
