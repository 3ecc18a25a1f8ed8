#pragma once
// A link of a picture section: a kind, a name text and, in the subclasses, a target text and texts.
#include <memory>
#include <string>
#include <vector>

class CDocLink {
public:
  using TTextList = std::vector<std::string>;

  CDocLink() = default;
  virtual ~CDocLink() = default;
  virtual std::string GetKind() const = 0;

  void SetName(const std::string& name) { m_name = name; }
  std::string GetName() const { return m_name; }

protected:
  CDocLink(const CDocLink&) = default;
  CDocLink& operator=(const CDocLink&) = default;

  // The text at the index of a target list that may be missing; "" outside it.
  static std::string TextAt(const std::unique_ptr<TTextList>& list, int index);
  // A copy of a target list that may be missing; always a list.
  static std::unique_ptr<TTextList> CopyList(const std::unique_ptr<TTextList>& list);

private:
  std::string m_name;
};
