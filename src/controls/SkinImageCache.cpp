#include "controls/SkinImageCache.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "controls/Picture.h"

#include <algorithm>

namespace {

// The repeated picture is at least this large, so that a 1 x 1 pattern does not cost one blit per
// pixel, and at most this large along a side, so that a huge window does not hold a huge copy.
constexpr int kMinTileSide = 64;
constexpr int kMaxTileSide = 2048;

// Copies of a picture step long that cover length from any start within one copy.
int TilesFor(int length, int step)
{
  const int wanted = std::max((length + step - 1) / step + 1, (kMinTileSide + step - 1) / step);
  return std::clamp(wanted, 1, std::max(1, kMaxTileSide / step));
}

// The last multiple of step from origin at or before start: the same pattern, counted from nearer.
int AlignedOrigin(int start, int origin, int step)
{
  int k = (start - origin) / step;
  if (origin + k * step > start) --k;
  return origin + k * step;
}

void Blit(wxDC& dc, const wxBitmap& bitmap, const SSkinSlice& s, CServerPictureCopy& serverCopy)
{
  if (s.source.width <= 0 || s.source.height <= 0 || s.target.width <= 0 || s.target.height <= 0) return;
  if (serverCopy.Blit(dc, bitmap, s.source, s.target)) return;
  wxMemoryDC mem;
  mem.SelectObjectAsSource(bitmap);
  if (s.source.GetSize() == s.target.GetSize())
    dc.Blit(s.target.x, s.target.y, s.target.width, s.target.height, &mem, s.source.x, s.source.y);
  else
    dc.StretchBlit(s.target.x, s.target.y, s.target.width, s.target.height, &mem, s.source.x, s.source.y,
                   s.source.width, s.source.height);
  mem.SelectObject(wxNullBitmap);
}

}  // namespace

const SSkinEntry* CSkinImageCache::GetOrLoad(const std::string& path, const wxRect& requested)
{
  const bool natural = requested.width <= 0 || requested.height <= 0;
  auto it = m_entries.find(path);
  if (it != m_entries.end()) {
    SSkinEntry& e = it->second;
    if (!e.bitmap.IsOk()) return nullptr;  // known to be missing or damaged
    if (natural) return &e;
    if (e.natural.y > 0) {
      const long long w = static_cast<long long>(requested.height) * e.natural.x / e.natural.y;
      if (e.bitmapRect.width == w && e.bitmapRect.height == requested.height) return &e;
    }
    m_entries.erase(it);
  }
  SSkinEntry entry;
  entry.path = path;
  entry.requested = natural ? wxRect() : requested;
  CPicture picture;
  if (picture.OpenFile(path)) {
    entry.natural = wxSize(picture.GetWidth(), picture.GetHeight());
    int w = picture.GetWidth(), h = picture.GetHeight();
    bool ok = w > 0 && h > 0;
    if (ok && !natural) {
      const long long scaled = static_cast<long long>(requested.height) * w / h;
      h = requested.height;
      ok = scaled > 0 && scaled * h <= CPicture::kMaxPixels && picture.Resample(static_cast<int>(scaled), h);
      w = static_cast<int>(scaled);
    }
    if (ok) {
      entry.bitmap = picture.MakeBitmap();
      entry.bitmapRect = wxRect(0, 0, w, h);
    }
  }
  SSkinEntry& stored = m_entries[path] = entry;
  return stored.bitmap.IsOk() ? &stored : nullptr;
}

std::vector<SSkinSlice> CSkinImageCache::TileSlices(const wxRect& area, const wxSize& picture, const wxPoint& origin)
{
  std::vector<SSkinSlice> slices;
  if (picture.x <= 0 || picture.y <= 0 || area.width <= 0 || area.height <= 0) return slices;
  // First tile row and column that reach into the area.
  auto first = [](int start, int org, int step) {
    int k = (start - org) / step;
    if (org + k * step > start) --k;
    return org + k * step;
  };
  const int right = area.x + area.width, bottom = area.y + area.height;
  for (int y = first(area.y, origin.y, picture.y); y < bottom; y += picture.y) {
    for (int x = first(area.x, origin.x, picture.x); x < right; x += picture.x) {
      wxRect target(x, y, picture.x, picture.y);
      target.Intersect(area);
      if (target.IsEmpty()) continue;
      slices.push_back({wxRect(target.x - x, target.y - y, target.width, target.height), target});
    }
  }
  return slices;
}

