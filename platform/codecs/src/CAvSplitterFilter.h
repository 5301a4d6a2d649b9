#pragma once
// A splitter over libavformat: the container comes through the input pin's async reader (or, for
// the Windows Media readers, from the file named to IFileSourceFilter::Load), is probed and
// refused unless it belongs to the splitter's family, and each video and audio stream gets an
// output pin with the type a decoder takes. One demultiplexing thread reads the packets from
// pause to stop and delivers each to its stream's pin with its media time; at the end every
// pin gets the end of stream, after EC_ERRORABORT when reading failed.
//
// Locks: the filter lock (m_pLock: connection, state changes, the pin set), then what the base
// pins take. The demultiplexing thread takes no lock: the demuxer and the pins change only while
// the filter is stopped, and a stop aborts the demuxer's reads and joins the thread before it
// touches either.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "USplitterKinds.h"
#include "avlayer/CAvDemuxer.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseOutputPin.h"
#include "dshowbase/CPullInputPin.h"
#include "dshowbase/CSourceSeeking.h"
#include "dshowbase/CSplitterOutputPin.h"

class CAvSplitterFilter;

class CSplitterInputPin final : public CPullInputPin {
 public:
  CSplitterInputPin(CAvSplitterFilter* filter, CCritSec* lock, HRESULT* phr);

  // A byte stream of any subtype: the probe decides.
  HRESULT CheckMediaType(const CMediaType* type) override;
  // Opens the container; one of another family refuses the connection.
  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT BreakConnect() override;

 protected:
  // The demuxer reads for itself (SyncRead); nothing is pulled.
  HRESULT OnPulled(IMediaSample*) override { return S_FALSE; }

 private:
  CAvSplitterFilter* const mSplitter;
};

// The splitter's seeking, which every output pin answers with: a seek through any pin moves
// every stream.
class CSplitterSeeking final : public CSourceSeeking {
 public:
  CSplitterSeeking(CAvSplitterFilter* splitter, HRESULT* phr);

 protected:
  // A new start or rate restarts the demultiplexing from there (while the filter is active).
  HRESULT ChangeStart() override;
  HRESULT ChangeRate() override;

 private:
  CAvSplitterFilter* const mSplitter;
};

// An output pin for one stream of the container, delivering through its queue.
class CAvSplitterOutputPin final : public CSplitterOutputPin {
 public:
  CAvSplitterOutputPin(CAvSplitterFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR name, int stream,
                       const CMediaType& type, COutputQueueGroup* group);

  // IMediaSeeking is the splitter's.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;

  int Stream() const { return mStream; }
  // Demultiplexing thread: one packet as a sample, its time on the segment (before 0: preroll);
  // a packet larger than a buffer is skipped and the next sample marked as a discontinuity.
  HRESULT DeliverAvPacket(const AVPacket& packet, std::optional<REFERENCE_TIME> start, REFERENCE_TIME duration);
  // Before the first packet of a run.
  void StartRun() { mDiscontinuity = true; }

 private:
  const int mStream;
  const CMediaType mType;
  bool mDiscontinuity = true;  // demultiplexing thread
};

class CAvSplitterFilter : public CBaseFilter, public IFileSourceFilter {
 public:
  // A splitter of this module's class ids.
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);
  ~CAvSplitterFilter() override;

  DECLARE_IUNKNOWN
  // IFileSourceFilter for the readers of their own file; IMediaSeeking, the pins' one.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override;
  CBasePin* GetPin(int n) override;
  // Activates the pins, then starts the demultiplexing thread from the seeking's start.
  HRESULT Pause() override;
  // Aborts the reads, stops the pins and joins the thread.
  HRESULT Stop() override;

  // The file is opened, probed and its pins made; a file of another family is refused
  // (VFW_E_UNSUPPORTED_STREAM) and leaves the filter without pins.
  HRESULT Load(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
  HRESULT GetCurFile(LPOLESTR* fileName, AM_MEDIA_TYPE* type) override;

 private:
  friend class CSplitterInputPin;
  friend class CAvSplitterOutputPin;
  friend class CSplitterSeeking;

  CAvSplitterFilter(LPUNKNOWN outer, const SSplitterKind& kind, HRESULT* phr);
  // Opens the container over `bytes` and makes a pin per stream; caller holds the filter lock.
  HRESULT OpenContainer(std::unique_ptr<IAvByteSource> bytes);
  void CloseContainer();
  // "Stream 00" …, or "Video", "Audio", "Audio 2" … by the pins made so far.
  std::u16string PinName(AVMediaType kind, int stream) const;
  // Caller holds the filter lock; the pins are active.
  void StartThread();
  // Flushes downstream, stops the thread and starts it again from the seeking's start; nothing
  // while stopped (the next pause starts there).
  HRESULT Restart();
  // The segment [start, stop) at `rate`; packets after `limit` (media time) are left out.
  void Demultiplex(REFERENCE_TIME start, REFERENCE_TIME stop, REFERENCE_TIME limit, double rate);
  // Ends the run on FFmpeg's error: logged with its words, and its result in EC_ERRORABORT.
  void AbortRun(int error, const char* what);
  CAvSplitterOutputPin* PinOf(int stream) const;

  const SSplitterKind& mKind;
  CCritSec mLock;
  CSplitterInputPin* mInput = nullptr;  // null for the readers of their own file
  CSplitterSeeking mSeeking;
  std::unique_ptr<IAvByteSource> mBytes;
  std::unique_ptr<CAvDemuxer> mDemuxer;
  COutputQueueGroup mQueues;  // outlives the pins
  std::vector<std::unique_ptr<CAvSplitterOutputPin>> mOutputs;
  std::vector<std::unique_ptr<CAvSplitterOutputPin>> mRetired;  // of containers closed, kept with the filter
  std::u16string mFileName;
  std::thread mThread;
};
