/*
 * Checks which instance answers the static Id() as instances are created, changed, copied and
 * destroyed. The instances that hold the role sit in std::optional, so reset() can end their lives
 * while the others are still in scope.
 */
#include <gtest/gtest.h>

#include <optional>

#include "enginebase/StApplicationId.h"

namespace {

TEST(StApplicationId, FirstInstanceIsTheProcessWideOneUntilItDies) {
  EXPECT_EQ(StApplicationId::Id(), 0u);
  std::optional<StApplicationId> first(5);
  {
    StApplicationId second(7);
    EXPECT_EQ(StApplicationId::Id(), 5u);
  }
  EXPECT_EQ(StApplicationId::Id(), 5u);
  StApplicationId third(9);
  // A change made through the first instance must show in the static Id().
  first->SetId(kLustrexApplicationId);
  EXPECT_EQ(StApplicationId::Id(), 42967u);
  first.reset();
  EXPECT_EQ(StApplicationId::Id(), 0u);  // the third never takes over
  EXPECT_EQ(third.GetId(), 9u);
}

TEST(StApplicationId, CopiesTakeTheIdButNotTheRole) {
  std::optional<StApplicationId> original(3);
  StApplicationId copy(*original);
  StApplicationId assigned;
  assigned = *original;
  EXPECT_EQ(copy.GetId(), 3u);
  EXPECT_EQ(assigned.GetId(), 3u);
  // The copy and the assigned instance both outlive the original here, so an answer of 0 shows
  // that neither took its place.
  original.reset();
  EXPECT_EQ(StApplicationId::Id(), 0u);
}

}  // namespace
