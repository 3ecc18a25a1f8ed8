#pragma once
// The total documentation with an instruction text that its maker may replace.
#include "model/ValidityKind.h"

#include <string>

class CTotalDokText : public CValidityKind {
public:
  // Asks for the total documentation's own instruction.
  struct STotalInstruction {};

  // An empty instruction.
  CTotalDokText() = default;
  explicit CTotalDokText(STotalInstruction) : m_instruction("<?guelt totdok?>") {}

  std::string GetInstruction() const override { return m_instruction; }
  std::string GetKeyword() const override { return "TOTALDOK"; }
  void SetInstruction(const std::string& text) { m_instruction = text; }

private:
  std::string m_instruction;
};
