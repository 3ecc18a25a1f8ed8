/*
 * Turns a selection into one instruction text during construction: chosen entries become
 * slash-joined addresses with colons between them and between sets. The text is kept, so the
 * selection isn't needed afterwards.
 */
#include "model/FilterDok.h"

#include "model/ValidityGroup.h"
#include "model/ValidityItem.h"
#include "model/ValidityItemSet.h"

namespace {

bool EndsWith(const std::string& text, char c) { return !text.empty() && text.back() == c; }

}  // namespace

CFilterDok::CFilterDok(const CValidityGroup* selection)
{
  std::string text = "<?guelt fildok::";
  if (selection) {
    for (int s = 0; s < selection->GetSetCount(); ++s) {
      const CValidityItemSet* set = selection->GetSet(s);
      if (!set) continue;
      for (int i = 0; i < set->GetCount(); ++i) {
        const CValidityItem* item = set->GetAt(i);
        if (!item || item->GetNegation() == "NEIN") continue;
        text += item->GetField5() + "/" + item->GetField2() + "/" + item->GetField4() + "/" + item->GetField3() + "/" +
                item->GetField1() + "/" + item->GetField6() + ":";
      }
      // For a set that adds nothing, this takes off the colon before it and the line below puts it
      // back, so the text stays the same.
      if (EndsWith(text, ':')) text.pop_back();
      // After a blank or ";" the next entry follows directly; the style sheet reads it that way.
      if (!EndsWith(text, ' ') && !EndsWith(text, ';')) text += ':';
    }
    // Without entries the opening "::" stays; after "A/B/11/C/DE/D:" only the last colon goes.
    const bool doubleColon = text.size() >= 2 && text.compare(text.size() - 2, 2, "::") == 0;
    if (!doubleColon && EndsWith(text, ':')) text.pop_back();
  }
  text += "?>";
  m_instruction = text;
}
