#pragma once
// The line of the search dialog that tells, while the text index of the language database is being
// built in the background, how far it has come and that a search scans the whole table until then.
// It looks at the index twice a second and hides itself once the index is ready or has failed.
#include <functional>
#include <string>

#include <wx/timer.h>

class CContentIndex;
class CSkinLabel;

class CIndexProgressLabel {
public:
  static constexpr int kText = 4032;
  static constexpr int kIntervalMs = 500;

  // label: the dialog's line (owned by the dialog); index: null when there is none; relayout: runs when
  // the line shows or hides.
  CIndexProgressLabel(CSkinLabel* label, const CContentIndex* index, std::function<void()> relayout);
  ~CIndexProgressLabel();
  CIndexProgressLabel(const CIndexProgressLabel&) = delete;
  CIndexProgressLabel& operator=(const CIndexProgressLabel&) = delete;

  // Reads the index's state and shows it; true while the build goes on.
  bool Update();
  bool IsShown() const { return m_shown; }
  const std::string& GetText() const { return m_text; }

private:
  CSkinLabel* m_label;
  const CContentIndex* m_index;
  std::function<void()> m_relayout;
  wxTimer m_timer;
  bool m_shown = false;
  std::string m_text;
};
