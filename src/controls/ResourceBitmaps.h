#pragma once
// The program's own icons and small bitmaps: PNG files below resources/ compiled into the binary
// (resources/icons/<id>.png, resources/bitmaps/<id>.png; scripts/embed-resources regenerates them).
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>

#include <cstddef>
#include <string_view>

// The bytes of an embedded file by its path below resources/; false when there is none.
bool GetResourceBytes(std::string_view name, const unsigned char*& data, std::size_t& size);

// The icon or bitmap of a resource id; invalid when there is none. An icon without an embedded
// file is the program's drawing of that number (CProgramIcons).
wxIcon LoadResourceIcon(int id);
// Only the embedded icon file of the id.
wxIcon LoadEmbeddedIcon(int id);
wxIconBundle LoadResourceIconBundle(int id);
wxBitmap LoadResourceBitmap(int id);

// The program's icon.
constexpr int kProgramIconId = 128;
