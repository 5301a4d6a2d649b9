/*
 * Writes incoming samples to a file, taking each sample's start time as a byte offset. Pause opens
 * the file when leaving the stopped state, the input pin passes samples to Write and the end of
 * the stream to End, and Stop closes the file. The pin's receive lock keeps Write, End and the
 * closing in Stop apart. A failed write or finish goes through Fail, which ends the run for the
 * samples that follow.
 */
#include "CFileWriterFilter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "dshow/ClassIds.h"
#include "dshow/Errors.h"
#include "dshow/Events.h"
#include "win32/CodePage.h"
#include "win32/Error.h"

CFileWriterInputPin::CFileWriterInputPin(CFileWriterFilter* writer, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin("file writer input", writer, lock, phr, u"in"), mWriter(writer) {}

HRESULT CFileWriterInputPin::CheckMediaType(const CMediaType* type) {
  return *type->Type() == MEDIATYPE_Stream ? S_OK : S_FALSE;
}

HRESULT CFileWriterInputPin::Receive(IMediaSample* sample) {
  const std::lock_guard<std::mutex> locked(mReceiveLock);
  // The base class checks the pin's state first; anything but S_OK, S_FALSE included, goes back
  // upstream and nothing is written.
  if (const HRESULT hr = CBaseInputPin::Receive(sample); hr != S_OK) return hr;
  return mWriter->Write(sample);
}

HRESULT CFileWriterInputPin::EndOfStream() {
  const std::lock_guard<std::mutex> locked(mReceiveLock);
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  return mWriter->End();
}

CUnknown* CFileWriterFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid) {
  auto* writer = new (std::nothrow) CFileWriterFilter(outer, phr, clsid);
  if (!writer) *phr = E_OUTOFMEMORY;
  return writer;
}

CFileWriterFilter::CFileWriterFilter(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid)
    : CBaseFilter("File Writer", outer, &mFilterLock, clsid) {
  mPin = std::make_unique<CFileWriterInputPin>(this, &mFilterLock, phr);
  // The seeking object works through mPin, so it is made after the pin and destroyed before it.
  mSeeking = std::make_unique<CPosPassThru>("file writer seeking", GetOwner(), phr, mPin.get());
}

CFileWriterFilter::~CFileWriterFilter() {
  mFile.Close();
  mSeeking.reset();
  mPin.reset();
}

HRESULT CFileWriterFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IFileSinkFilter) return GetInterface(static_cast<IFileSinkFilter*>(this), object);
  if (iid == IID_IMediaSeeking) return mSeeking->NonDelegatingQueryInterface(iid, object);
  if (iid == IID_IPassTime && m_clsid == CLSID_FileSink) return GetInterface(static_cast<IPassTime*>(this), object);
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT CFileWriterFilter::SetFileName(LPCOLESTR fileName, const AM_MEDIA_TYPE* type) {
  if (!fileName) return E_POINTER;
  const CAutoLock lock(&mFilterLock);
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  mFileName = WideToUtf8(fileName);
  return mFileName.empty() ? E_INVALIDARG : S_OK;
}

// The position comes from upstream through the pin and is media time in 100 ns units, not a file
// offset: 25,000,000 gives 2.5 seconds. On failure the caller gets 0.0 with the error.
HRESULT CFileWriterFilter::GetPassTime(double* seconds) {
  if (!seconds) return E_POINTER;
  LONGLONG position = 0;
  const HRESULT hr = mSeeking->GetCurrentPosition(&position);
  *seconds = SUCCEEDED(hr) ? static_cast<double>(position) / kUnitsPerSecond : 0.0;
  return hr;
}

HRESULT CFileWriterFilter::Pause() {
  const CAutoLock lock(&mFilterLock);
  // Only a start from the stopped state opens the file; pausing a running graph must not truncate
  // what is already written. Opening comes before the base Pause so that the file is ready when
  // samples arrive.
  if (IsStopped()) {
    if (mFileName.empty()) return E_UNEXPECTED;
    if (const int error = mFile.Open(mFileName); error != 0) return HRESULT_FROM_WIN32(ErrorFromErrno(error));
    mFailed = false;
  }
  return CBaseFilter::Pause();
}

HRESULT CFileWriterFilter::Stop() {
  const CAutoLock lock(&mFilterLock);
  const HRESULT hr = CBaseFilter::Stop();
  // Taken after the base Stop, this waits for a Write or End still in progress, so the file is not
  // closed under it.
  const std::lock_guard<std::mutex> waited(mPin->ReceiveLock());
  mFile.Close();
  return hr;
}

HRESULT CFileWriterFilter::Write(IMediaSample* sample) {
  // S_FALSE tells the upstream filter to send no more, without a second error event after a
  // failure.
  if (mFailed || !mFile.IsOpen()) return S_FALSE;
  BYTE* data = nullptr;
  REFERENCE_TIME start = 0, stop = 0;
  // Only start places the data; the length comes from the sample. A start of 4096 with 1000 bytes
  // fills offsets 4096 to 5095, and a later sample with a lower start overwrites earlier bytes.
  if (FAILED(sample->GetPointer(&data)) || FAILED(sample->GetTime(&start, &stop)) || start < 0)
    return VFW_E_SAMPLE_TIME_NOT_SET;
  size_t left = static_cast<size_t>(sample->GetActualDataLength());
  off_t offset = static_cast<off_t>(start);
  while (left > 0) {
    const ssize_t written = pwrite(mFile.Descriptor(), data, left, offset);
    // A signal may interrupt the call before anything was written, so it is repeated. A short
    // write also loops: if 600 of 1000 bytes at 4096 went out, 400 follow at 4696.
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno; it counts as a full disk, since retrying could loop
    // forever.
    if (written <= 0) return Fail(written < 0 ? errno : ENOSPC);
    data += written;
    offset += written;
    left -= static_cast<size_t>(written);
  }
  return S_OK;
}

HRESULT CFileWriterFilter::End() {
  // After a failure the graph has already had EC_ERRORABORT, so no EC_COMPLETE may follow.
  if (mFailed || !mFile.IsOpen()) return S_OK;
  // A file whose name went (it, or its folder, was removed) is no output, however complete.
  if (const int error = mFile.CheckLinked(); error != 0) return Fail(error);
  // The run is complete only once the bytes are on the disk.
  if (const int error = mFile.Finish(); error != 0) return Fail(error);
  NotifyEvent(EC_COMPLETE, S_OK, 0);
  return S_OK;
}

// Reached from Write and End with the receive lock held. Setting mFailed makes later calls of both
// return early, so a run reports at most one abort.
HRESULT CFileWriterFilter::Fail(int error) {
  mFailed = true;
  mFile.Discard();
  const HRESULT hr = HRESULT_FROM_WIN32(ErrorFromErrno(error));
  NotifyEvent(EC_ERRORABORT, hr, 0);
  return hr;
}
