#include "enginebase/CCameraVelocity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct SEdges {
  USHORT x1, x2, y1, y2;
};

std::string Text(const CArea& a) {
  return "(" + std::to_string(a.GetLeft()) + ", " + std::to_string(a.GetTop()) + ", " + std::to_string(a.GetWidth()) +
         ", " + std::to_string(a.GetHeight()) + ")";
}

CCameraVelocity FullFrame(USHORT width, USHORT height) {
  CCameraVelocity camera;
  camera.SetOriginalWidth(width);
  camera.SetOriginalHeight(height);
  return camera;
}

SEdges Zoom(CCameraVelocity& camera, SEdges target) {
  camera.ZoomTo(target.x1, target.x2, target.y1, target.y2);
  return target;
}

TEST(CCameraVelocity, AnOriginalSizeSetsTheCameraSizeOnlyWhenItChanges) {
  CCameraVelocity camera = FullFrame(640, 480);
  EXPECT_EQ(Text(camera), "(0, 0, 640, 480)");
  camera.Set(3, 3, 626, 469);
  camera.SetOriginalWidth(640);
  camera.SetOriginalHeight(480);
  EXPECT_EQ(Text(camera), "(3, 3, 626, 469)") << "the same frame keeps the camera where it is";
  camera.SetOriginalWidth(320);
  camera.SetOriginalHeight(240);
  EXPECT_EQ(Text(camera), "(3, 3, 320, 240)") << "a new frame size: whole size, left and top kept";
}

TEST(CCameraVelocity, ZoomsSmoothlyTowardTheTarget) {
  const SEdges target{100, 299, 100, 249};
  CCameraVelocity camera = FullFrame(640, 480);
  const SEdges first = Zoom(camera, target);
  EXPECT_EQ(Text(camera), "(3, 3, 626, 469)");
  EXPECT_EQ(first.x1, 3);
  EXPECT_EQ(first.x2, 628);
  EXPECT_EQ(first.y1, 3);
  EXPECT_EQ(first.y2, 471);

  // The second step shows the velocities 3, 3, -11, -8 the first one left: from where the camera is,
  // and from a camera stretched back over the whole frame (its right and bottom edges further out).
  struct SCase {
    bool stretched;
    std::string camera;
  };
  for (const SCase& c : {SCase{false, "(8, 8, 602, 451)"}, SCase{true, "(8, 8, 616, 461)"}}) {
    SCOPED_TRACE(c.stretched);
    CCameraVelocity second = camera;
    if (c.stretched) {
      second.SetWidth(640);
      second.SetHeight(480);
    }
    Zoom(second, target);
    EXPECT_EQ(Text(second), c.camera);
  }
}

TEST(CCameraVelocity, SettlesNearTheTargetOverManySteps) {
  const SEdges target{100, 400, 80, 300};
  CCameraVelocity camera = FullFrame(640, 480);
  for (int step = 0; step < 120; ++step) Zoom(camera, target);
  // The step is rounded down, so an edge may stop short by less than 32 pixels.
  EXPECT_LT(std::abs(camera.GetLeft() - target.x1), 32);
  EXPECT_LT(std::abs(camera.GetRight() - target.x2), 32);
  EXPECT_LT(std::abs(camera.GetTop() - target.y1), 32);
  EXPECT_LT(std::abs(camera.GetBottom() - target.y2), 32);
}

TEST(CCameraVelocity, EdgesStayInTheirHalvesOfTheFrame) {
  struct SCase {
    USHORT left, top, width, height;
    SEdges target, result;
  };
  const SCase cases[] = {
      // Leading edges past the middle stop at its last pixel.
      {400, 300, 200, 150, {500, 639, 400, 479}, {319, 600, 239, 449}},
      // Trailing edges beyond the frame stop at its last pixel.
      {100, 100, 600, 450, {100, 700, 100, 600}, {100, 639, 100, 479}},
      // Trailing edges before the middle stop at its first pixel.
      {0, 0, 330, 245, {0, 0, 0, 0}, {0, 320, 0, 240}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.left);
    CCameraVelocity camera = FullFrame(640, 480);
    camera.Set(c.left, c.top, c.width, c.height);
    const SEdges result = Zoom(camera, c.target);
    EXPECT_EQ(result.x1, c.result.x1);
    EXPECT_EQ(result.x2, c.result.x2);
    EXPECT_EQ(result.y1, c.result.y1);
    EXPECT_EQ(result.y2, c.result.y2);
    EXPECT_EQ(camera.GetLeft(), result.x1);
    EXPECT_EQ(camera.GetRight(), result.x2);
    EXPECT_EQ(camera.GetTop(), result.y1);
    EXPECT_EQ(camera.GetBottom(), result.y2);
  }
  // Swinging between the corners builds up speed; the edges still never leave their halves.
  CCameraVelocity camera = FullFrame(640, 480);
  for (int step = 0; step < 200; ++step) {
    const SEdges edges = Zoom(camera, step / 20 % 2 ? SEdges{639, 639, 479, 479} : SEdges{0, 0, 0, 0});
    ASSERT_LT(edges.x1, 320);
    ASSERT_GE(edges.x2, 320);
    ASSERT_LT(edges.x2, 640);
    ASSERT_LT(edges.y1, 240);
    ASSERT_GE(edges.y2, 240);
    ASSERT_LT(edges.y2, 480);
  }
}

}  // namespace
