#pragma once
// The kind of a document (ADR.adr_infotype) as a small value: the name filled with blanks to 32
// characters, a type number and whether the selected navigation node belongs to a look-up.
#include <string>
#include <string_view>
#include <vector>

class CInfoType {
public:
  static constexpr int kNameWidth = 32;
  static constexpr int kFieldWidth = 32;

  // Which list the look-up parameters are meant for.
  enum class ELookup {
    DocumentFiles,  // the document-file list and the availability test
    PositionTexts,  // the position-text list
  };

  CInfoType() = default;
  virtual ~CInfoType() = default;

  virtual int GetType() const { return m_typeNumber; }
  virtual bool IsNodeKeyed() const = 0;

  std::string GetName() const { return m_name; }

  // The document-address parameters of a look-up of this type for a navigation node ("" when none is
  // selected) and a model type key ("" when none is selected): brand, type, [hardware,] variant,
  // language, each filled to 32; position-text look-ups of node-keyed types get an empty anchor sixth.
  std::vector<std::string> BuildLookupParameters(const std::string& nodeKey, const std::string& modelTypeKey,
                                                 ELookup lookup) const;

  // Whether a row of type rowType belongs to a list asked for type requested: the same name, or a
  // "DYN-I-POS" row for "I-POS" (not the reverse). Both without trailing blanks.
  static bool MatchesType(std::string_view requested, std::string_view rowType);
  // The row type besides its own that a list asked for type requested takes: "DYN-I-POS" for
  // "I-POS", else the requested type itself (for a query that names both).
  static const std::string& AlsoMatchedRowType(const std::string& requested);

  // A new type of the matching class for a built-in name or a work-step code, null for any other
  // name. The caller deletes it.
  static CInfoType* CreateFromName(const std::string& name);
  // The name, upper-cased and without trailing white space, is one of the work-step codes.
  static bool IsWorkStepName(const std::string& name);

protected:
  // Sets the name, filled with blanks to 32 characters (a longer name stays as it is).
  void SetName(const std::string& name);
  void SetTypeNumber(int number) { m_typeNumber = number; }

private:
  std::string m_name;
  int m_typeNumber = 0;
};
