#pragma once
// Title, date and version of the open language database's publication (table APP).
#include <string>

class CPublicationInfo {
public:
  // Reads the texts at once.
  CPublicationInfo();
  virtual ~CPublicationInfo() = default;

  // True when a row was read; the texts are "" without a database.
  bool Load();

  std::string GetPublicationDate() const { return m_date; }
  std::string GetVersion() const { return m_version; }
  std::string GetTitle() const { return m_title; }

private:
  std::string m_date;
  std::string m_version;
  std::string m_title;
};
