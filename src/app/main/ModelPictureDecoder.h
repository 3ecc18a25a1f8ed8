#pragma once
// Reads and decodes the main window's model picture on a thread of its own, so that the window does
// not wait for it: the database's stored bytes (CSqlBinary, read on a connection of the thread's own),
// else the picture file, decoded and scaled for the area the picture control shows it in. Only the
// newest request counts: an older one still under way stops at its next step (the read, the stored
// bytes, the pixels, the scaling) and its result is dropped; the program's end waits for that step at
// most.
// Results come back on the user-interface thread through the application's event queue; the thread
// never touches a window.
#include <wx/gdicmn.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "display/ImagingLibrary.h"
#include "storage/CppSQLite3Exception.h"
#include "storage/SqlBinary.h"
#include "storage/SqlDb.h"

class CModelPictureDecoder {
public:
  struct SRequest {
    std::optional<CSqlBinary> stored;  // the database's bytes at hand, still encoded
    std::string file;                  // tried when the database gives no bytes ("": none)
    wxSize area;                       // the picture control's picture area
    // Without bytes at hand: the language database's file and the picture's name in MODELL_BILD,
    // read by the thread ("": none).
    std::string database;
    std::string pictureName;
  };
  enum class ESource { None, Database, File };
  struct SResult {
    ESource source = ESource::None;              // where the picture was taken from
    std::vector<unsigned char> bytes;            // the decoded bytes of the database
    std::optional<CppSQLite3Exception> failure;  // the stored bytes did not read or decode
    CImagingLibrary::CDecoded picture;
  };
  // Runs on the user-interface thread with the result of the newest request.
  using Receiver = std::function<void(SResult&&)>;

  explicit CModelPictureDecoder(Receiver receiver);
  // Waits for a decoding under way: one picture's, at most.
  ~CModelPictureDecoder();
  CModelPictureDecoder(const CModelPictureDecoder&) = delete;
  CModelPictureDecoder& operator=(const CModelPictureDecoder&) = delete;

  // Replaces a request not yet started; a decoding under way stops at its next step and is dropped.
  void Request(SRequest request);
  // Drops the request not yet started and stops the one under way at its next step.
  void Cancel();
  // From a request until its result is handed over or dropped.
  bool IsBusy() const;
  // While the thread decodes the newest request.
  bool IsDecoding() const;

  // A connection to a language database of the calling thread's own.
  struct SConnection {
    CSqlDb db;
    std::string file;  // the file db is open on ("": none)
    void Close();
  };

  // The read and the decoding, on the calling thread; they end at the next step once the stop is set.
  // The stored bytes are read on the connection given (opened on the request's database when it is
  // open on another file or none), else on one opened for the read alone. A request without a
  // database, or a read that fails, closes the connection.
  static SResult Decode(SRequest request, const std::atomic<bool>* stop = nullptr, SConnection* connection = nullptr);

private:
  struct SShared;
  // The thread's loop; it holds the shared state, never the decoder.
  static void Run(const std::shared_ptr<SShared>& shared);

  std::shared_ptr<SShared> m_shared;
  std::thread m_thread;
};
