#include "storage/BitBuffer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {
// Deflate cannot expand data by more than about 1032 : 1, so a size field beyond that is a lie and is
// refused before anything is allocated. The slack covers tiny streams.
constexpr size_t kMaxInflateRatio = 1032;
constexpr size_t kInflateSlack = 1024;
}  // namespace

CBitBuffer::CBitBuffer(size_t initialSize, double growthFactor)
    : m_initialSize(initialSize ? initialSize : 1), m_growthFactor(growthFactor > 1.0 ? growthFactor : 1.5)
{}

CBitBuffer::~CBitBuffer() = default;

void CBitBuffer::SInflaterEnd::operator()(z_stream_s* stream) const
{
  inflateEnd(stream);
  delete stream;
}

void CBitBuffer::Grow(size_t extra)
{
  const size_t capacity = m_data.size();
  size_t next = static_cast<size_t>(static_cast<double>(capacity) * m_growthFactor);
  next = std::max({next, capacity + extra, capacity + m_initialSize});
  m_data.resize(next, 0);
}

void CBitBuffer::Append(const uint8_t* bytes, size_t count)
{
  if (count == 0) return;
  if (m_length + count >= m_data.size()) Grow(count);
  std::memcpy(m_data.data() + m_length, bytes, count);
  m_length += count;
}

void CBitBuffer::Empty()
{
  m_length = 0;
  Rewind();
}

void CBitBuffer::Rewind()
{
  m_readIndex = 0;
  m_bitPosition = 7;
}

bool CBitBuffer::ReadBit(uint32_t& bit)
{
  if (m_bitPosition < 0) {
    ++m_readIndex;
    m_bitPosition = 7;
  }
  if (m_readIndex >= m_length) return false;
  bit = (m_data[m_readIndex] >> m_bitPosition) & 1u;
  --m_bitPosition;
  return true;
}

bool CBitBuffer::ReadBits(int count, uint32_t& value)
{
  value = 0;
  for (int i = 0; i < count; ++i) {
    uint32_t bit = 0;
    if (!ReadBit(bit)) return false;
    value = (value << 1) | bit;
  }
  return true;
}

bool CBitBuffer::Unpack(CBitBuffer& target, size_t maxSize)
{
  Rewind();
  uint32_t size = 0;
  if (m_length < 4 || !ReadBits(32, size) || size == 0) return false;
  const size_t packed = m_length - 4;
  if (size > maxSize || size > packed * kMaxInflateRatio + kInflateSlack) return false;

  // Unpack straight into the target's storage; it is sized for the block once and then reused.
  target.Empty();
  if (target.m_data.size() < size) target.m_data.resize(size, 0);
  if (!m_inflater) {
    auto stream = std::make_unique<z_stream_s>();
    if (inflateInit(stream.get()) != Z_OK) return false;
    m_inflater.reset(stream.release());
  } else if (inflateReset(m_inflater.get()) != Z_OK) {
    return false;
  }
  // As uncompress: the whole stream into at most size bytes, and only a stream that ends counts.
  z_stream_s& z = *m_inflater;
  z.next_in = m_data.data() + 4;
  z.avail_in = static_cast<uInt>(packed);
  z.next_out = target.m_data.data();
  z.avail_out = static_cast<uInt>(size);
  if (inflate(&z, Z_FINISH) != Z_STREAM_END) return false;
  target.m_length = size - z.avail_out;
  return true;
}
