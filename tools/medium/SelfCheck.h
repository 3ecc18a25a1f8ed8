#pragma once
// The generator's checks of a written medium: what the program's readers rely on, checked on the files.
#include <string>
#include <vector>

namespace medium {

// Checks every Datas/Tessid/Tessid??.db3 below root and the files its rows name. One text per problem
// (database, rule, row); empty when the medium is sound.
std::vector<std::string> CheckMedium(const std::string& root);

// The document XML rules (UTF-16 bytes of one stored document): R1 UTF-16 with a UTF-16 or no declaration,
// R2 "<TAVEN-OUT" + CRLF, R3 the exact empty filter section, R5 no numeric reference to <, & or ".
// Empty when they hold, else the first rule broken.
std::string CheckDocumentXml(const std::string& utf16);

}  // namespace medium
