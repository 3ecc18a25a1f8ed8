#pragma once
// Growable byte buffer that always keeps a terminating zero byte after its contents.
#include <memory>

class CCharBuffer {
public:
  // A capacity that is not positive gives 50; a factor not above 1.0 gives 1.5.
  explicit CCharBuffer(int initialCapacity = 50, double factor = 1.5);
  CCharBuffer(const CCharBuffer&) = delete;
  CCharBuffer& operator=(const CCharBuffer&) = delete;

  // Empties the buffer; with release set the block is freed and a fresh one of the initial size taken.
  void Clear(bool release = false);
  // Appends count bytes; a count of 0 appends everything up to the first zero byte. False (and
  // nothing appended) for a null pointer, a negative count or a size beyond the int range.
  bool Append(const char* bytes, int count = 0);

  const char* GetData() const { return m_data.get(); }
  int GetLength() const { return m_length; }
  int GetCapacity() const { return m_capacity; }

private:
  void Allocate(int capacity);

  std::unique_ptr<char[]> m_data;
  int m_capacity = 0;
  int m_length = 0;
  int m_minGrowth = 0;
  double m_factor = 1.5;
};
