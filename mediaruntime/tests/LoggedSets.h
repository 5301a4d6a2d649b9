#pragma once
// Sets over the test filters that log what they are asked: a frame source through an in-place
// transform (the video pin) into a counting sink, whose Connect can be made to refuse, and an
// administrator over them.
#include <memory>
#include <string>

#include "RuntimeFixture.h"
#include "lxtestfilters/TestFilters.h"
#include "mediaruntime/CDirectShowAdministrator.h"
#include "mediaruntime/CDirectShowInputFilters.h"
#include "mediaruntime/CDirectShowOutputFilters.h"
#include "mediaruntime/CInputFilter.h"
#include "mediaruntime/COutputFilter.h"
#include "mediaruntime/CVideoDecoderFilter.h"

constexpr LONG kFrames = 30;

// What the sets and the administrator's steps were asked, in order.
struct SLog {
  std::string text;
  void Add(const char* step) { text += text.empty() ? step : std::string(" ") + step; }
};

// A frame source and an in-place transform; the transform's output is the video pin.
class CLoggedInputFilters final : public CDirectShowInputFilters {
 public:
  CLoggedInputFilters(CDirectShowGraph* graph, SLog& log) : CDirectShowInputFilters(graph), mLog(log) {}
  ~CLoggedInputFilters() override { mLog.Add("~in"); }
  bool CreateWrappers() override {
    mLog.Add("in.wrappers");
    return true;
  }
  bool CreateFilters() override {
    mLog.Add("in.filters");
    return mSource.Create() && mTransform.Create();
  }
  bool ConnectFilters() override {
    mLog.Add("in.connect");
    return mSource.GetOutputPin()->Connect(mTransform.GetInputPin());
  }
  CFilterPin* GetVideoOutPin() override { return mTransform.GetOutputPin(); }
  void Disconnect() override {
    mLog.Add("in.disconnect");
    for (CFilterPin* pin : {mSource.GetOutputPin(), mTransform.GetOutputPin()})
      if (pin) pin->Disconnect();
  }
  void Release() override {
    mLog.Add("in.release");
    mTransform.Release();
    mSource.Release();
  }
  void SetFrameCount(LONG frames) {
    if (auto settings = QueryRef<ILxTestFrameSource>(mSource.GetFilter(), IID_ILxTestFrameSource))
      settings->SetFrameCount(frames);
  }
  // Filling that frame fails, which aborts the run.
  void SetFailure(LONG frame, HRESULT failure) {
    if (auto settings = QueryRef<ILxTestFrameSource>(mSource.GetFilter(), IID_ILxTestFrameSource))
      settings->SetFailure(frame, failure);
  }

 private:
  SLog& mLog;
  TWrapper<CInputFilter> mSource{mGraph, "Frames", CLSID_LxTestFrameSource};
  TWrapper<CVideoDecoderFilter> mTransform{mGraph, "In-Place", CLSID_LxTestInPlace};
};

// A counting sink for the video pin; its Connect can be made to refuse.
class CLoggedOutputFilters final : public CDirectShowOutputFilters {
 public:
  CLoggedOutputFilters(CDirectShowGraph* graph, SLog& log, bool refuse)
      : CDirectShowOutputFilters(graph), mLog(log), mRefuse(refuse) {}
  ~CLoggedOutputFilters() override { mLog.Add("~out"); }
  bool CreateFilters() override {
    mLog.Add("out.filters");
    return mSink.Create();
  }
  bool Connect(CFilterPin* video, CFilterPin* audio) override {
    mLog.Add(audio ? "out.connect(video,audio)" : "out.connect(video)");
    return !mRefuse && video && video->Connect(mSink.GetInputPin());
  }
  void Disconnect() override {
    mLog.Add("out.disconnect");
    if (mSink.GetInputPin()) mSink.GetInputPin()->Disconnect();
  }
  void Release() override {
    mLog.Add("out.release");
    mSink.Release();
  }
  SLxSinkCounts Counts() {
    SLxSinkCounts counts{};
    if (auto sink = QueryRef<ILxTestCountingSink>(mSink.GetFilter(), IID_ILxTestCountingSink)) sink->GetCounts(&counts);
    return counts;
  }

 private:
  SLog& mLog;
  bool mRefuse;
  TWrapper<COutputFilter> mSink{mGraph, "Counter", CLSID_LxTestCountingSink};
};

// Which steps the task has; each logged.
struct STask {
  bool input = true;
  bool inputCreates = true;
  bool output = true;
  bool refuseConnection = false;
};

class CLoggedAdministrator final : public CDirectShowAdministrator {
 public:
  CLoggedAdministrator(SLog& log, STask task) : mLog(log), mTask(task) {}
  bool CreateInputFilters() override {
    mLog.Add("CreateInputFilters");
    if (!mTask.input) return CDirectShowAdministrator::CreateInputFilters();
    SetInputFilters(std::make_unique<CLoggedInputFilters>(GetGraph(), mLog));
    return mTask.inputCreates && GetInputFilters()->Create();
  }
  bool CreateOutputFilters() override {
    mLog.Add("CreateOutputFilters");
    if (!mTask.output) return CDirectShowAdministrator::CreateOutputFilters();
    SetOutputFilters(std::make_unique<CLoggedOutputFilters>(GetGraph(), mLog, mTask.refuseConnection));
    return GetOutputFilters()->Create();
  }
  void PromptConnectFailure() override { mLog.Add("PromptConnectFailure"); }
  void PromptPlayFailure() override { mLog.Add("PromptPlayFailure"); }
  CLoggedInputFilters* Input() const { return static_cast<CLoggedInputFilters*>(GetInputFilters()); }
  CLoggedOutputFilters* Output() const { return static_cast<CLoggedOutputFilters*>(GetOutputFilters()); }

 private:
  SLog& mLog;
  STask mTask;
};
