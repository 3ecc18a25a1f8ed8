#pragma once
// One row of the navigation tree, keyed by the entry's id alone.
// Field1 axis, Field2 parent id, Field3 definition, Field4 id, Field5 sort text, Field6 display text.
#include "framework/KeyedItem.h"

#include <string>

class CTreeEntry : public CKeyedItem {
public:
  static constexpr int kTypeId = 1000;

  CTreeEntry() = default;

  int GetType() const override { return kTypeId; }
  void AppendKey(std::string& key) const override { key += Field4; }

  // Each setter drops the text's trailing white space.
  void SetAxis(const std::string& text);
  void SetField2(const std::string& text);
  void SetDefinition(const std::string& text);
  void SetField4(const std::string& text);
  void SetSort(const std::string& text);
  void SetField6(const std::string& text);

  std::string GetField1() const { return Field1; }
  std::string GetField2() const { return Field2; }
  std::string GetField3() const { return Field3; }
  std::string GetField4() const { return Field4; }
  std::string GetField5() const { return Field5; }
  std::string GetField6() const { return Field6; }

protected:
  std::string Field1;
  std::string Field2;
  std::string Field3;
  std::string Field4;
  std::string Field5;
  std::string Field6;
};
