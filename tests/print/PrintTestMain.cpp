// Main of the printing tests: wx's base and modules are started (fonts, pictures, the paper
// database, the cairo renderer) without a display; pages are drawn on cairo surfaces.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "controls/WxLogTarget.h"
#include "display/XmlMessageRoute.h"

// GLib, fontconfig, pango and cairo keep caches for the life of the process; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
  return "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgio-2.0.so\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n"
         "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libcairo.so\n"
         "leak:libgdk_pixbuf-2.0.so\n";
}

int main(int argc, char** argv)
{
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  wxInitializer wx;
  if (!wx.IsOk()) {
    std::fprintf(stderr, "print tests: wx could not start\n");
    return 1;
  }
  CWxLogTarget::Install();
  RouteXmlMessagesToLog();
  return RUN_ALL_TESTS();
}
