/*
 * Holds the colour format and sizes of an overlay, where each setter goes through one helper that
 * calls ResetFlags after a real change and does nothing when the value is already stored.
 */
#include "enginebase/CVideoOverlay.h"

CVideoOverlay::~CVideoOverlay() = default;

template <typename T>
void CVideoOverlay::StoreOverlay(T& field, T value) {
  if (field == value) return;
  field = value;
  ResetFlags();
}

void CVideoOverlay::SetOverlayColor(EColorFormat color) { StoreOverlay(mOverlayColor, color); }
void CVideoOverlay::SetOverlayWidth(USHORT width) { StoreOverlay(mOverlayWidth, width); }
void CVideoOverlay::SetOverlayHeight(USHORT height) { StoreOverlay(mOverlayHeight, height); }
void CVideoOverlay::SetOverlayImageWidth(USHORT width) { StoreOverlay(mOverlayImageWidth, width); }
void CVideoOverlay::SetOverlayImageHeight(USHORT height) { StoreOverlay(mOverlayImageHeight, height); }
