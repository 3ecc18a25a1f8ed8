#pragma once
// The offset-and-escape encoding of the database's byte columns (ADR_CONTENT.xml, MODELL_BILD.image,
// HTML.html, HTML_IMAGES.image, LICENSING_CONDITION.lic). The reader takes the value as a zero-ended
// text, so an encoded value never holds a 0x00 byte.
#include <string>

namespace medium {

// The offset in 0x02..0xFF (never 0x27) that needs the fewest escapes for these bytes; the lowest wins a tie.
unsigned char ChooseBinaryOffset(const std::string& bytes);

// Offset byte, then per byte v = (b - offset) mod 256 with 00 -> 01 01, 01 -> 01 02, 27 -> 01 03.
std::string EncodeBinary(const std::string& bytes);
// The same with a given offset (0x02..0xFF, not 0x27); other offsets throw std::invalid_argument.
std::string EncodeBinary(const std::string& bytes, unsigned char offset);

// Reads the encoding back as the program does: an empty value or a leading 0x00 gives no bytes, the
// value ends at its first 0x00; false on 0x01 followed by anything but 01, 02, 03 or by nothing.
bool DecodeBinary(const std::string& encoded, std::string& bytes);

}  // namespace medium
