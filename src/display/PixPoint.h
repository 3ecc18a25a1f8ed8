#pragma once
// One point of a hot-spot map, in picture pixels and in window pixels for the map's transform.
struct CPixPoint {
  int pictureX = 0;
  int pictureY = 0;
  int windowX = 0;
  int windowY = 0;
};
