#include "display/XmlMessageRoute.h"

#include <libxml/globals.h>
#include <libxml/xmlerror.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "framework/Log.h"
#include "framework/TrimText.h"

namespace {

// A message longer than this is not ours to keep whole.
constexpr size_t kMaxMessageBytes = 2000;

const char* DomainName(int domain)
{
  switch (domain) {
    case XML_FROM_PARSER: return "parser";
    case XML_FROM_IO: return "I/O";
    case XML_FROM_I18N: return "encoding";
    case XML_FROM_XSLT: return "transform";
    case XML_FROM_XPATH: return "XPath";
    case XML_FROM_NAMESPACE: return "namespace";
    case XML_FROM_MEMORY: return "memory";
    default: return "library";
  }
}

void LogLibraryLine(const char* library, std::string text)
{
  TrimTrailingWhiteSpace(text);
  if (text.empty()) return;
  LogDebug(std::string(library) + ": " + QuoteForLog(text));
}

// Below debug level nothing is formatted: a damaged document may raise a message for each of its lines.
bool Shown() { return GetLogLevel() == ELogLevel::Debug; }

// The generic handlers get a message in pieces, printf style; a line is logged when it is complete.
void AddGenericText(const char* library, std::string& pending, const char* format, va_list args)
{
  char buffer[1024];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return;
  if (pending.size() < kMaxMessageBytes) pending.append(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
  for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
    LogLibraryLine(library, pending.substr(0, end));
    pending.erase(0, end + 1);
  }
  if (pending.size() >= kMaxMessageBytes) {
    LogLibraryLine(library, pending);
    pending.clear();
  }
}

void XmlGenericMessage(void*, const char* format, ...)
{
  thread_local std::string pending;
  if (!Shown()) return;
  va_list args;
  va_start(args, format);
  AddGenericText("libxml2", pending, format, args);
  va_end(args);
}

void XsltGenericMessage(void*, const char* format, ...)
{
  thread_local std::string pending;
  if (!Shown()) return;
  va_list args;
  va_start(args, format);
  AddGenericText("libxslt", pending, format, args);
  va_end(args);
}

void XmlStructuredMessage(void*, xmlErrorPtr error)
{
  if (!error || !Shown()) return;
  std::string text = std::string(DomainName(error->domain)) + " " +
                     (error->level == XML_ERR_WARNING ? "warning" : "error") + " " + std::to_string(error->code);
  std::string message = error->message ? error->message : "";
  TrimTrailingWhiteSpace(message);
  text += ": " + QuoteForLog(message);
  if (error->file)
    text += " (" + QuoteForLog(error->file) + (error->line > 0 ? " line " + std::to_string(error->line) : "") + ")";
  LogDebug("libxml2 " + text);
}

}  // namespace

void RouteXmlMessagesToLog()
{
  // This thread's handlers, and those that threads made from now on start with.
  xmlSetGenericErrorFunc(nullptr, XmlGenericMessage);
  xmlSetStructuredErrorFunc(nullptr, XmlStructuredMessage);
  xmlThrDefSetGenericErrorFunc(nullptr, XmlGenericMessage);
  xmlThrDefSetStructuredErrorFunc(nullptr, XmlStructuredMessage);
  // libxslt's handler is one for the whole program.
  xsltSetGenericErrorFunc(nullptr, XsltGenericMessage);
}
