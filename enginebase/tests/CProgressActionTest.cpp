/*
 * Checks that an action's detail text and progress come from its child action, and that an action
 * without one reports empty texts and zero progress.
 */
#include <gtest/gtest.h>

#include "enginebase/CProgressAction.h"
#include "enginebase/UStringBuffer.h"

namespace {

class CStepAction : public CProgressAction {
 public:
  CString GetText() override { return "copying"; }
  double GetProgress() override { return 0.25; }
};

// The child is a member, so the address handed out stays valid as long as the job.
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
  EXPECT_STREQ(action.GetDetailText(), "");
  // Starts at 1.0, so the check below proves that GetDetail itself writes 0.0.
  double progress = 1.0;
  EXPECT_STREQ(action.GetDetail(progress), "");
  EXPECT_EQ(progress, 0.0);
}

TEST(CProgressAction, DetailComesFromTheChildAction) {
  CJobAction job;
  EXPECT_TRUE(job.HasDetail());
  double progress = 0.0;
  const CString detail = job.GetDetail(progress);
  // The text is the caller's: a thread's scratch texts may come and go over it.
  for (int i = 0; i < 64; ++i) UStringBuffer::Reserve(UStringBuffer::kSize);
  EXPECT_STREQ(detail, "copying");
  EXPECT_EQ(progress, 0.25);
  EXPECT_EQ(job.GetDetailProgress(), 0.25);
}

}  // namespace
