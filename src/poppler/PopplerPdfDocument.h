/*
 * Wraps one poppler document behind the program's PDF interface and holds its reference until the
 * wrapper is destroyed.
 */
#pragma once
// A PDF document opened by poppler.
#include <memory>
#include <utility>

#include "display/PdfReader.h"

typedef struct _PopplerDocument PopplerDocument;

class CPopplerPdfDocument : public IPdfDocument {
public:
  // The body sits in the source file, where poppler's header makes g_object_unref known.
  struct SUnref {
    void operator()(PopplerDocument* document) const;
  };
  using DocumentPtr = std::unique_ptr<PopplerDocument, SUnref>;

  explicit CPopplerPdfDocument(DocumentPtr document) : m_document(std::move(document)) {}

  int GetPageCount() const override;
  bool GetPageSize(int index, double& width, double& height) const override;
  bool RenderForPrinting(int index, cairo_t* cr) const override;

private:
  DocumentPtr m_document;
};
