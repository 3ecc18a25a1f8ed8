#pragma once
// Whether an XML text declares entities in its document type. Documents of a medium declare none; a
// declared entity referenced many times makes a small file into a page of hundreds of megabytes, so
// such a document is refused before it is transformed. Only the prolog is read: parsing stops at the
// root element, and no entity is expanded or loaded.
#include <functional>
#include <string>

struct _xmlParserCtxt;

class CXmlEntityCheck {
public:
  enum class EResult {
    None,        // no entity declared (or no document type at all)
    Declares,    // the internal subset declares a general, parameter or unparsed entity
    Unreadable,  // the prolog is no well-formed XML: the parse that follows fails as well
  };
  // bytes: the text as stored; utf16le: read as UTF-16LE whatever it declares (stored documents),
  // else the encoding is detected as any XML file's is.
  static EResult OfText(const std::string& bytes, bool utf16le);
  // The same for a text handed over piece by piece: next() gives the following bytes, none at the end.
  // Asks for no more once the answer is known, so a long text need not be made whole for it.
  static EResult OfPieces(const std::function<std::string()>& next);
  // The same for a file, read no further than its root element. Unreadable when it cannot be opened.
  static EResult OfFile(const std::string& path);

  // For a parse of the whole document (the one a transform takes): the parse through ctxt stops at the
  // first entity declaration of the document type, before anything of it is expanded, and fails; its
  // other handlers stay. Costs no parse of its own. Lives as long as that parse.
  class CStopAtDeclaration {
  public:
    explicit CStopAtDeclaration(_xmlParserCtxt* ctxt);
    CStopAtDeclaration(const CStopAtDeclaration&) = delete;
    CStopAtDeclaration& operator=(const CStopAtDeclaration&) = delete;
    // Whether the parse stopped at a declaration.
    bool Stopped() const { return m_stopped; }

  private:
    bool m_stopped = false;
  };
  // The reason a refused document is told by.
  static const char kRefusal[];
};