std::vector<SSkinSlice> CSkinImageCache::FaceSlices(const wxSize& picture, const wxRect& button)
{
  std::vector<SSkinSlice> slices;
  const int w = picture.x, h = picture.y;
  if (w <= 0 || h <= 0 || button.width <= 0 || button.height <= 0) return slices;
  if (w <= 2 * h) {
    slices.push_back({wxRect(0, 0, w, h), button});
    return slices;
  }
  const int left = button.x, right = button.x + button.width;
  slices.push_back({wxRect(0, 0, h, h), wxRect(left, button.y, h, h)});
  slices.push_back({wxRect(w - h, 0, h, h), wxRect(right - h, button.y, h, h)});
  const int strip = w - 2 * h;
  for (int x = left + h; x < right - h; x += strip) {
    const int width = std::min(strip, right - h - x);
    slices.push_back({wxRect(h, 0, width, h), wxRect(x, button.y, width, h)});
  }
  return slices;
}

bool CSkinImageCache::DrawFitted(const std::string& path, wxDC* dc, const wxRect& rect)
{
  if (!dc || rect.height <= 0 || rect.width <= 0) return false;
  const SSkinEntry* e = GetOrLoad(path, rect);
  if (!e) return false;
  const auto slices = FaceSlices(e->bitmapRect.GetSize(), rect);
  if (slices.size() == 1) {
    // A picture too narrow for slicing: the whole picture stretched over the button.
    Blit(*dc, e->bitmap, slices.front(), *e->serverCopy);
    return true;
  }
  for (const SSkinSlice& s : slices) Blit(*dc, e->bitmap, s, *e->serverCopy);
  return true;
}

bool CSkinImageCache::Draw(const std::string& path, wxDC* dc, const wxRect& rect, bool tile)
{
  if (!tile) {
    if (!dc) return false;
    const SSkinEntry* e = GetOrLoad(path, wxRect());
    if (!e) return false;
    Blit(*dc, e->bitmap, {e->bitmapRect, wxRect(rect.GetPosition(), e->bitmapRect.GetSize())}, *e->serverCopy);
    return true;
  }
  return DrawTiled(path, dc, rect, rect.GetPosition());
}

bool CSkinImageCache::DrawTiled(const std::string& path, wxDC* dc, const wxRect& rect, const wxPoint& origin)
{
  if (!dc) return false;
  const SSkinEntry* found = GetOrLoad(path, wxRect());
  if (!found) return false;
  SSkinEntry& e = m_entries[path];
  // On an X window the server repeats its own copy of the picture: no repeated picture is made.
  if (e.serverCopy->Tile(*dc, e.bitmap, rect, origin)) return true;
  const wxSize one = e.bitmapRect.GetSize();
  const wxSize count(std::max(e.tileCount.x, TilesFor(rect.width, one.x)),
                     std::max(e.tileCount.y, TilesFor(rect.height, one.y)));
  // A picture too large to repeat is drawn as it is.
  const bool repeated = count != wxSize(1, 1);
  if (repeated && count != e.tileCount) {
    const wxImage picture = e.bitmap.ConvertToImage();
    wxImage big(one.x * count.x, one.y * count.y, false);
    if (picture.HasAlpha()) big.InitAlpha();
    for (int j = 0; j < count.y; ++j)
      for (int i = 0; i < count.x; ++i) big.Paste(picture, i * one.x, j * one.y);
    e.tileBitmap = wxBitmap(big);
  }
  e.tileCount = count;
  const wxBitmap& source = repeated ? e.tileBitmap : e.bitmap;
  const wxSize tileSize(one.x * e.tileCount.x, one.y * e.tileCount.y);
  // Counted from the copy of the origin just before the area, one repeated picture covers it.
  const wxPoint start(AlignedOrigin(rect.x, origin.x, one.x), AlignedOrigin(rect.y, origin.y, one.y));
  for (const SSkinSlice& s : TileSlices(rect, tileSize, start)) Blit(*dc, source, s, *e.serverCopy);
  return true;
}
