/*
 * Collects bytes in one heap block, with m_length counting the contents and m_capacity the room
 * before the terminator. Append copies everything into a larger block when the room runs out, so a
 * pointer from GetData is good only until the next Append or releasing Clear.
 */
#include "storage/CharBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

CCharBuffer::CCharBuffer(int initialCapacity, double factor)
    : m_minGrowth(initialCapacity > 0 ? initialCapacity : 50), m_factor(factor > 1.0 ? factor : 1.5)
{
  Allocate(m_minGrowth);
}

void CCharBuffer::Allocate(int capacity)
{
  m_data = std::make_unique<char[]>(static_cast<size_t>(capacity) + 1);
  m_capacity = capacity;
  m_length = 0;
  m_data[0] = '\0';
}

void CCharBuffer::Clear(bool release)
{
  if (release) {
    Allocate(m_minGrowth);
    return;
  }
  m_length = 0;
  m_data[0] = '\0';
}

bool CCharBuffer::Append(const char* bytes, int count)
{
  if (!bytes || count < 0) return false;
  const size_t add = count == 0 ? std::strlen(bytes) : static_cast<size_t>(count);
  if (add > static_cast<size_t>(INT_MAX - 1 - m_length)) return false;
  const long long needed = static_cast<long long>(m_length) + static_cast<long long>(add);
  if (needed >= m_capacity) {
    // Capacity 200, length 190 and 20 new bytes: 200 + 50 = 250 against 190 x 1.5 = 285, so 285 is
    // taken.
    long long capacity = static_cast<long long>(m_capacity) + std::max<long long>(m_minGrowth, add);
    const double scaled = m_length * m_factor;
    if (scaled > static_cast<double>(capacity)) capacity = static_cast<long long>(scaled);
    // The size check above keeps the needed length within this cap, so the cut capacity still
    // holds the new bytes.
    if (capacity > INT_MAX - 1) capacity = INT_MAX - 1;
    auto grown = std::make_unique<char[]>(static_cast<size_t>(capacity) + 1);
    std::memcpy(grown.get(), m_data.get(), static_cast<size_t>(m_length));
    m_data = std::move(grown);
    m_capacity = static_cast<int>(capacity);
  }
  std::memcpy(m_data.get() + m_length, bytes, add);
  m_length += static_cast<int>(add);
  m_data[m_length] = '\0';
  return true;
}
