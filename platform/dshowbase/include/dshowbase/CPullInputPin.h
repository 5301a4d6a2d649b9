#pragma once
// Input pins of the pull model: the pin connects only to an output pin that answers IAsyncReader
// (a file source's) and reads the stream by byte ranges instead of taking pushed samples. A
// splitter either reads through Reader() itself (SyncRead from its own thread, as an FFmpeg I/O
// context does), or lets the pin's reader thread pull a byte range in aligned pieces and hand
// them to OnPulled in stream order.
//
// Locks, outermost first: the filter's lock (m_pLock: connection, Active, Inactive, StartPulling,
// StopPulling), then CAMThread::m_AccessLock (one command to the reader thread at a time). The
// reader thread takes neither: m_pReader and m_pAllocator change only while the filter is stopped
// and no thread pulls, and the range (mStart, mStop) is written before the thread starts.
#include <atomic>

#include "dshow/AsyncReader.h"
#include "dshowbase/CAMThread.h"
#include "dshowbase/CBasePin.h"

class CPullInputPin : public CBasePin, protected CAMThread {
 public:
  CPullInputPin(LPCSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName);
  // The filter stops before its pins go, which ends the reader thread.
  ~CPullInputPin() override;

  // The other pin must answer IAsyncReader (E_NOINTERFACE otherwise).
  HRESULT CheckConnect(IPin* pin) override;
  // Takes the reader's allocator (RequestAllocator over GetReadProperties).
  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT BreakConnect() override;
  // Commits the allocator.
  HRESULT Active() override;
  // Stops pulling, then decommits the allocator.
  HRESULT Inactive() override;

  // Nothing is pushed to a pull pin.
  HRESULT EndOfStream() override { return E_UNEXPECTED; }
  HRESULT BeginFlush() override { return E_UNEXPECTED; }
  HRESULT EndFlush() override { return E_UNEXPECTED; }

  // The connected reader, null while free; valid without a reference of the caller's while the
  // pin stays connected.
  IAsyncReader* Reader() const { return m_pReader; }

  // Starts the reader thread on the bytes [start, stop); the first piece starts at `start`
  // rounded down to the reader's alignment, and a stop past the end (or negative) is the end.
  // Only while active (VFW_E_NOT_COMMITTED otherwise, VFW_E_NOT_CONNECTED while free); a thread
  // that still pulls is stopped first. Caller holds the filter lock.
  HRESULT StartPulling(LONGLONG start, LONGLONG stop);
  // Flushes the reader so that a pending read returns, and waits for the thread to end; S_FALSE
  // when none pulled. Caller holds the filter lock; never from the reader thread.
  HRESULT StopPulling();

 protected:
  // Hooks. The first three run on the reader thread with no lock held.
  // Required: one piece, in stream order. Its times are the byte range (position times
  // kUnitsPerSecond), its length what was read, shorter than asked only at the end of the stream.
  // The sample goes back to the allocator after the call: keep a copy, not the sample. S_OK pulls
  // on; S_FALSE ends the pull quietly; an error ends it through OnPullError.
  virtual HRESULT OnPulled(IMediaSample* sample) = 0;
  // Optional: the range has been handed on whole. Default: nothing.
  virtual void OnPullEnd() {}
  // Optional: a read or OnPulled failed (not for a stop). Default: EC_ERRORABORT to the graph.
  virtual void OnPullError(HRESULT hr);
  // Optional, under the filter lock while connecting: the buffers to ask the reader for. Default:
  // 4 of 64 KiB; the reader raises the alignment to its own.
  virtual void GetReadProperties(ALLOCATOR_PROPERTIES* properties);

  IAsyncReader* m_pReader = nullptr;      // one reference while connected
  IMemAllocator* m_pAllocator = nullptr;  // the reader's choice, one reference while connected

 private:
  enum Command : DWORD { CMD_STOP };

  DWORD ThreadProc() override;
  // Pulls [mStart, mStop): S_OK at the end, S_FALSE when told to stop or by OnPulled, else the
  // failure.
  HRESULT PullRange();
  // Reads the piece at `position` into a buffer and hands it to OnPulled: S_OK, then
  // VFW_S_NO_MORE_ITEMS after the last piece; VFW_E_WRONG_STATE when a flush cancelled the read.
  HRESULT PullPiece(LONGLONG position, LONG alignment);

  LONGLONG mStart = 0;
  LONGLONG mStop = 0;
  bool mCommitted = false;            // filter lock
  std::atomic<bool> mStopping{false};  // set by StopPulling before it flushes the reader
};
