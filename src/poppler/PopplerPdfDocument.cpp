/*
 * Answers page count, page size and print requests from one open poppler document. Each page is
 * fetched for a single call and its reference is dropped on return, so callers never hold a
 * poppler page.
 */
#include "poppler/PopplerPdfDocument.h"

#include <poppler.h>

namespace {

struct SPageUnref {
  void operator()(PopplerPage* page) const { g_object_unref(page); }
};

using PagePtr = std::unique_ptr<PopplerPage, SPageUnref>;

}  // namespace

void CPopplerPdfDocument::SUnref::operator()(PopplerDocument* document) const { g_object_unref(document); }

int CPopplerPdfDocument::GetPageCount() const { return poppler_document_get_n_pages(m_document.get()); }

bool CPopplerPdfDocument::GetPageSize(int index, double& width, double& height) const
{
  const PagePtr page(poppler_document_get_page(m_document.get(), index));
  // Poppler gives null for an index outside the document; width and height then stay untouched.
  if (!page) return false;
  poppler_page_get_size(page.get(), &width, &height);
  return true;
}

bool CPopplerPdfDocument::RenderForPrinting(int index, cairo_t* cr) const
{
  const PagePtr page(poppler_document_get_page(m_document.get(), index));
  if (!page) return false;
  poppler_page_render_for_printing(page.get(), cr);
  return true;
}
