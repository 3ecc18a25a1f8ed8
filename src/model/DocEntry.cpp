/*
 * Copies a picture section with all its links and texts, so that copy and source share nothing,
 * and takes over the lists handed to it.
 */
#include "model/DocEntry.h"

namespace {

// A missing list becomes an empty one and null links are left out, so the copy can be shorter than
// its source.
template <class T>
std::unique_ptr<CDocEntry::TLinkList<T>> CopyLinks(const std::unique_ptr<CDocEntry::TLinkList<T>>& links)
{
  auto copy = std::make_unique<CDocEntry::TLinkList<T>>();
  if (links)
    for (const auto& link : *links)
      if (link) copy->push_back(std::make_unique<T>(*link));
  return copy;
}

}  // namespace

// Only the picture link may still be null in the copy.
CDocEntry::CDocEntry(const CDocEntry& other)
    : CKeyedItem(other),
      m_title(other.m_title),
      m_anchor(other.m_anchor),
      m_picturePath(other.m_picturePath),
      m_pictureLink(other.m_pictureLink ? std::make_unique<CLinkBild>(*other.m_pictureLink) : nullptr),
      m_legendLinks(CopyLinks(other.m_legendLinks)),
      m_achLinks(CopyLinks(other.m_achLinks)),
      m_paragraphs(other.m_paragraphs ? std::make_unique<TTextList>(*other.m_paragraphs)
                                      : std::make_unique<TTextList>()),
      m_noteLinks(CopyLinks(other.m_noteLinks)),
      m_printFlag(other.m_printFlag)
{}

void CDocEntry::SetFirstLinkList(std::unique_ptr<TLinkList<CLinkWar>> list)
{
  // A list once set can be replaced by another, but not removed.
  if (list) m_legendLinks = std::move(list);
}

void CDocEntry::SetSecondLinkList(std::unique_ptr<TLinkList<CLinkHin>> list)
{
  if (list) m_noteLinks = std::move(list);
}

void CDocEntry::SetTextList(std::unique_ptr<TTextList> list)
{
  if (list) m_paragraphs = std::move(list);
}

std::string CDocEntry::GetParagraphAt(int index) const
{
  // The negative index is caught before the cast to size_t, which would turn it into a huge
  // position.
  if (!m_paragraphs || index < 0 || index >= static_cast<int>(m_paragraphs->size())) return std::string();
  return (*m_paragraphs)[static_cast<size_t>(index)];
}
