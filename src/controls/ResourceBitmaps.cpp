/*
 * Finds embedded files by path in a compiled-in table and decodes them into bitmaps and icons. The
 * loaders by number build the path and go through LoadNamed, which takes the bytes from
 * GetResourceBytes.
 */
#include "controls/ResourceBitmaps.h"

#include <string>

#include "controls/Picture.h"
#include "controls/ProgramIcons.h"

namespace {

struct SEmbeddedResource {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

#include "controls/ResourceData.inc"

wxBitmap LoadNamed(const std::string& name)
{
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  if (!GetResourceBytes(name, data, size)) return wxBitmap();
  CPicture picture;
  if (!picture.OpenMemory(data, size)) return wxBitmap();
  return picture.MakeBitmap();
}

}  // namespace

bool GetResourceBytes(std::string_view name, const unsigned char*& data, std::size_t& size)
{
  // The entry with a null name ends the table. Without a match data and size keep the caller's
  // values.
  for (const SEmbeddedResource* r = kResources; r->name; ++r) {
    if (name == r->name) {
      data = r->data;
      size = r->size;
      return true;
    }
  }
  return false;
}

wxIcon LoadEmbeddedIcon(int id)
{
  wxIcon icon;
  const wxBitmap bitmap = LoadNamed("icons/" + std::to_string(id) + ".png");
  if (bitmap.IsOk()) icon.CopyFromBitmap(bitmap);
  return icon;
}

wxIcon LoadResourceIcon(int id)
{
  const wxIcon icon = LoadEmbeddedIcon(id);
  // The drawn icon also steps in for an embedded file that can't be decoded.
  return icon.IsOk() ? icon : CProgramIcons::Get(id);
}

wxIconBundle LoadResourceIconBundle(int id)
{
  wxIconBundle bundle;
  const wxIcon icon = LoadResourceIcon(id);
  // An invalid icon is left out, so the bundle stays empty.
  if (icon.IsOk()) bundle.AddIcon(icon);
  return bundle;
}

wxBitmap LoadResourceBitmap(int id) { return LoadNamed("bitmaps/" + std::to_string(id) + ".png"); }
