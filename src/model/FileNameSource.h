#pragma once
// A record that names the file of the document it points to, such as a row of the search's hit list.
// The validity context asks for it when a document is opened from a record that is neither a
// document record nor a position reference.
#include <string>

class CFileNameSource {
public:
  virtual ~CFileNameSource() = default;
  // A copy of the document's file name.
  virtual std::string GetFileName() const = 0;
};
