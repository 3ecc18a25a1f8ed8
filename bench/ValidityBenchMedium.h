#pragma once
// The database the validity benchmarks read: one document whose validity tree has 300 groups x 5
// clauses over 200 entries, a third of the groups at the top and the rest under an earlier group,
// so the tree has some depth.
#include "medium/MediumDb.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace benchmedium {

constexpr int kGroups = 300;
constexpr int kClauses = 5;
constexpr int kEntries = 200;

inline std::string NodeId(int n)
{
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%010d", n);
  return buffer;
}

// The clause of a group: its negation and its flag.
struct SClause {
  std::string negation;
  std::string flag;
};

// startMonth gives an entry's start month; clause the negation and flag of clause c of group g.
inline void WriteValidityTree(const std::string& path, const std::function<std::string(int entry)>& startMonth,
                              const std::function<SClause(int group, int clause)>& clause)
{
  medium::CMediumDb db(path);
  db.AddApp("Bench", "2024-05", "1.0");
  const std::string doc = db.AddDocument({"POS", "1110", "K101", "01", "0001"}, "POS.XML", "");
  const char* const kinds[] = {"BST", "SA", "SZ", "LA", "AS", "BU"};
  std::vector<medium::SAddress> entries;
  for (int e = 0; e < kEntries; ++e) {
    const std::string kind = e % 50 == 49 ? "BST-UPDATE" : kinds[e % 6];
    medium::SAddress a{kind, "GUL", "K101", "01", "E" + std::to_string(e)};
    db.AddValidityText(db.AddAddress(a), "Eintrag " + std::to_string(e), "", startMonth(e), "999999",
                       std::to_string(100 + e), kind, "");
    entries.push_back(a);
  }
  for (int g = 1; g <= kGroups; ++g) {
    const std::string parent = g <= kGroups / 3 ? NodeId(0) : NodeId(g / 3);
    for (int c = 0; c < kClauses; ++c) {
      const SClause made = clause(g, c);
      db.AddValidityNode(doc, entries[static_cast<size_t>((g * 7 + c * 13) % kEntries)], parent, NodeId(g),
                         std::to_string(c + 1), made.negation, made.flag);
    }
  }
  db.CreateIndexes();
  db.Close();
}

}  // namespace benchmedium
