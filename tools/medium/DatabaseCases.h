#pragma once
// Small language databases (language 01, model K101) with one fault or oddity each in the navigation
// tree, the validity tree or other rows. Each Write... call creates the whole file (APP, models, tree).
#include "medium/MediumDb.h"

#include <string>

namespace medium {

enum class ETreeCase {
  SortNineAndTen,          // main groups sorted "9" (11) and "10" (21): text order differs from numbers
  ChildSortsBeforeParent,  // 1110 sorts "101" below 11's "500": its parent attaches twice
  OverflowLevel,           // a 2-character id "99" below the level-3 node 1110 (fetched), a document on 9901 below it
  UnfetchableAncestors,    // the first row (7710) hangs below "77", which has no TREE row: empty tree
  LoopingParents,          // A1 -> B1 -> A1 above the documented A110: the walk up must end
};
void WriteTreeCase(const std::string& path, ETreeCase c);

enum class EValidityCase {
  ParentSortsAfterOwn,    // a group with parent 0000000005 and id 0000000002: dropped
  EntryWithTwoTexts,      // B1 has two TEXT_GUL rows
  LowerCaseKind,          // nav_infotype "sa" (accepted)
  KindWithTrailingBlank,  // nav_infotype "BST " (skipped)
  LowerCaseOpenAnchor,    // open entry with anchor "x"
  LongerUpdateKind,       // "BST-UPDATE2" (skipped)
  DefaultEntryRefused,    // an entry whose anchor is text 3159 ("Serienstand")
};
// The database; the document with the tree is ValidityCaseDocument().
void WriteValidityCase(const std::string& path, EValidityCase c);
SAddress ValidityCaseDocument();

enum class EDataCase {
  IgnoredAppId,  // every table also holds rows with app_id 2 (named "ignoriert"), which readers skip
  Quotes,        // "'" in an anchor (POS 1110 "00'1"), a type key ("K'01") and a search text ("O'Ring")
  ToolLinks,     // SW/11/K101 without links; SW/21/K101 links an "XYZ" address and T001 twice
};
void WriteDataCase(const std::string& path, EDataCase c);

}  // namespace medium
