// A streaming error anywhere in a chain ends the run as aborted: the graph gets EC_ERRORABORT with
// the error, the renderer still gets its end of stream (nothing waits for ever), and the graph
// never reports the run as complete.
#include <gtest/gtest.h>

#include <string>

#include "TestFilters.h"
#include "com/Runtime.h"
#include "dshow/Graph.h"
#include "testsupport/Deadlines.h"

namespace {

// Far beyond any run here: a row that takes longer has hung.
constexpr LONG kBoundMs = kTestWaitMilliseconds;

enum EMiddle { kInvert, kAddOne };

struct SRow {
  const char* what;
  EMiddle middle;
  HRESULT expected;
  void (*arrange)(CCountingStream& source, CInvertFilter* invert);
};

// The copy allocator of an in-place filter gets buffers too small for the upstream samples.
void ShrinkCopies(IMemAllocator* copies) {
  ALLOCATOR_PROPERTIES small{2, 1, 1, 0};
  ALLOCATOR_PROPERTIES granted{};
  copies->SetProperties(&small, &granted);
}

class StreamingErrorsTest : public ::testing::TestWithParam<SRow> {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph2,
                               reinterpret_cast<void**>(&mGraph)),
              S_OK);
    mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&mControl));
    mGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&mEvents));
    IMediaFilter* filter = nullptr;
    mGraph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&filter));
    filter->SetSyncSource(nullptr);  // as fast as the filters go
    filter->Release();
  }
  void TearDown() override {
    mControl->Stop();
    mEvents->Release();
    mControl->Release();
    mGraph->Release();
  }
  void Add(IBaseFilter* filter, const char16_t* name) { ASSERT_TRUE(SUCCEEDED(mGraph->AddFilter(filter, name))); }
  void Connect(IPin* output, IPin* input) { ASSERT_EQ(mGraph->ConnectDirect(output, input, nullptr), S_OK); }
  // The events of the run until the abort, and those queued by the time the renderer ended.
  std::vector<LONG> EventsUntilAbort(CTestRenderer& renderer, LONG_PTR* abortResult) {
    std::vector<LONG> codes;
    LONG code = 0;
    LONG_PTR first = 0, second = 0;
    while (mEvents->GetEvent(&code, &first, &second, kBoundMs) == S_OK) {
      codes.push_back(code);
      mEvents->FreeEventParams(code, first, second);
      if (code == EC_ERRORABORT) {
        *abortResult = first;
        break;
      }
    }
    EXPECT_TRUE(WaitUntil([&] { return renderer.Completed(); })) << "the renderer's stream never ended";
    while (mEvents->GetEvent(&code, &first, &second, 0) == S_OK) codes.push_back(code);
    return codes;
  }

  IFilterGraph2* mGraph = nullptr;
  IMediaControl* mControl = nullptr;
  IMediaEventEx* mEvents = nullptr;
};

TEST_P(StreamingErrorsTest, EndsWithAnAbortAndNoCompletion) {
  const SRow& row = GetParam();
  Held<CCountingSource> source(new CCountingSource);
  Held<CInvertFilter> invert(new CInvertFilter);
  Held<CAddOneFilter> addOne(new CAddOneFilter);
  Held<CTestRenderer> renderer(new CTestRenderer);
  CCountingStream& stream = *source->Stream();
  stream.frames = -1;
  CTransformFilter* middle = row.middle == kInvert ? static_cast<CTransformFilter*>(invert.get()) : addOne.get();
  row.arrange(stream, invert.get());
  Add(source.get(), u"Source");
  Add(middle, u"Middle");
  Add(renderer.get(), u"Renderer");
  Connect(&stream, middle->GetPin(0));
  Connect(middle->GetPin(1), renderer->Pin());
  if (stream.readOnly) ShrinkCopies(renderer->Allocator());
  ASSERT_TRUE(SUCCEEDED(mControl->Run()));
  LONG_PTR result = 0;
  const std::vector<LONG> codes = EventsUntilAbort(*renderer.get(), &result);
  ASSERT_FALSE(codes.empty()) << "no event within the bound";
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EC_ERRORABORT), 1);
  EXPECT_EQ(result, row.expected);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EC_COMPLETE), 0) << "an aborted run is not a finished one";
  ASSERT_EQ(mControl->Stop(), S_OK);
  for (IBaseFilter* filter : {static_cast<IBaseFilter*>(source.get()), static_cast<IBaseFilter*>(middle),
                              static_cast<IBaseFilter*>(renderer.get())})
    EXPECT_EQ(mGraph->RemoveFilter(filter), S_OK);
}

const SRow kRows[] = {
    {"FillFails", kInvert, E_OUTOFMEMORY,
     [](CCountingStream& source, CInvertFilter*) {
       source.failAt = 3;
       source.error = E_OUTOFMEMORY;
     }},
    {"TransformFails", kInvert, E_UNEXPECTED, [](CCountingStream&, CInvertFilter* invert) { invert->failure = E_UNEXPECTED; }},
    {"InPlaceCopyFails", kAddOne, VFW_E_BUFFER_OVERFLOW, [](CCountingStream& source, CInvertFilter*) {
       source.readOnly = true;
       source.length = 4;
     }},
    {"TypeChangeRefused", kInvert, VFW_E_TYPE_NOT_ACCEPTED, [](CCountingStream& source, CInvertFilter*) { source.typeChangeAt = 2; }},
};

INSTANTIATE_TEST_SUITE_P(Rows, StreamingErrorsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SRow>& info) { return std::string(info.param.what); });

}  // namespace
