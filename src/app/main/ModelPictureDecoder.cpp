#include "app/main/ModelPictureDecoder.h"

#include <wx/app.h>

#include <condition_variable>
#include <mutex>

#include "display/PixCtrl.h"
#include "framework/Log.h"
#include "framework/ThreadPriority.h"
#include "storage/AppDatabase.h"
#include "storage/SqlDb.h"

namespace {

const char* const kModelPictureQuery =
    "select image from MODELL_BILD where (app_id = ?) and (upper(bildname) = upper(?));";

// The picture's stored bytes, none when it has no row or an empty one.
std::optional<CSqlBinary> ReadStored(CModelPictureDecoder::SConnection& connection, const std::string& database,
                                     const std::string& name)
{
  try {
    if (connection.file != database || !connection.db.IsOpen()) {
      connection.Close();
      CAppDatabase::OpenReadConnection(database, connection.db);
      connection.file = database;
    }
    std::optional<CSqlBinary> stored;
    CSqlQuery query = connection.db.ExecQuery(kModelPictureQuery, {1, name});
    if (!query.Eof()) {
      int count = 0;
      const unsigned char* bytes = query.GetBlobField(0, count);
      if (bytes && count > 0) {
        stored.emplace();
        stored->SetEncoded(bytes, count);
      }
    }
    query.Finalize();
    return stored;
  } catch (const CppSQLite3Exception&) {
    // The next picture starts on a fresh connection; the failure is the caller's to report.
    connection.Close();
    throw;
  }
}

}  // namespace

struct CModelPictureDecoder::SShared {
  Receiver receiver;  // the user-interface thread's alone
  mutable std::mutex mutex;
  std::condition_variable wake;
  unsigned newest = 0;  // the number of the newest request
  std::optional<SRequest> pending;
  unsigned pendingNumber = 0;
  unsigned running = 0;              // the number of the decoding under way, 0 for none
  std::atomic<bool> abandon{false};  // the decoding under way is no longer wanted
  std::unique_ptr<SResult> result;
  unsigned resultNumber = 0;
  bool stop = false;

  // On the user-interface thread: the result to the receiver while it is the newest.
  void Deliver()
  {
    std::unique_ptr<SResult> taken;
    {
      std::lock_guard lock(mutex);
      if (resultNumber == newest) taken = std::move(result);
      result.reset();
    }
    if (taken && receiver) receiver(std::move(*taken));
  }
};

CModelPictureDecoder::CModelPictureDecoder(Receiver receiver) : m_shared(std::make_shared<SShared>())
{
  m_shared->receiver = std::move(receiver);
}

CModelPictureDecoder::~CModelPictureDecoder()
{
  {
    std::lock_guard lock(m_shared->mutex);
    m_shared->stop = true;
    m_shared->abandon = true;
    m_shared->pending.reset();
    m_shared->result.reset();
  }
  m_shared->wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void CModelPictureDecoder::Request(SRequest request)
{
  {
    std::lock_guard lock(m_shared->mutex);
    m_shared->pending = std::move(request);
    m_shared->pendingNumber = ++m_shared->newest;
    if (m_shared->running != 0) m_shared->abandon = true;
    m_shared->result.reset();
  }
  m_shared->wake.notify_all();
  // Made on the first picture: a start without one has no thread to end.
  if (!m_thread.joinable()) m_thread = std::thread(Run, m_shared);
}

void CModelPictureDecoder::Cancel()
{
  std::lock_guard lock(m_shared->mutex);
  ++m_shared->newest;
  if (m_shared->running != 0) m_shared->abandon = true;
  m_shared->pending.reset();
  m_shared->result.reset();
}

bool CModelPictureDecoder::IsBusy() const
{
  std::lock_guard lock(m_shared->mutex);
  if (m_shared->pending || m_shared->result) return true;
  return m_shared->running != 0 && m_shared->running == m_shared->newest;
}

bool CModelPictureDecoder::IsDecoding() const
{
  std::lock_guard lock(m_shared->mutex);
  return m_shared->running != 0 && m_shared->running == m_shared->newest;
}

void CModelPictureDecoder::SConnection::Close()
{
  db.Close();
  file.clear();
}

CModelPictureDecoder::SResult CModelPictureDecoder::Decode(SRequest request, const std::atomic<bool>* stop,
                                                           SConnection* connection)
{
  SResult result;
  std::vector<unsigned char> bytes;
  SConnection once;
  if (!connection) connection = &once;
  // Without a database to read from, as after a language without one, the connection is let go.
  if (request.database.empty()) connection->Close();
  try {
    if (!request.stored && !request.database.empty() && !request.pictureName.empty())
      request.stored = ReadStored(*connection, request.database, request.pictureName);
    if (stop && stop->load()) return result;
    if (request.stored) bytes = request.stored->TakeBinary();
  } catch (const CppSQLite3Exception& e) {
    // Logged on arrival, by the receiver: a dropped result says nothing.
    result.failure = e;
  }
  if (stop && stop->load()) return result;
  if (!bytes.empty()) {
    result.source = ESource::Database;
    result.picture = CPixCtrl::PrepareForArea(bytes.data(), bytes.size(), request.area, stop);
    result.bytes = std::move(bytes);
  } else if (!request.file.empty()) {
    result.source = ESource::File;
    result.picture = CPixCtrl::PrepareFileForArea(request.file, request.area, stop);
  }
  return result;
}

void CModelPictureDecoder::Run(const std::shared_ptr<SShared>& shared)
{
  // The window's own work at start comes before the picture.
  if (std::string error; !LowerThisThreadPriority(kBackgroundNiceness, error))
    LogDebug("The model picture's decoding keeps the normal priority: " + error);
  SShared& s = *shared;
  // Kept from one picture to the next: its cache holds the pages of the pictures read last, and a
  // connection opened for every picture read a large one several times slower. It ends with the
  // thread, or goes with the next request for another database or none.
  SConnection connection;
  for (;;) {
    std::optional<SRequest> request;
    unsigned number = 0;
    {
      std::unique_lock lock(s.mutex);
      s.wake.wait(lock, [&s] { return s.stop || s.pending; });
      if (s.stop) return;
      request = std::move(s.pending);
      s.pending.reset();
      number = s.running = s.pendingNumber;
      s.abandon = false;
    }
    // Held by pointer from here: the pictures' images change hands without being copied, so that
    // no reference to them stays on this thread.
    auto result = std::make_unique<SResult>(Decode(std::move(*request), &s.abandon, &connection));
    request.reset();
    bool post = false;
    {
      std::lock_guard lock(s.mutex);
      s.running = 0;
      if (number == s.newest && !s.stop) {
        s.result = std::move(result);
        s.resultNumber = number;
        post = true;
      }
    }
    result.reset();
    if (!post) continue;
    if (!wxTheApp) {
      LogError("showing the model picture failed: no application to hand it to");
      continue;
    }
    wxTheApp->CallAfter([weak = std::weak_ptr<SShared>(shared)] {
      if (auto alive = weak.lock()) alive->Deliver();
    });
  }
}
