#pragma once
// The rows of a search's result list, owned by the list; the searches fill it, merging rows of one
// key into one hit. The header row sorts first, the hits by their line texts.
#include "framework/KeyedList.h"

#include <memory>
#include <string>
#include <vector>

class CSearchHit;
class CSearchHitTexts;

class CSearchHitList : public CKeyedList {
public:
  CSearchHitList() = default;
  ~CSearchHitList() override;

  // "A" for the header row, "B" and the hit's line text for a hit, "" outside the list.
  std::string DisplayText(int index) const override;
  // The searches fill the list; it loads nothing.
  bool Load(std::vector<std::string>& /*parameters*/) override { return false; }
  // Deletes every row; true when the list is empty afterwards.
  bool DeleteAll() override;

  CSearchHit* GetHitAt(int index) const;
  // Where the hits of the search filling the list keep their texts; emptied with the list.
  const std::shared_ptr<CSearchHitTexts>& GetTexts();

  // The special-tools search: adds a hit per document that links a tool whose number, description,
  // order number or plate holds the term (directly or through a tool set), merged per document type,
  // model series and main group. mainGroup and variant are the dialog's criteria ("" for all);
  // hitCount the hit rows made so far, counted against limit; once it is reached no row is merged
  // any more. Answers the hit rows afterwards, also after a database error (logged; the hits made
  // before it stay). rowsLeftOver, when given, is set when a row that would have made a new hit was
  // left unread for the limit.
  int SearchSpecialTools(const std::string& term, const std::string& mainGroup, const std::string& variant,
                         int allSeries, int groupColumn, int limit, int hitCount, bool* rowsLeftOver = nullptr);
  // The same; false without a database or on a database error. hitCount grows with every new hit.
  bool RunSpecialToolsQuery(const std::string& term, const std::string& mainGroup, const std::string& variant,
                            int allSeries, int groupColumn, int limit, int& hitCount, bool* rowsLeftOver = nullptr);

  // The model name of a type key in the current language, in its code page; false without a database
  // or on a database error (logged). The name stays empty when there is no such model.
  static bool GetModelName(const std::string& typeKey, std::string& name);
  // The name GetModelName leaves ("" on failure).
  static std::string GetModelNameOf(const std::string& typeKey);

private:
  // DeleteAll is emptying the list through Clear.
  bool m_emptying = false;
  std::shared_ptr<CSearchHitTexts> m_texts;
};
