#include "controls/ResBitmapCache.h"

CResBitmapCache& CResBitmapCache::Instance()
{
  static CResBitmapCache cache;
  return cache;
}

const CResDib* CResBitmapCache::Get(int resourceId)
{
  auto it = m_bitmaps.find(resourceId);
  if (it != m_bitmaps.end()) return it->second.get();
  auto dib = std::make_unique<CResDib>();
  if (!dib->Load(resourceId)) return nullptr;
  return (m_bitmaps[resourceId] = std::move(dib)).get();
}

#include <wx/module.h>

// Bitmaps are let go while wx is still up, not by the static destructor after it has shut down.
class CResBitmapCacheModule : public wxModule {
public:
  bool OnInit() override { return true; }
  void OnExit() override { CResBitmapCache::Instance().Clear(); }

private:
  wxDECLARE_DYNAMIC_CLASS(CResBitmapCacheModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(CResBitmapCacheModule, wxModule);
