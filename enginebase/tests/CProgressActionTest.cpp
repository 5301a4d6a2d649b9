#include <gtest/gtest.h>

#include "enginebase/CProgressAction.h"
#include "enginebase/UStringBuffer.h"

namespace {

class CStepAction : public CProgressAction {
 public:
  char* GetText() override { return UStringBuffer::Text("copying"); }
  double GetProgress() override { return 0.25; }
};

class CJobAction : public CProgressAction {
 public:
  CProgressAction* GetChildAction() override { return &mStep; }

 private:
  CStepAction mStep;
};

TEST(CProgressAction, BareActionHasEmptyTextNoProgressAndNoDetail) {
  CProgressAction action;
  EXPECT_STREQ(action.GetText(), "");
  EXPECT_EQ(action.GetProgress(), 0.0);
  EXPECT_FALSE(action.HasDetail());
  EXPECT_EQ(action.GetDetailText(), nullptr);
  double progress = 1.0;
  EXPECT_EQ(action.GetDetail(progress), nullptr);
  EXPECT_EQ(progress, 0.0);
}

TEST(CProgressAction, DetailComesFromTheChildAction) {
  CJobAction job;
  EXPECT_TRUE(job.HasDetail());
  double progress = 0.0;
  EXPECT_STREQ(job.GetDetail(progress), "copying");
  EXPECT_EQ(progress, 0.25);
  EXPECT_EQ(job.GetDetailProgress(), 0.25);
}

}  // namespace
