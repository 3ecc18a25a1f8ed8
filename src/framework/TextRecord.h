#pragma once
// Six-text record behind everything addressed by a document address.
// Field1 language, Field2 information type, Field3 variant, Field4 hardware, Field5 brand folder, Field6 anchor.
#include "framework/KeyedItem.h"

#include <string>
#include <string_view>

class CTextRecord : public CKeyedItem {
public:
  static constexpr int kTypeId = 1001;
  // Each field ends with this in the key, so equal addresses give equal keys.
  static constexpr char kFieldEnd = '\x06';

  CTextRecord() = default;
  // In document address order; every field loses its trailing white space.
  CTextRecord(std::string_view brand, std::string_view infoType, std::string_view hardware, std::string_view variant,
              std::string_view language, std::string_view anchor);
  // Copies the fields as they are, untrimmed.
  CTextRecord(const CTextRecord& other) = default;
  CTextRecord& operator=(const CTextRecord& other) = default;

  int GetType() const override { return kTypeId; }
  // Brand, variant, language, information type, hardware, anchor, each followed by 0x06.
  void AppendKey(std::string& key) const override;

  std::string GetField1() const { return Field1; }
  std::string GetField2() const { return Field2; }
  std::string GetField3() const { return Field3; }
  std::string GetField4() const { return Field4; }
  std::string GetField5() const { return Field5; }
  std::string GetField6() const { return Field6; }

  void SetField2(const std::string& text);
  void SetField4(const std::string& text);
  void SetField6(const std::string& text);

protected:
  std::string Field1;
  std::string Field2;
  std::string Field3;
  std::string Field4;
  std::string Field5;
  std::string Field6;
};
