#pragma once
// The models and tree nodes of the open database that the list loaders are compared over: every
// model, every hardware with its two-character main group, the whole vehicle and no node at all.
#include <string>
#include <vector>

#include "storage/AppDatabase.h"
#include "storage/SqlDb.h"

struct SDemoAxes {
  std::vector<std::string> models;
  std::vector<std::string> nodes{"KG", ""};
};

inline SDemoAxes ReadDemoAxes()
{
  CSqlDb& db = CAppDatabase::Instance().GetDb();
  SDemoAxes axes;
  for (CSqlQuery q = db.ExecQuery("select distinct adr_variante from ADR order by 1;"); !q.Eof(); q.NextRow())
    axes.models.push_back(q.GetStringField(0, ""));
  for (CSqlQuery q = db.ExecQuery("select distinct adr_hardware from ADR order by 1;"); !q.Eof(); q.NextRow()) {
    const std::string hw = q.GetStringField(0, "");
    axes.nodes.push_back(hw);
    if (hw.size() > 2) axes.nodes.push_back(hw.substr(0, 2));
  }
  return axes;
}
