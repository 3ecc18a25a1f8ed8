#pragma once
// Growable byte buffer with a cursor that reads bits, most significant first. Holds one block of a
// packed file, packed or unpacked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct z_stream_s;

class CBitBuffer {
public:
  explicit CBitBuffer(size_t initialSize = 50, double growthFactor = 1.5);
  ~CBitBuffer();
  CBitBuffer(const CBitBuffer&) = delete;
  CBitBuffer& operator=(const CBitBuffer&) = delete;

  // Appends bytes behind the ones written; grows by at least count when full.
  void Append(const uint8_t* bytes, size_t count);
  // Enlarges the data by the largest of capacity x factor, extra and the initial size.
  void Grow(size_t extra);
  // Forgets the written bytes and puts the cursor at the start; keeps the allocation.
  void Empty();
  // Puts the read cursor back to the first bit.
  void Rewind();

  // False when the cursor has passed the written bytes.
  bool ReadBit(uint32_t& bit);
  // Reads count bits (at most 32) into value, first bit most significant; stops at the first failure.
  bool ReadBits(int count, uint32_t& value);

  // This buffer holds a packed block: a big-endian unpacked size and a zlib stream. Unpacks it into
  // target. maxSize bounds the size field, which comes from the file; 0 unpacked bytes fail.
  bool Unpack(CBitBuffer& target, size_t maxSize);

  const uint8_t* GetData() const { return m_data.data(); }
  size_t GetLength() const { return m_length; }
  size_t GetCapacity() const { return m_data.size(); }

private:
  size_t m_length = 0;       // bytes written
  size_t m_readIndex = 0;    // byte the read cursor is in
  int8_t m_bitPosition = 7;  // 7 = most significant bit; counts down
  std::vector<uint8_t> m_data;
  size_t m_initialSize;
  double m_growthFactor;
  // Made on the first Unpack and reset for each later one: a packed file unpacks its blocks through
  // one buffer, and a fresh zlib state per block costs more than a small block's inflate.
  struct SInflaterEnd {
    void operator()(z_stream_s* stream) const;
  };
  std::unique_ptr<z_stream_s, SInflaterEnd> m_inflater;
};
