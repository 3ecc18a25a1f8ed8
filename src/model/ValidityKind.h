#pragma once
// Which documentation of a document is shown: its processing instruction for the style sheet and the
// keyword the viewer compares. Kinds are deleted through this base.
#include <string>

class CValidityKind {
public:
  virtual ~CValidityKind() = default;
  virtual std::string GetInstruction() const = 0;
  virtual std::string GetKeyword() const = 0;
};

// The basic documentation.
class CBasisDok : public CValidityKind {
public:
  std::string GetInstruction() const override { return "<?guelt stddok?>"; }
  std::string GetKeyword() const override { return "BASISDOK"; }
};

// The total documentation.
class CTotalDok : public CValidityKind {
public:
  std::string GetInstruction() const override { return "<?guelt totdok?>"; }
  std::string GetKeyword() const override { return "TOTALDOK"; }
};
