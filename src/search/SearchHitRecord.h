#pragma once
// The document address of a search hit as a record, with the hit's file name: what the document
// opener and the validity context read of the hit they open. Made for the hit being opened only.
#include "framework/TextRecord.h"
#include "model/FileNameSource.h"

#include <string>

class CSearchHit;

class CSearchHitRecord : public CTextRecord, public CFileNameSource {
public:
  explicit CSearchHitRecord(const CSearchHit& hit);

  std::string GetFileName() const override { return m_fileName; }

private:
  std::string m_fileName;
};
