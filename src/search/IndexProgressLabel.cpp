/*
 * Polls a content index by timer and mirrors its build progress in a label. The constructor hides
 * the label, calls Update once and starts the timer only if a build is under way; the timer stops
 * at the first Update that returns false, and nothing here starts it again.
 */
#include "search/IndexProgressLabel.h"

#include <string>

#include "controls/SkinLabel.h"
#include "search/ContentIndex.h"
#include "storage/TextStore.h"

CIndexProgressLabel::CIndexProgressLabel(CSkinLabel* label, const CContentIndex* index, std::function<void()> relayout)
    : m_label(label), m_index(index), m_relayout(std::move(relayout))
{
  m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (!Update()) m_timer.Stop();
  });
  if (m_label) m_label->Hide();
  if (Update()) m_timer.Start(kIntervalMs);
}

CIndexProgressLabel::~CIndexProgressLabel() { m_timer.Stop(); }

bool CIndexProgressLabel::Update()
{
  const bool building = m_index && m_index->GetState() == CContentIndex::EState::Building;
  if (!m_label) return building;
  bool changed = building != m_shown;
  if (building) {
    const std::string text = GetProgramText(kText) + " " + std::to_string(m_index->GetPercent()) + " %";
    if (text != m_text) {
      m_text = text;
      m_label->SetText(text);
      // The line takes the room its text needs in the language shown.
      m_label->InvalidateBestSize();
      m_label->SetMinSize(m_label->GetBestSize());
      // A new text also asks for a relayout, since going from 9 % to 10 % may need more width.
      changed = true;
    }
  }
  if (building != m_shown) {
    m_shown = building;
    m_label->Show(building);
  }
  if (changed && m_relayout) m_relayout();
  return building;
}
