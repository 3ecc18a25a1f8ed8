/*
 * Finds the tree node a hardware falls under by shortening its id until a lookup succeeds. A
 * lookup asks the cache, then the shown tree, then the database, and its outcome, found or not,
 * stays cached as long as the object lives.
 */
#include "model/HardwareNodes.h"

#include <utility>

#include "storage/AppDatabase.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/Language.h"

namespace {

// The left join keeps a node that has no text in the language; its own description then serves.
const char* const kNodeSql =
    "select TREE.description, H.description from TREE as TREE left join TEXT_HW as H on TREE.id = H.hw and "
    "TREE.app_id = H.app_id and H.language = ? where TREE.app_id = 1 and TREE.axe = ? and TREE.id = ? order by "
    "TREE.rowid, H.rowid;";
const char* const kHardwareAxis = "HW";

}  // namespace

CHardwareNodes::CHardwareNodes(const CNodeTextSource* shown, std::string language)
    : m_shown(shown), m_language(std::move(language))
{}

std::string CHardwareNodes::SortKey(const std::string& id)
{
  std::string key = "B" + id.substr(0, 2);
  for (size_t at = 2; at < id.size(); at += 2) key += "B" + id.substr(at, 2);
  return key;
}

std::string CHardwareNodes::RowSortKey(const std::string& hardware)
{
  // "A" sorts before the "B" that starts each further step, which puts a main group's rows ahead
  // of its sub groups.
  return SortKey(hardware) + (hardware.size() > 2 ? "" : "A");
}

std::string CHardwareNodes::GroupOf(const std::string& hardware) const
{
  // Goes down one character at a time, so the longest match wins: with nodes "11" and "1110",
  // "111025" tries "111025" and "11102", then returns "1110".
  for (size_t length = hardware.size(); length > 0; --length) {
    const std::string prefix = hardware.substr(0, length);
    if (Lookup(prefix).exists) return prefix;
  }
  return hardware;
}

std::string CHardwareNodes::GetNodeText(std::string_view key) const { return Lookup(std::string(key)).text; }

const CHardwareNodes::SNode& CHardwareNodes::Lookup(const std::string& id) const
{
  // The entry goes in before the search, so each early return below leaves a remembered miss.
  // References to map elements stay valid when later ids are added.
  auto [it, fresh] = m_nodes.try_emplace(id);
  SNode& node = it->second;
  if (!fresh) return node;
  node.text = m_shown ? m_shown->GetNodeText(id) : std::string();
  // An empty text doesn't prove the node is missing, so the table is asked next.
  if (!node.text.empty()) {
    node.exists = true;
    return node;
  }
  CAppDatabase& app = CAppDatabase::Instance();
  if (!app.IsDatabaseOpen()) return node;
  try {
    CSqlQuery q = app.GetDb().ExecQuery(kNodeSql, {m_language, kHardwareAxis, id});
    if (!q.Eof()) {
      node.exists = true;
      const std::string text = q.GetStringField(1, "");
      node.text = Utf8ToLanguageText(text.empty() ? q.GetStringField(0, "") : text, std::string());
    }
  } catch (const CppSQLite3Exception& e) {
    // The id counts as no node: the rows stay under a shallower one, or under their own hardware.
    app.LogFailure("reading the hardware node " + id, "TREE, TEXT_HW", e);
  }
  return node;
}
