#pragma once
// One picture section of a document for printing: title, anchor, picture path, its picture link,
// legend, "LINK-ACH" and note links, paragraph texts and the print choice. Owns its links; copies deeply.
#include "framework/KeyedItem.h"
#include "model/LinkAch.h"
#include "model/LinkBild.h"
#include "model/LinkHin.h"
#include "model/LinkWar.h"

#include <memory>
#include <string>
#include <vector>

class CDocEntry : public CKeyedItem {
public:
  static constexpr int kTypeId = 2022;
  template <class T>
  using TLinkList = std::vector<std::unique_ptr<T>>;
  using TTextList = std::vector<std::string>;

  CDocEntry() = default;
  // Every list of the copy exists, empty where the other's is missing.
  CDocEntry(const CDocEntry& other);
  CDocEntry& operator=(const CDocEntry&) = delete;

  int GetType() const override { return kTypeId; }
  // Title directly followed by anchor.
  void AppendKey(std::string& key) const override { key.append(m_title).append(m_anchor); }

  void SetTitle(const std::string& text) { m_title = text; }
  void SetAnchor(const std::string& text) { m_anchor = text; }
  void SetPicturePath(const std::string& text) { m_picturePath = text; }
  std::string GetTitle() const { return m_title; }
  std::string GetAnchor() const { return m_anchor; }
  std::string GetPicturePath() const { return m_picturePath; }

  // The entry takes each of these over; a null list leaves the field as it is.
  void SetPictureLink(std::unique_ptr<CLinkBild> link) { m_pictureLink = std::move(link); }
  void SetFirstLinkList(std::unique_ptr<TLinkList<CLinkWar>> list);
  void SetSecondLinkList(std::unique_ptr<TLinkList<CLinkHin>> list);
  void SetTextList(std::unique_ptr<TTextList> list);

  // Null where there is none.
  const CLinkBild* GetPictureLink() const { return m_pictureLink.get(); }
  const TLinkList<CLinkWar>* GetLegendLinks() const { return m_legendLinks.get(); }
  const TLinkList<CLinkAch>* GetAchLinks() const { return m_achLinks.get(); }
  const TLinkList<CLinkHin>* GetNoteLinks() const { return m_noteLinks.get(); }
  const TTextList* GetParagraphs() const { return m_paragraphs.get(); }
  // "" without a list or outside it.
  std::string GetParagraphAt(int index) const;

  int GetPrintFlag() const { return m_printFlag; }
  void SetPrintFlag(int flag) { m_printFlag = flag; }

private:
  std::string m_title;
  std::string m_anchor;
  std::string m_picturePath;
  std::unique_ptr<CLinkBild> m_pictureLink;
  std::unique_ptr<TLinkList<CLinkWar>> m_legendLinks;
  std::unique_ptr<TLinkList<CLinkAch>> m_achLinks;
  std::unique_ptr<TTextList> m_paragraphs;
  std::unique_ptr<TLinkList<CLinkHin>> m_noteLinks;
  int m_printFlag = 0;
};
