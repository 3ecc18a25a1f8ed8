// Feeds arbitrary bytes to the reader of the picture sections of a shown document (8-bit XML, or
// UTF-16 after FF FE), as the picture print reads the file the builder wrote, and to the reading of an
// "image::" link that opens a picture page. Every section read is kept with what it holds.
#include "display/ImagePage.h"
#include "framework/Log.h"
#include "model/DocEntry.h"
#include "print/PictureSectionList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CLogCapture quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CPictureSectionList list;
  if (list.LoadBytes(bytes, "/medium/Temp.xml", "/medium/Temp.xml#A1")) {
    for (int i = 0; i < list.GetCount(); ++i)
      if (!list.GetEntryAt(i)) std::abort();
  } else if (list.GetCount() != 0) {
    std::abort();
  }

  const CImagePage::SLink link = CImagePage::ParseLink(bytes);
  const std::string text = CImagePage::MakeText(link, CImagePage::ScrollValue(link, 1280, 1024));
  if (text.empty()) std::abort();
  return 0;
}
