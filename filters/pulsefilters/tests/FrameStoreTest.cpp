// A frame store the regulator cannot allocate: the sample fills its own slot only, and the grid
// goes on. The regulator is made in this program, whose array allocation without exceptions is
// replaced here to refuse one size.
#include <atomic>
#include <new>
#include <vector>

#include "filtertests/PushFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "mediatypes/UDirectShowUtils.h"
#include "pulsefilters/CPulseRegulatorFilter.h"

namespace {

// Zero refuses nothing. Atomic, because the operator below can be called from whichever thread
// allocates.
std::atomic<std::size_t> sRefusedSize{0};

}  // namespace

// This replaces the operator for the whole program, so each size but the refused one has to work
// as usual. It is noexcept: a bad_alloc that escaped from the throwing form would end the program,
// so it becomes the null that callers of this form check for.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (size != 0 && size == sRefusedSize) return nullptr;
  try {
    return ::operator new[](size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {

constexpr USHORT kWidth = 24;
constexpr USHORT kHeight = 6;
// 2 * 24 * 6 = 288 bytes. The refusal goes by exact size, so it hits a store of one whole frame.
constexpr std::size_t kFrameBytes = 2u * kWidth * kHeight;
constexpr REFERENCE_TIME kFrame = 400000;

TEST(FrameStoreTest, WithoutAFrameStoreASampleFillsItsOwnSlotOnly) {
  TestEnvironment environment;
  auto graph = CreateByClassId<IFilterGraph2>(CLSID_FilterGraph, IID_IFilterGraph2);
  ASSERT_TRUE(graph);
  // Without a clock no filter waits for a sample's presentation time.
  QueryAs<IMediaFilter>(graph.Get(), IID_IMediaFilter)->SetSyncSource(nullptr);
  CMediaType type(&MEDIATYPE_Video);
  UDirectShowUtils::MakeVideoInfo(&type, kYuy2, true, kWidth, kHeight);
  reinterpret_cast<VIDEOINFOHEADER*>(type.Format())->AvgTimePerFrame = kFrame;
  auto source = TComPtr<CPushSource>(new CPushSource(type, 4));
  auto capture = TComPtr<CCaptureSink>(new CCaptureSink);
  HRESULT hr = S_OK;
  auto regulator = TComPtr<CPulseRegulatorFilter>(
      static_cast<CPulseRegulatorFilter*>(CPulseRegulatorFilter::CreateInstance(nullptr, &hr)));
  // At 25 frames per second a slot lasts 400000 units, the same as kFrame, so pushed times fall
  // exactly on slot borders.
  ASSERT_EQ(static_cast<IPulseRegulator*>(regulator.Get())->SetFrameRate(25), S_OK);
  ASSERT_EQ(graph->AddFilter(source.Get(), u"Push"), S_OK);
  ASSERT_EQ(graph->AddFilter(regulator.Get(), u"Pulse Regulator"), S_OK);
  ASSERT_EQ(graph->AddFilter(capture.Get(), u"Capture"), S_OK);
  ASSERT_EQ(graph->ConnectDirect(&source->GetOnlyPin(), regulator->GetPin(0), nullptr), S_OK);
  ASSERT_EQ(graph->ConnectDirect(regulator->GetPin(1), &capture->GetOnlyPin(), nullptr), S_OK);
  const auto control = QueryAs<IMediaControl>(graph.Get(), IID_IMediaControl);
  ASSERT_EQ(control->Pause(), S_OK);

  const std::vector<BYTE> frame(kFrameBytes, 7);
  // Refused for this one push only; building the graph and the second push allocate normally.
  sRefusedSize = kFrameBytes;
  EXPECT_EQ(source->GetOnlyPin().Push(0, 3 * kFrame, 1, frame), S_OK) << "three slots, no store for the copies";
  sRefusedSize = 0;
  EXPECT_EQ(source->GetOnlyPin().Push(3 * kFrame, 5 * kFrame, 2, frame), S_OK) << "two slots, a store again";

  const std::vector<SCaptured> captured = capture->GetOnlyPin().Captured();
  // The first push covers slots 0 to 2 but fills only slot 0. The second fills slots 3 and 4,
  // which makes three samples.
  ASSERT_EQ(captured.size(), 3u);
  EXPECT_EQ(captured[0].start, 0);
  EXPECT_EQ(captured[0].stop, kFrame);
  EXPECT_EQ(captured[1].start, 3 * kFrame) << "the grid went on past the slots left empty";
  EXPECT_EQ(captured[2].start, 4 * kFrame);
  EXPECT_EQ(captured[2].data.size(), kFrameBytes);
  control->Stop();
}

}  // namespace
