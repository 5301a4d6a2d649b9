#pragma once
// The "File Writer": puts the byte samples of a multiplexer into a file at the offsets their
// times give, and reports the end of the stream to the graph once the file is on disk. A write
// that fails (a full disk), or a file that lost its name while it was written (its folder was
// removed), aborts the run and removes the partial file when it is a regular file of ours; a
// device or a FIFO is written in place and never removed. The same filter under the
// file sink's class id also tells how much media has passed into the file (IPassTime).
//
// Locks, outermost first: the filter lock (state, file name); the pin's receive lock (the file).
#include <memory>
#include <mutex>
#include <string>

#include "dshow/Filters.h"
#include "dshow/Writers.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"
#include "dshowbase/CPosPassThru.h"
#include "win32/OutputFile.h"

class CFileWriterFilter;

class CFileWriterInputPin final : public CBaseInputPin {
 public:
  CFileWriterInputPin(CFileWriterFilter* writer, CCritSec* lock, HRESULT* phr);

  // Any byte stream.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;

  std::mutex& ReceiveLock() { return mReceiveLock; }

 private:
  CFileWriterFilter* const mWriter;
  std::mutex mReceiveLock;
};

class CFileWriterFilter final : public CBaseFilter, public IFileSinkFilter, public IPassTime {
 public:
  // `clsid`: CLSID_FileWriter, or CLSID_FileSink, which answers IPassTime too.
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);
  ~CFileWriterFilter() override;

  DECLARE_IUNKNOWN
  // IMediaSeeking passes upstream to the multiplexer.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? mPin.get() : nullptr; }
  // Leaving the stopped state creates (or truncates) the file; one that cannot be created fails.
  HRESULT Pause() override;
  HRESULT Stop() override;

  HRESULT SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) override;
  // The seconds of media the multiplexer upstream has written.
  HRESULT GetPassTime(double* seconds) override;

  // Streaming thread, the pin's receive lock held.
  HRESULT Write(IMediaSample* sample);
  HRESULT End();

 private:
  CFileWriterFilter(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);
  HRESULT Fail(int error);

  CCritSec mFilterLock;
  std::unique_ptr<CFileWriterInputPin> mPin;
  std::unique_ptr<CPosPassThru> mSeeking;
  std::string mFileName;  // filter lock
  COutputFile mFile;  // receive lock while running, filter lock while stopped
  bool mFailed = false;
};
