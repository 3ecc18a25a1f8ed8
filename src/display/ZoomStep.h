#pragma once
// The view before one rubber-band zoom, restored by a step back.
struct CZoomStep {
  double zoom = 1.0;
  int offsetX = 0;
  int offsetY = 0;
};
