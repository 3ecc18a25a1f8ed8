/*
 * Holds a pair of texts and builds its key from both, so changing either one changes the key.
 */
#pragma once
// A key text and a value text, for the full-text search's group list.
#include <string>

#include "framework/KeyedItem.h"

class CKeyValueItem : public CKeyedItem {
public:
  static constexpr int kType = -1;

  CKeyValueItem(const std::string& keyText, const std::string& valueText) : m_keyText(keyText), m_valueText(valueText)
  {}

  int GetType() const override { return kType; }
  // Appends to what key already holds: "a" and "b" add "a[][b", so equal key texts with different
  // values still give different keys.
  void AppendKey(std::string& key) const override { key.append(m_keyText).append("[][").append(m_valueText); }
  const std::string& GetKeyText() const { return m_keyText; }
  void SetKeyText(const std::string& text) { m_keyText = text; }
  const std::string& GetValueText() const { return m_valueText; }
  void SetValueText(const std::string& text) { m_valueText = text; }

private:
  std::string m_keyText;
  std::string m_valueText;
};
