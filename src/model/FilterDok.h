#pragma once
// The vehicle-specific documentation: the instruction lists the chosen entries' addresses, the sets
// of the selection in order, for the style sheet to filter by.
#include "model/ValidityKind.h"

#include <string>

class CValidityGroup;

class CFilterDok : public CValidityKind {
public:
  // Only reads the selection, which may be null (then nothing is listed).
  explicit CFilterDok(const CValidityGroup* selection);

  std::string GetInstruction() const override { return m_instruction; }
  std::string GetKeyword() const override { return "FILTERDOK"; }

private:
  std::string m_instruction;
};
