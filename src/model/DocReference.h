#pragma once
// A position text of a document (or the heading of its hardware group): address, description, an
// attached plus text, the file name and the basic-documentation flag text.
#include "framework/TextRecord.h"

#include <string>
#include <string_view>
#include <utility>

class CDocReference : public CTextRecord {
public:
  static constexpr int kTypeId = 2019;

  CDocReference(std::string_view brand, std::string_view infoType, std::string_view hardware, std::string_view variant,
                std::string_view language, std::string_view anchor, std::string_view basisText,
                unsigned char headingFlag);

  int GetType() const override { return kTypeId; }
  // Brand, type, hardware, variant, language, description, anchor, joined without separators.
  void AppendKey(std::string& key) const override;

  // The setters take their text by value: a loader hands over the row's text without a copy.
  void SetDescription(std::string text) { m_description = std::move(text); }
  std::string GetDescription() const { return m_description; }
  void SetAdditionalText(std::string text) { m_additionalText = std::move(text); }
  std::string GetAdditionalText() const { return m_additionalText; }
  void SetFileName(std::string text) { m_fileName = std::move(text); }
  std::string GetFileName() const { return m_fileName; }
  std::string GetBasisText() const { return m_basisText; }
  // The position belongs to the basic documentation: the basis text is exactly "1".
  bool IsFlagOne() const { return m_basisText == "1"; }
  int GetHeadingFlag() const { return m_headingFlag; }

private:
  std::string m_description;
  std::string m_additionalText;
  std::string m_fileName;
  std::string m_basisText;
  int m_headingFlag;
};
