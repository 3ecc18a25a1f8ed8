#pragma once
// The lists that nested viewers share: the documentation kinds of the open viewers in nesting order
// (the last one is the current kind) and the vehicle selections confirmed by the document opener.
class CValidityKind;
class CValidityClauseList;

// Kinds are not owned: the code that made a kind deletes it after its viewer has closed.
void AddViewerKind(CValidityKind* kind);
CValidityKind* GetCurrentViewerKind();
// Removes the last entry (the kind of the viewer that closes); nothing when the list is empty.
void RemoveLastViewerKind();
int GetViewerKindCount();
void ClearViewerKindList();

// Keeps a copy of the selection: the live list of the main context changes with the next choice.
void AddViewerContext(const CValidityClauseList& selection);
// The last saved selection, or null.
const CValidityClauseList* GetLastViewerContext();
int GetViewerContextCount();
void ClearViewerContextList();
