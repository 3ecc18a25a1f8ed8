#pragma once
// A document of a document list: its address, the display text of its hardware node, its file name
// and whether it is a group heading rather than a document.
#include "framework/TextRecord.h"

#include <string>
#include <string_view>
#include <utility>

class CDocRecord : public CTextRecord {
public:
  static constexpr int kTypeId = 2010;

  CDocRecord(std::string_view brand, std::string_view infoType, std::string_view hardware, std::string_view variant,
             std::string_view language, std::string_view anchor, int headingFlag);

  int GetType() const override { return kTypeId; }
  // Brand, type, hardware, variant, language, anchor and file name, joined without separators.
  void AppendKey(std::string& key) const override;

  void SetHardwareText(std::string text) { m_hardwareText = std::move(text); }
  std::string GetHardwareText() const { return m_hardwareText; }
  // Trailing white space goes at once, so the key never changes afterwards.
  void SetFileName(std::string fileName);
  std::string GetFileName() const { return m_fileName; }
  // The file part of the document path.
  std::string GetFileText() const { return m_fileName; }
  int GetHeadingFlag() const { return m_headingFlag; }

private:
  std::string m_hardwareText;
  std::string m_fileName;
  int m_headingFlag;
};
