/*
 * Opens a PDF file through the URI poppler wants for it, and hands the reader out through a C
 * entry point.
 */
#include "poppler/PopplerPdfReader.h"

#include <glib.h>
#include <poppler.h>

#include "poppler/PopplerPdfDocument.h"

std::unique_ptr<IPdfDocument> CPopplerPdfReader::Open(const std::string& path, std::string& error) const
{
  GError* gerror = nullptr;
  // GLib refuses a relative path, which then ends in the error branch below.
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &gerror);
  CPopplerPdfDocument::DocumentPtr document(uri ? poppler_document_new_from_file(uri, nullptr, &gerror) : nullptr);
  g_free(uri);
  if (!document) {
    error = gerror && gerror->message ? gerror->message : "";
    if (gerror) g_error_free(gerror);
    return nullptr;
  }
  return std::make_unique<CPopplerPdfDocument>(std::move(document));
}

extern "C" __attribute__((visibility("default"))) IPdfReader* TessidPdfReader()
{
  // One reader serves every call, so the receiver must not delete it.
  static CPopplerPdfReader reader;
  return &reader;
}
