#pragma once
// Decoder for byte columns stored as text: the first byte is an offset added (modulo 256) to every
// following unit; a unit is a byte other than 0x01 or one of the escapes 01 01, 01 02, 01 03
// (values 0x00, 0x01, 0x27). The encoding never holds a zero byte, so one ends the text.
#include <vector>

class CSqlBinary {
public:
  // Takes the encoded bytes of a column (its byte count); stops early at a zero byte.
  void SetEncoded(const unsigned char* bytes, int count);
  // The decoded bytes; decodes on the first call after SetEncoded. Throws "Cannot decode binary".
  const unsigned char* GetBinary();
  int GetBinaryLength();
  // The decoded bytes handed over without a copy (a picture runs to megabytes); the record is empty
  // afterwards. Throws as GetBinary.
  std::vector<unsigned char> TakeBinary();
  void Clear();

  // Decodes count bytes of in into out (which may be in itself); returns the output length or -1.
  static int DecodeBinary(const unsigned char* in, int count, unsigned char* out);

private:
  std::vector<unsigned char> m_buffer;
  int m_decodedLength = 0;
  int m_encodedLength = 0;
  bool m_encoded = false;
};
