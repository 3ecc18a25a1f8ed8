#pragma once
// The rows of an owner-drawn list as they are painted: each in the colour of the list around it, its
// texts standing out from that fill.
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "controls/KeyedListBox.h"
#include "controls/ReadableColour.h"

namespace rowtest {

// The commonest colour of the area (screen coordinates) of a screenshot.
inline wxColour Commonest(const wxImage& shot, wxRect area)
{
  area.Intersect(wxRect(shot.GetSize()));
  std::map<unsigned long, int> counts;
  for (int y = area.y; y <= area.GetBottom(); ++y)
    for (int x = area.x; x <= area.GetRight(); ++x)
      ++counts[wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)).GetRGB()];
  auto commonest = counts.begin();
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it->second > commonest->second) commonest = it;
  wxColour colour;
  if (!counts.empty()) colour.SetRGB(static_cast<wxUint32>(commonest->first));
  return colour;
}

// The pixels of the area with a contrast of 3:1 or more to the colour.
inline int StandingOut(const wxImage& shot, wxRect area, const wxColour& ground)
{
  area.Intersect(wxRect(shot.GetSize()));
  int standing = 0;
  for (int y = area.y; y <= area.GetBottom(); ++y)
    for (int x = area.x; x <= area.GetRight(); ++x)
      standing += ContrastRatio(wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)), ground) >= 3.0;
  return standing;
}

// Every row of the list is filled like the empty part of the list below its rows (the list needs
// one), and has text that stands out from its fill.
inline void ExpectRowsLikeTheirList(const wxImage& shot, CKeyedListBox& list)
{
  ASSERT_GT(list.GetCount(), 0);
  const wxRect last = list.GetItemRect(list.GetCount() - 1);
  const wxSize client = list.GetClientSize();
  ASSERT_LT(last.GetBottom() + 8, client.y) << "no empty part below the rows";
  const wxRect empty(list.ClientToScreen(wxPoint(4, last.GetBottom() + 4)), wxSize(client.x - 8, 4));
  const wxColour around = Commonest(shot, empty);
  for (int i = 0; i < list.GetCount(); ++i) {
    wxRect row = list.GetItemRect(i);
    row.SetPosition(list.ClientToScreen(row.GetPosition()));
    const wxColour fill = Commonest(shot, row);
    EXPECT_LT(ContrastRatio(fill, around), 1.2) << "row " << i << " is filled " << fill.GetAsString().ToStdString()
                                                << " in a list of " << around.GetAsString().ToStdString();
    EXPECT_GT(StandingOut(shot, row, fill), 15) << "row " << i << " shows no readable text";
  }
}

}  // namespace rowtest
