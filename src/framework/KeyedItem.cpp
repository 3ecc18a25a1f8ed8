/*
 * Derives every comparison from the one text an item must supply through AppendKey: GetKey
 * collects it in a string, and IsLess, IsGreater and IsEqual build both keys and test the sign of
 * CompareKeys.
 */
#include "framework/KeyedItem.h"

#include <cstring>

std::string CKeyedItem::GetKey() const
{
  std::string key;
  AppendKey(key);
  return key;
}

int CKeyedItem::CompareKeys(const std::string& a, const std::string& b)
{
  // The ANSI code page is single-byte, so character order is unsigned byte order.
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  const int c = std::memcmp(a.data(), b.data(), n);
  // memcmp promises only a sign, so the result is brought to -1 or 1.
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool CKeyedItem::IsLess(const CKeyedItem& other) const { return CompareKeys(GetKey(), other.GetKey()) < 0; }
bool CKeyedItem::IsGreater(const CKeyedItem& other) const { return CompareKeys(GetKey(), other.GetKey()) > 0; }
bool CKeyedItem::IsEqual(const CKeyedItem& other) const { return CompareKeys(GetKey(), other.GetKey()) == 0; }
