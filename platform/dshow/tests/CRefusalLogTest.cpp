/*
 * Checks the refusal log by capturing stderr: first a log of the test's own under several values
 * of its variable, then the graph's log while a running graph refuses two changes. StVariable
 * bounds each setting, so the variable is gone again when its scope ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GraphFixture.h"
#include "dshow/CRefusalLog.h"

namespace {

// Sets a variable for a test's scope.
class StVariable {
 public:
  StVariable(const char* name, const char* value) : mName(name) { setenv(name, value, 1); }
  // A copy would unset the variable while the first holder still counts on it.
  StVariable(const StVariable&) = delete;
  StVariable& operator=(const StVariable&) = delete;
  // Removes the variable; a value from before the test is not restored.
  ~StVariable() { unsetenv(mName); }

 private:
  // The pointer is kept, not the text, so the name must outlive the object, as a literal does.
  const char* mName;
};

TEST(CRefusalLogTest, SaysWhichCallWhyAndTheCodeOnlyWhileSwitchedOn) {
  const CRefusalLog log("layer", "LX_TEST_REFUSAL_LOG");
  const struct {
    const char* value;
    bool written;
  } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
  for (const auto& c : cases) {
    // Destroyed at the end of each pass, so the next case starts unset. The null case sets nothing
    // and relies on the environment not having the variable.
    std::unique_ptr<StVariable> variable;
    if (c.value) variable = std::make_unique<StVariable>("LX_TEST_REFUSAL_LOG", c.value);
    testing::internal::CaptureStderr();
    EXPECT_EQ(log.Refuse(VFW_E_NOT_STOPPED, "Stop", "not now"), VFW_E_NOT_STOPPED) << "the code passes through";
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, c.written ? "layer: Stop: not now: VFW_E_NOT_STOPPED\n" : "") << (c.value ? c.value : "unset");
  }
  EXPECT_EQ(CRefusalLog::ResultName(E_POINTER), "E_POINTER");
  // A code without a known name is written as eight hex digits.
  EXPECT_EQ(CRefusalLog::ResultName(static_cast<HRESULT>(0x8badf00du)), "0x8BADF00D");
}

class GraphRefusalTest : public GraphFixture {};

TEST_F(GraphRefusalTest, TheGraphSaysWhyItRefusedAChange) {
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT});
  CFakeFilter* sink = Add("sink", {PINDIR_INPUT});
  ASSERT_EQ(Join(source->Pin(0), sink->Pin(0)), S_OK);
  ASSERT_EQ(Graph<IMediaControl>(IID_IMediaControl)->Run(), S_OK);
  // Switched on only now that the graph runs, so the capture holds the two refusals alone.
  const StVariable on("LX_DSHOW_LOG", "1");
  testing::internal::CaptureStderr();
  EXPECT_EQ(mGraph->RemoveFilter(sink), VFW_E_NOT_STOPPED);
  EXPECT_EQ(Graph<IMediaFilter>(IID_IMediaFilter)->SetSyncSource(nullptr), VFW_E_NOT_STOPPED);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "dshow: RemoveFilter: the graph is not stopped: VFW_E_NOT_STOPPED\n"
            "dshow: SetSyncSource: the graph is not stopped: VFW_E_NOT_STOPPED\n");
  Graph<IMediaControl>(IID_IMediaControl)->Stop();
}

}  // namespace
