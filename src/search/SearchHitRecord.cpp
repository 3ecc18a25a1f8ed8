/*
 * Copies a hit's address fields, in the base record's argument order, and its file name.
 */
#include "search/SearchHitRecord.h"

#include "search/SearchHit.h"

CSearchHitRecord::CSearchHitRecord(const CSearchHit& hit)
    : CTextRecord(hit.GetField5(), hit.GetField2(), hit.GetField4(), hit.GetField3(), hit.GetField1(), hit.GetField6()),
      m_fileName(hit.GetFileName())
{}
