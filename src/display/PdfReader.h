#pragma once
// Reads PDF files for printing: WebKit's print output, read back to be drawn with the header and
// footer bands and onto the printer's pages. Poppler does it in a module of its own (tessid_poppler),
// loaded by the first print, so that a start never loads poppler and the libraries it pulls in. The
// reader logs nothing: a failure comes back to the caller.
#include <memory>
#include <string>

typedef struct _cairo cairo_t;

class IPdfDocument {
public:
  virtual ~IPdfDocument() = default;
  virtual int GetPageCount() const = 0;
  // The size in points of page index (from 0); false when the page cannot be read.
  virtual bool GetPageSize(int index, double& width, double& height) const = 0;
  // Draws page index onto cr at its size in points, as it is printed; false when the page cannot be read.
  virtual bool RenderForPrinting(int index, cairo_t* cr) const = 0;
};

class IPdfReader {
public:
  virtual ~IPdfReader() = default;
  // The document of the file; nullptr when it cannot be read, the reader's reason (maybe none) in error.
  virtual std::unique_ptr<IPdfDocument> Open(const std::string& path, std::string& error) const = 0;
};

// The module's file and its entry: an extern "C" function of this name returning the reader, which
// lives as long as the program.
constexpr const char kPdfReaderModule[] = "tessid_poppler.so";
constexpr const char kPdfReaderEntry[] = "TessidPdfReader";
