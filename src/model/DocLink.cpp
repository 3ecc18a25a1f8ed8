/*
 * Lets link classes read and copy a target list without testing for a missing one first.
 */
#include "model/DocLink.h"

std::string CDocLink::TextAt(const std::unique_ptr<TTextList>& list, int index)
{
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return std::string();
  return (*list)[static_cast<size_t>(index)];
}

std::unique_ptr<CDocLink::TTextList> CDocLink::CopyList(const std::unique_ptr<TTextList>& list)
{
  // The texts are copied too, so two links never share a list.
  return list ? std::make_unique<TTextList>(*list) : std::make_unique<TTextList>();
}
