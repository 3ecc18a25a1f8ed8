#pragma once
// The model behind the retrofit choice dialog: the twin of the vehicle context, made from copies of
// its lists when the user asks for the vehicle-specific documentation of a document with retrofits.
// Its second list box shows only the retrofits, and its match against the vehicle context's tree
// takes the retrofit items into account. Nothing it changes reaches the vehicle context except the
// retrofits TakeRetrofitsInto hands back.
//
// The retrofit dialog attaches itself (SetDialog) and calls FillDialogLists(""), PreselectFlagged,
// then UpdateShowButton (list mode 0) or CheckChoice (list mode 1); it ends at once with OK when
// no line of its second list box is available.
#include "model/ValidityContext.h"

#include <string>

class CAppSettings;
class CVehicleValidity;

class CRetrofitValidity : public CValidityContext {
public:
  // The same owner as the vehicle context's.
  explicit CRetrofitValidity(CAppSettings* owner);
  ~CRetrofitValidity() override;

  // Copies the vehicle context's list mode, from-viewer flag, lists and chosen entries and points at
  // its validity tree.
  void FillFrom(CVehicleValidity& vehicle);
  // After OK: copies of the chosen retrofits go to the end of the vehicle context's chosen entries
  // (list mode 1) or chosen records (list mode 0).
  void TakeRetrofitsInto(CVehicleValidity& vehicle) const;

  // The vehicle context's tree (not owned).
  void SetValidityTree(CValidityTreeModel* tree) { m_rules.SetTree(tree); }
  CValidityTreeModel* GetValidityTree() const { return m_rules.GetTree(); }

  // Dialog filling: as the vehicle context's, with only the retrofit lines in the second list box.
  void FillDialogLists(const std::string& date);
};
