#pragma once
// Whether a document exists: XML documents are stored in the open language database, every other
// file is looked for below the working folder.
#include <string>

// For a path ending in ".XML" (any case) the database's answer when it gives one; otherwise, and
// for every other path, FileExists.
bool DocumentFileExists(const std::string& path);

// True when the open language database answered whether it stores the document of the path
// (<product data folder>brand/type/hardware/variant/language/[anchor/]file) and sets found to
// that answer; false with found false when no database is open or the query failed.
bool FindDocumentInDatabase(const std::string& path, bool& found);
