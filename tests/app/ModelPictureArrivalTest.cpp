// The main window's model picture is decoded on a thread of its own: it arrives after the window is
// up, only the newest selection's picture is shown, a damaged one is logged once and leaves the
// control empty, and a window closed while a picture decodes ends cleanly.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "AppWindowFixture.h"
#include "app/main/MainController.h"
#include "app/main/ModelPictureDecoder.h"
#include "display/ImagingLibrary.h"
#include "display/PixCtrl.h"
#include "framework/Log.h"
#include "medium/BinaryCodec.h"
#include "medium/MediumDb.h"
#include "medium/pictures/Pictures.h"
#include "storage/SqlBinary.h"
#include "support/FifoReader.h"

namespace {

using apptest::CProgramRun;

constexpr int kLargeWidth = 4000, kLargeHeight = 3000;

// A demo medium of its own whose K101 picture in every language database holds these stored bytes;
// the statement, when given, runs on each database afterwards.
void BuildMediumWithStoredPicture(const CTempDir& dir, const std::string& stored, const char* afterwards = nullptr)
{
  medium::BuildDemoMedium(dir.Path().string(), medium::SMediumOptions{});
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "Datas" / "Tessid")) {
    if (entry.path().extension() != ".db3") continue;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(entry.path().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "UPDATE MODELL_BILD SET image = ? WHERE bildname = 'K101.jpg'", -1, &stmt, nullptr),
        SQLITE_OK);
    sqlite3_bind_blob(stmt, 1, stored.data(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    if (afterwards) {
      EXPECT_EQ(sqlite3_exec(db, afterwards, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
  }
}

// Large enough for its decoding to be under way while the test acts.
const std::string& LargePicture()
{
  static const std::string bytes =
      medium::MakePicture("motorcycle", kLargeWidth, kLargeHeight, medium::EPictureFormat::Jpeg, "K 1000 R");
  return bytes;
}

void Select(CMainDlg& main, const std::string& typeKey)
{
  CKeyedListBox* list = main.GetModelListBox();
  for (int line = 0; line < list->GetCount(); ++line) {
    auto* model = dynamic_cast<CModelInfo*>(list->GetItemAt(line));
    if (model && model->GetTypSchl() == typeKey) list->SetCurSel(line);
  }
  main.OnModelSelectionChanged();
}

// Selects the model and runs the queued read, which hands the picture to the decoder.
void SelectAndRead(CMainDlg& main, const std::string& typeKey)
{
  Select(main, typeKey);
  wxTheApp->ProcessPendingEvents();
}

CSqlBinary Stored(const std::string& bytes)
{
  const std::string encoded = medium::EncodeBinary(bytes);
  CSqlBinary stored;
  stored.SetEncoded(reinterpret_cast<const unsigned char*>(encoded.data()), static_cast<int>(encoded.size()));
  return stored;
}

// "database 120 x 80", "file 0 x 0" (not opened), "none 0 x 0".
std::string Describe(const CModelPictureDecoder::SResult& result)
{
  using ESource = CModelPictureDecoder::ESource;
  int w = 0, h = 0;
  result.picture.GetSize(w, h);
  const char* source = result.source == ESource::Database ? "database"
                       : result.source == ESource::File   ? "file"
                                                          : "none";
  return std::string(source) + " " + std::to_string(w) + " x " + std::to_string(h);
}

wxSize PictureSize(CMainDlg& main)
{
  const CPixView& view = main.GetPictureCtrl()->GetView();
  return wxSize(view.GetWidth(), view.GetHeight());
}

}  // namespace

// Every result the decoder hands over is recorded: only the newest request's ever arrives.
TEST(ModelPictureDecoder, HandsOverTheNewestRequestsResultOnly)
{
  CTempDir dir;
  // Picture files are read from the medium only: the folder is the working folder.
  const CInFolder inMedium(dir.Path());
  const std::string small = medium::MakePicture("part", 120, 80, medium::EPictureFormat::Jpeg);
  // Decoded long enough after the first one for a result of that one to be handed over meanwhile.
  std::ofstream(dir / "second.jpg", std::ios::binary)
      << medium::MakePicture("part", 3000, 2000, medium::EPictureFormat::Jpeg);
  const wxSize area(400, 300);
  std::vector<std::string> received;
  {
    CModelPictureDecoder decoder([&](CModelPictureDecoder::SResult&& result) { received.push_back(Describe(result)); });
    // Waits, without running events, until the thread is at the newest request.
    auto decoding = [&decoder] {
      for (int i = 0; i < 1000000 && !decoder.IsDecoding(); ++i) std::this_thread::yield();
      return decoder.IsDecoding();
    };
    // A large picture, then a file while the first decodes: the file alone.
    decoder.Request({Stored(LargePicture()), "", area, "", ""});
    ASSERT_TRUE(decoding());
    decoder.Request({std::nullopt, dir / "second.jpg", area, "", ""});
    ASSERT_TRUE(windowtest::RunUntil([&] { return !decoder.IsBusy(); }, 30000));
    EXPECT_EQ(received, std::vector<std::string>{"file 3000 x 2000"});
    // Cancelled while it decodes: nothing; the next request arrives.
    received.clear();
    decoder.Request({Stored(LargePicture()), "", area, "", ""});
    ASSERT_TRUE(decoding());
    decoder.Cancel();
    EXPECT_FALSE(decoder.IsBusy());
    decoder.Request({Stored(small), dir / "small.jpg", area, "", ""});
    ASSERT_TRUE(windowtest::RunUntil([&] { return !decoder.IsBusy(); }, 30000));
    EXPECT_EQ(received, std::vector<std::string>{"database 120 x 80"});
    // Gone while it decodes: its thread ends with it and nothing arrives afterwards.
    received.clear();
    decoder.Request({Stored(LargePicture()), "", area, "", ""});
    ASSERT_TRUE(decoding());
  }
  windowtest::RunFor(200);  // nothing arrives from the ended thread within this time
  EXPECT_TRUE(received.empty());
}

// A FIFO in place of the picture file: the read answers at once with its failure, and a decoder that
// is ending while it reads one does not keep the program from ending.
TEST(ModelPictureDecoder, AFifoAsThePictureFileNeitherWaitsNorHoldsTheExit)
{
  CTempDir dir;
  // Picture files are read from the medium only: the folder is the working folder.
  const CInFolder inMedium(dir.Path());
  const std::string fifo = dir / "K101.jpg";
  ASSERT_TRUE(MakeFifo(fifo));
  const wxSize area(400, 300);
  std::string decoded;
  ASSERT_TRUE(EndsWithoutAWriter(fifo, [&] {
    decoded = Describe(CModelPictureDecoder::Decode({std::nullopt, fifo, area, "", ""}));
  })) << "the read waited for a writer";
  EXPECT_EQ(decoded, "file 0 x 0");

  std::vector<std::string> received;
  EXPECT_TRUE(EndsWithoutAWriter(fifo, [&] {
    CModelPictureDecoder decoder([&](CModelPictureDecoder::SResult&& result) { received.push_back(Describe(result)); });
    decoder.Request({std::nullopt, fifo, area, "", ""});
    // Ends while the thread is at the request, as far as it is still at it.
    for (int i = 0; i < 100000 && !decoder.IsDecoding(); ++i) std::this_thread::yield();
  })) << "the decoder's end waited for the read";
  windowtest::RunFor(100);  // nothing arrives from the ended thread within this time
  EXPECT_TRUE(received.empty());
}

// The thread's connection is kept from one picture to the next: a request for another database
// reads that one, and after a read that failed the next one reads afresh.
TEST(ModelPictureDecoder, ReadsEachRequestsDatabaseOnTheKeptConnection)
{
  CTempDir dir;
  auto database = [&](const std::string& name, int width, bool withPictures) {
    const std::string path = dir / name;
    medium::CMediumDb db(path);
    db.AddApp("Titel", "2024-05", "1.0");
    if (withPictures)
      db.AddModelPicture("P.jpg", medium::MakePicture("part", width, 80, medium::EPictureFormat::Jpeg));
    else
      db.Exec("DROP TABLE MODELL_BILD");
    db.Close();
    return path;
  };
  const std::string first = database("first.db3", 120, true), second = database("second.db3", 60, true);
  const std::string damaged = database("damaged.db3", 0, false);
  const wxSize area(400, 300);
  CModelPictureDecoder::SConnection connection;
  auto decode = [&](const std::string& file, const std::string& name) {
    CModelPictureDecoder::SResult result =
        CModelPictureDecoder::Decode({std::nullopt, "", area, file, name}, nullptr, &connection);
    return Describe(result) + (result.failure ? " failed" : "");
  };
  EXPECT_EQ(decode(first, "p.JPG"), "database 120 x 80");
  EXPECT_EQ(connection.file, first);
  EXPECT_EQ(decode(second, "P.jpg"), "database 60 x 80");
  EXPECT_EQ(connection.file, second);
  EXPECT_EQ(decode(second, "Q.jpg"), "none 0 x 0");
  EXPECT_EQ(decode(damaged, "P.jpg"), "none 0 x 0 failed");
  EXPECT_FALSE(connection.db.IsOpen());
  EXPECT_EQ(decode(first, "P.jpg"), "database 120 x 80");
  // Bytes at hand and no database: the connection goes.
  CModelPictureDecoder::Decode(
      {Stored(medium::MakePicture("part", 30, 20, medium::EPictureFormat::Jpeg)), "", area, "", ""}, nullptr,
      &connection);
  EXPECT_FALSE(connection.db.IsOpen());
  EXPECT_TRUE(connection.file.empty());
}

TEST(ModelPictureArrival, ShowsTheNewestSelectionsPictureOnly)
{
  CTempDir dir;
  BuildMediumWithStoredPicture(dir, medium::EncodeBinary(LargePicture()));
  // The run works in the medium's folder, outside the build folder the screenshots belong to.
  const apptest::CEnv artefacts("TESSID_ARTEFACTS", std::filesystem::absolute(windowtest::ArtefactFolder()).string());
  CProgramRun run(dir.Path().string(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    CMainController* controller = main.GetController();
    CPixCtrl* picture = main.GetPictureCtrl();
    // The start's model: its picture arrives by itself, with the bytes kept for later use.
    ASSERT_TRUE(windowtest::RunUntil([&] { return picture->HasPicture(); }, 30000));
    EXPECT_FALSE(controller->IsModelPictureLoading());
    EXPECT_EQ(controller->GetModelPictureSource(), "K101.jpg");
    EXPECT_EQ(controller->GetModelPicture().size(), LargePicture().size());
    EXPECT_EQ(PictureSize(main), wxSize(kLargeWidth, kLargeHeight));
    windowtest::TakeScreenshot("main-picture-arrived");

    // K101's picture is on its way when the selection moves on: to no picture, then to K201's file.
    CLogCapture log;
    bool firstShown = false;
    auto watch = [&] {
      firstShown = firstShown || controller->GetModelPictureSource() == "K101.jpg" ||
                   PictureSize(main) == wxSize(kLargeWidth, kLargeHeight);
    };
    SelectAndRead(main, "K102");
    SelectAndRead(main, "K101");
    ASSERT_TRUE(controller->IsModelPictureLoading());
    SelectAndRead(main, "K401");
    watch();
    EXPECT_FALSE(controller->IsModelPictureLoading());
    EXPECT_FALSE(picture->HasPicture());
    SelectAndRead(main, "K201");
    EXPECT_TRUE(windowtest::RunUntil(
        [&] {
          watch();
          return picture->HasPicture() && !controller->IsModelPictureLoading();
        },
        30000));
    watch();
    EXPECT_FALSE(firstShown) << "a picture asked for on the way stood beside a later model";
    // Nor was one cut short on its way shown as a damaged picture.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("picture"), std::string::npos) << line;
    EXPECT_NE(controller->GetModelPictureSource().find("Mod_Bild/k201.jpg"), std::string::npos);
    EXPECT_TRUE(controller->GetModelPicture().empty());
    EXPECT_EQ(PictureSize(main), wxSize(480, 320));
  }));
}

// Stored bytes that do not read, do not decode, or decode to no picture: one line in the log each
// time it is caught, as before, and the control stays empty. Without stored bytes the file beside
// would be tried: the demo medium has none for K101, which is logged as well.
TEST(ModelPictureArrival, ADamagedPictureIsLoggedOnceAndLeavesTheControlEmpty)
{
  struct SCase {
    const char* name;
    std::string stored;
    std::vector<std::string> logged;  // parts of the log lines, in order
    const char* source;
    const char* damage = nullptr;  // run on the databases after the bytes are stored
  };
  const SCase cases[] = {
      {"not a picture",
       medium::EncodeBinary("<html>no picture</html>"),
       {"opening a picture of 23 bytes failed: Unknown or damaged picture format"},
       "K101.jpg"},
      {"broken escape",
       std::string("\x05\x01\x09\x30", 4),
       {"reading the model picture K101.jpg failed", "Picture file not found"},
       "Mod_Bild/K101.jpg"},
      {"no picture table",
       medium::EncodeBinary(medium::MakePicture("part", 120, 80, medium::EPictureFormat::Jpeg)),
       {"(MODELL_BILD): VDB_ERROR[1]: no such table: MODELL_BILD", "Picture file not found"},
       "Mod_Bild/K101.jpg",
       "DROP TABLE MODELL_BILD"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTempDir dir;
    BuildMediumWithStoredPicture(dir, c.stored, c.damage);
    CProgramRun run(dir.Path().string(), {});
    EXPECT_TRUE(run.Run([&](CMainDlg& main) {
      CMainController* controller = main.GetController();
      ASSERT_TRUE(windowtest::RunUntil([&] { return !controller->IsModelPictureLoading(); }, 30000));
      CLogCapture log;
      SelectAndRead(main, "K201");
      SelectAndRead(main, "K101");
      ASSERT_TRUE(windowtest::RunUntil([&] { return !controller->IsModelPictureLoading(); }, 30000));
      windowtest::RunFor(100);  // no late picture arrives within this time
      EXPECT_FALSE(main.GetPictureCtrl()->HasPicture());
      EXPECT_NE(controller->GetModelPictureSource().find(c.source), std::string::npos)
          << controller->GetModelPictureSource();
      std::vector<std::string> lines;
      for (const std::string& line : log.Lines())
        if (line.find("picture") != std::string::npos) lines.push_back(line);
      ASSERT_EQ(lines.size(), c.logged.size());
      for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(c.logged[i]), std::string::npos) << lines[i];
    }));
  }
}

// The window closes, and the program ends, while the picture decodes: the decoding's result goes
// nowhere, nothing of it stays open, and nothing leaks (the sanitizer build checks).
TEST(ModelPictureArrival, WindowClosedWhileThePictureDecodesEndsCleanly)
{
  CTempDir dir;
  BuildMediumWithStoredPicture(dir, medium::EncodeBinary(LargePicture()));
  const std::size_t openBefore = CImagingLibrary::GetOpenCount();
  CLogCapture log;
  CProgramRun run(dir.Path().string(), {});
  EXPECT_TRUE(run.Run([&](CMainDlg& main) {
    ASSERT_TRUE(windowtest::RunUntil([&] { return main.GetPictureCtrl()->HasPicture(); }, 30000));
    SelectAndRead(main, "K201");
    SelectAndRead(main, "K101");
    ASSERT_TRUE(main.GetController()->IsModelPictureLoading());
  }));
  EXPECT_EQ(CImagingLibrary::GetOpenCount(), openBefore);
  for (const std::string& line : log.Lines())
    EXPECT_TRUE(line.find("picture") == std::string::npos || line.find("failed") == std::string::npos) << line;
}
