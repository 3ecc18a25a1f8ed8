/*
 * Stores the texts of a tree row without trailing white space; Field4 alone makes the key, so
 * SetField4 decides under which key the row is found.
 */
#include "framework/TreeEntry.h"

#include "framework/TrimText.h"

namespace {
void AssignTrimmed(std::string& field, const std::string& text)
{
  // Only the copy is trimmed; the caller's text stays as it was.
  field = text;
  TrimTrailingWhiteSpace(field);
}
}  // namespace

void CTreeEntry::SetAxis(const std::string& text) { AssignTrimmed(Field1, text); }
void CTreeEntry::SetField2(const std::string& text) { AssignTrimmed(Field2, text); }
void CTreeEntry::SetDefinition(const std::string& text) { AssignTrimmed(Field3, text); }
void CTreeEntry::SetField4(const std::string& text) { AssignTrimmed(Field4, text); }
void CTreeEntry::SetSort(const std::string& text) { AssignTrimmed(Field5, text); }
void CTreeEntry::SetField6(const std::string& text) { AssignTrimmed(Field6, text); }
