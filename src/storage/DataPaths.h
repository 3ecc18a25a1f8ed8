#pragma once
// The data folders below the working folder, document paths built from their address parts and
// small path and text chores. Every path built here uses "/" as its separator.
#include <string>

// The current working folder (the medium root) with a trailing "/"; "" when it cannot be read.
std::string GetWorkingFolder();
// <working folder>/Datas/ and <working folder>/Datas/Tessid/, built fresh from the current folder.
std::string GetDataPath();
std::string GetProductDataPath();

// A name from data that may only name a file inside one folder: not empty, no "/", "\\", NUL or "..",
// so it can neither climb out nor be absolute.
bool IsPlainFileName(const std::string& name);

// Backslashes, which Windows-made data uses as separators, become "/".
std::string ToForwardSlashes(std::string path);

// brand/type/hardware/variant/language/[anchor/]file. "TD" and "AD" keep only the first two
// characters of the hardware; "WSATZ" and "SPEZW" never get an anchor folder.
std::string BuildDocumentFolderPath(const std::string& base, const std::string& infoType, const std::string& hardware,
                                    const std::string& variant, const std::string& language, const std::string& anchor,
                                    const std::string& fileName);

// Splits a path into drive (always empty here), folder with its trailing separator, base name and
// extension with its dot. Each output is optional and left untouched when null.
void SplitPath(const std::string& path, std::string* drive, std::string* dir, std::string* name, std::string* ext);

// "HTML" (.htm, .html), "PDF", "XML" or "" by the extension, without regard to case and
// trailing white space.
std::string GetExtensionKind(const std::string& path);

// The work-step folder codes 0..23 ("AUF" .. "ZUBAU"); "" for any other index.
std::string GetWorkStepCode(int index);
constexpr int kWorkStepCodeCount = 24;

// Pads the text itself with blanks up to the width and returns a copy of the result.
std::string PadRight(std::string& text, int width);
