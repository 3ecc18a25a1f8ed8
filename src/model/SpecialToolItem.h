#pragma once
// One row of the special-tools lists: a tool set, a member of a set, a single tool, the separator row
// between sets and single tools, or the header row of column titles. The address is the linked tool's.
#include "framework/TextRecord.h"

#include <string>

class CSpecialToolItem : public CTextRecord {
public:
  static constexpr int kTypeId = -1;
  // Stands between the parent key, the tool number and the description in the key. It sorts below every
  // character a tool number or an anchor holds, so "12" stays before "12A" and no two parts run together.
  static constexpr char kKeyPartEnd = '\x02';
  // Row kinds.
  static constexpr const char* kKindSet = "WSATZ";
  static constexpr const char* kKindTool = "SPEZW";
  static constexpr const char* kKindMember = "WSATZ-SPEZW";
  // Set states.
  static constexpr int kSetOpen = 0;
  static constexpr int kSetClosed = 1;
  static constexpr int kMemberShown = 2;
  static constexpr int kOtherRow = 3;

  CSpecialToolItem() = default;
  CSpecialToolItem(const std::string& toolNumber, const std::string& description, const std::string& usageText,
                   const std::string& plate, const std::string& pictureName, const std::string& brand,
                   const std::string& infoType, const std::string& hardware, const std::string& variant,
                   const std::string& language, const std::string& anchor, const std::string& documentPath);
  CSpecialToolItem(const CSpecialToolItem& other) = default;
  CSpecialToolItem& operator=(const CSpecialToolItem& other) = default;

  int GetType() const override { return kTypeId; }
  // Parent key, tool number and description, each part closed by kKeyPartEnd.
  void AppendKey(std::string& key) const override;

  // The one test for the separator row, used wherever a row may be it.
  bool IsSeparatorRow() const;
  bool IsToolSet() const { return m_strKind == kKindSet; }

  const std::string& GetToolNumber() const { return m_strToolNumber; }
  const std::string& GetDescription() const { return m_strDescription; }
  const std::string& GetUsageText() const { return m_strUsageText; }
  const std::string& GetPlate() const { return m_strPlate; }
  const std::string& GetPictureName() const { return m_strPictureName; }
  const std::string& GetPicturePath() const { return m_strPicturePath; }
  const std::string& GetOrderNumber() const { return m_strOrderNumber; }
  const std::string& GetDocumentPath() const { return m_strDocumentPath; }
  const std::string& GetKindText() const { return m_strKind; }
  const std::string& GetParentKey() const { return m_strParentKey; }
  int GetShownFlag() const { return m_bShown; }
  int GetHeaderFlag() const { return m_bHeader; }
  int GetSetState() const { return m_nSetState; }
  // The address texts under their own names.
  std::string GetBrand() const { return Field5; }
  std::string GetInfoType() const { return Field2; }
  std::string GetHardware() const { return Field4; }
  std::string GetVariant() const { return Field3; }
  std::string GetLanguage() const { return Field1; }
  std::string GetAnchor() const { return Field6; }

  void SetPicturePath(const std::string& path) { m_strPicturePath = path; }
  void SetOrderNumber(const std::string& number) { m_strOrderNumber = number; }
  void SetKindText(const std::string& kind) { m_strKind = kind; }
  void SetParentKey(const std::string& key) { m_strParentKey = key; }
  void SetShownFlag(int shown) { m_bShown = shown; }
  void SetHeaderFlag(int header) { m_bHeader = header; }
  void SetSetState(int state) { m_nSetState = state; }

private:
  std::string m_strToolNumber;
  std::string m_strDescription;
  std::string m_strUsageText;
  std::string m_strPlate;
  std::string m_strPictureName;
  std::string m_strPicturePath;
  std::string m_strOrderNumber;
  std::string m_strDocumentPath;
  std::string m_strKind;
  std::string m_strParentKey;
  int m_bShown = 1;
  int m_bHeader = 0;
  int m_nSetState = kOtherRow;
};
