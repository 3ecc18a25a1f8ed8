#pragma once
// PDF files read with poppler: the one part of the program that links it. Built as the module
// tessid_poppler, which the program loads when it first prints.
#include "display/PdfReader.h"

class CPopplerPdfReader : public IPdfReader {
public:
  std::unique_ptr<IPdfDocument> Open(const std::string& path, std::string& error) const override;
};
