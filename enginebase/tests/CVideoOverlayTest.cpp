/*
 * Checks which setters of CVideoOverlay discard built state. The format and size setters must call
 * ResetFlags when the value really changes, while the transparent colour and the picture pointer
 * are only stored. A subclass that counts the calls makes a reset visible as a number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "enginebase/CVideoOverlay.h"

namespace {

class CCountingOverlay : public CVideoOverlay {
 public:
  int resets = 0;
  // The base version is not called, so a reset is counted and has no other effect here.
  void ResetFlags() override { ++resets; }
};

TEST(CVideoOverlay, FormatAndSizeChangesResetTheBuiltState) {
  // Colours pass through the table as plain numbers, so one setter and getter signature fits every
  // row.
  const struct {
    const char* name;
    std::function<void(CVideoOverlay&, USHORT)> set;
    std::function<USHORT(const CVideoOverlay&)> get;
  } cases[] = {
      {"colour", [](CVideoOverlay& o, USHORT v) { o.SetOverlayColor(static_cast<EColorFormat>(v)); },
       [](const CVideoOverlay& o) { return static_cast<USHORT>(o.GetOverlayColor()); }},
      {"width", [](CVideoOverlay& o, USHORT v) { o.SetOverlayWidth(v); },
       [](const CVideoOverlay& o) { return o.GetOverlayWidth(); }},
      {"height", [](CVideoOverlay& o, USHORT v) { o.SetOverlayHeight(v); },
       [](const CVideoOverlay& o) { return o.GetOverlayHeight(); }},
      {"image width", [](CVideoOverlay& o, USHORT v) { o.SetOverlayImageWidth(v); },
       [](const CVideoOverlay& o) { return o.GetOverlayImageWidth(); }},
      {"image height", [](CVideoOverlay& o, USHORT v) { o.SetOverlayImageHeight(v); },
       [](const CVideoOverlay& o) { return o.GetOverlayImageHeight(); }},
  };
  for (const auto& c : cases) {
    CCountingOverlay overlay;
    // A new overlay already holds 0 in each tested field, so setting 0 is no change and must not
    // reset.
    c.set(overlay, 0);
    EXPECT_EQ(overlay.resets, 0) << c.name;
    c.set(overlay, 103);
    // The repeated 103 equals the stored value, so the count stays at 1.
    c.set(overlay, 103);
    EXPECT_EQ(overlay.resets, 1) << c.name;
    EXPECT_EQ(c.get(overlay), 103) << c.name;
  }
}

TEST(CVideoOverlay, TransparentColourAndDataOnlyStore) {
  CCountingOverlay overlay;
  unsigned char picture[4] = {};
  overlay.SetTransperantR(255);
  overlay.SetTransperantG(1);
  overlay.SetTransperantB(128);
  overlay.SetOverlayData(picture);
  EXPECT_EQ(overlay.resets, 0);
  EXPECT_EQ(overlay.GetTransperantR(), 255);
  EXPECT_EQ(overlay.GetTransperantG(), 1);
  EXPECT_EQ(overlay.GetTransperantB(), 128);
  // The getter returns the caller's own address: the pixels are not copied, so the buffer has to
  // outlive its use.
  EXPECT_EQ(overlay.GetOverlayData(), picture);
}

}  // namespace
