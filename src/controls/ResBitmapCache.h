#pragma once
// The program's bitmap resources by id, each loaded on its first request and kept until the
// program ends.
#include <map>
#include <memory>

#include "controls/ResDib.h"

class CResBitmapCache {
public:
  static CResBitmapCache& Instance();
  // The bitmap of the id; null when it cannot be loaded (nothing is cached then).
  const CResDib* Get(int resourceId);
  size_t GetCount() const { return m_bitmaps.size(); }
  void Clear() { m_bitmaps.clear(); }

private:
  std::map<int, std::unique_ptr<CResDib>> m_bitmaps;
};
