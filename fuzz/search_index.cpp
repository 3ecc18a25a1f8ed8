// Feeds a search term and content rows to the full-text search twice, as the program runs it: once
// through the trigram index built for the rows (CContentIndex) and once by the scan of the table
// (CContentSearchQuery without an index). The first line is the term, each further line one row's
// content (bytes as they come: cut UTF-8, NUL, any case). Both ways must hand over the same rows in the
// same order; the index only narrows which rows are read. The next start must take the file again: its
// check of every row accepts the rows it was built from.
#include "ScratchFolder.h"
#include "framework/Log.h"
#include "search/ContentIndex.h"
#include "search/ContentSearchQuery.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/SqlDb.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// More rows add little: each one is compared on its own.
constexpr size_t kMaxRows = 64;

// The folder (in /dev/shm when it can be written) holding the database and the index cache, made once.
void Check(sqlite3* db, int rc)
{
  if (rc != SQLITE_OK && rc != SQLITE_DONE) {
    std::fprintf(stderr, "fixture: %s\n", sqlite3_errmsg(db));
    std::abort();
  }
}

// The content table of the medium's schema with one row per text, row ids from 1.
void WriteTable(const std::string& path, const std::vector<std::string>& texts)
{
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  Check(db, sqlite3_open(path.c_str(), &db));
  Check(db, sqlite3_exec(db,
                         "pragma journal_mode = off; create virtual table ADR_CONTENT_SEARCH using fts3(content, "
                         "adr_infotype, adr_hardware, adr_variante, adr_anchor, filename, doctitle); begin",
                         nullptr, nullptr, nullptr));
  sqlite3_stmt* st = nullptr;
  Check(db, sqlite3_prepare_v2(db,
                               "insert into ADR_CONTENT_SEARCH(docid, content, adr_infotype, adr_hardware, "
                               "adr_variante, adr_anchor, filename, doctitle) values (?, ?, 'POS', '1110', 'K101', "
                               "'0001', 'POS.XML', 'T')",
                               -1, &st, nullptr));
  for (size_t i = 0; i < texts.size(); ++i) {
    sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(i + 1));
    sqlite3_bind_text(st, 2, texts[i].data(), static_cast<int>(texts[i].size()), SQLITE_STATIC);
    Check(db, sqlite3_step(st));
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  Check(db, sqlite3_exec(db, "commit", nullptr, nullptr, nullptr));
  sqlite3_close(db);
}

std::vector<long long> Hits(CSqlDb& db, CContentIndex* index, const std::string& term)
{
  std::vector<long long> rows;
  CContentSearchQuery query(db, index);
  query.Run(term, "", "", [&](const SContentSearchRow& row) {
    rows.push_back(row.rowId);
    return true;
  });
  return rows;
}

std::string Describe(const std::vector<long long>& rows)
{
  std::string out;
  for (long long id : rows) out += " " + std::to_string(id);
  return out.empty() ? " none" : out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = input.find('\n');
  if (lineEnd == std::string::npos) return 0;
  const std::string term = input.substr(0, lineEnd);
  std::vector<std::string> texts;
  for (size_t at = lineEnd + 1; at <= input.size() && texts.size() < kMaxRows;) {
    const size_t end = std::min(input.find('\n', at), input.size());
    texts.push_back(input.substr(at, end - at));
    at = end + 1;
  }

  CLogCapture quiet;
  const std::string path = ScratchFolder() + "/Tessid01.db3";
  const std::string cache = ScratchFolder() + "/cache";
  WriteTable(path, texts);
  std::vector<long long> indexed, scanned;
  {
    CContentIndex index(path, cache);
    index.Start();
    index.Wait();
    // The table is always readable here: a build that fails would leave every search to the scan.
    if (index.GetState() != CContentIndex::EState::Ready) {
      for (const std::string& line : quiet.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
      std::abort();
    }
    CSqlDb db;
    db.Open(path, SQLITE_OPEN_READONLY);
    try {
      indexed = Hits(db, &index, term);
      scanned = Hits(db, nullptr, term);
    } catch (const CppSQLite3Exception& e) {
      std::fprintf(stderr, "search failed: %s\n", e.ErrorMessage().c_str());
      std::abort();
    }
  }
  {
    const size_t lines = quiet.Lines().size();
    CContentIndex again(path, cache);
    again.Start();
    again.Wait();
    if (again.GetState() != CContentIndex::EState::Ready || quiet.Lines().size() != lines) {
      for (const std::string& line : quiet.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
      std::fprintf(stderr, "the index file was not taken again for the rows it was built from\n");
      std::abort();
    }
  }
  // Each input gets an index of its own: one left from the input before must not answer for this one.
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
  if (indexed != scanned) {
    std::fprintf(stderr, "term found by the index in rows%s, by the scan in rows%s\n", Describe(indexed).c_str(),
                 Describe(scanned).c_str());
    std::abort();
  }
  return 0;
}
