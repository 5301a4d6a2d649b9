/*
 * Passes the quality setting to a video encoder and opens up the codec's own dialogs and saved
 * state. TakeCodecInterfaces fetches two optional interfaces, one from the filter and one from its
 * output pin, so the filter must exist by then. The dialog and state methods answer false when the
 * codec offers no dialog interface.
 */
#include "mediaruntime/CVideoEncoderFilter.h"

#include <algorithm>

#include "mediaruntime/TComRef.h"

namespace {

constexpr unsigned char kHighestQuality = 100;

}  // namespace

CVideoEncoderFilter::CVideoEncoderFilter(CDirectShowGraph* graph, const char* name) : CProcessingFilter(graph, name) {
  MakePins("Video In", "Video Out", GUID_NULL);
}

CVideoEncoderFilter::~CVideoEncoderFilter() { CVideoEncoderFilter::Release(); }

void CVideoEncoderFilter::SetQuality(unsigned char quality) {
  // IAMVideoCompression takes 0 to 1; a quality past 100 would reach the codec as more than that.
  mQuality = std::min(quality, kHighestQuality);
}

bool CVideoEncoderFilter::Create() {
  if (!CDirectShowFilter::Create()) return false;
  // Without a reference clock the encoder has nothing to pace itself by and does not hold frames
  // back until their time.
  mFilter->SetSyncSource(nullptr);
  TakeCodecInterfaces();
  return true;
}

void CVideoEncoderFilter::TakeCodecInterfaces() {
  // Each interface is queried only while none is held, since a second query would overwrite the
  // pointer and lose its reference.
  if (!mCompressDialogs)
    mFilter->QueryInterface(IID_IAMVfwCompressDialogs, reinterpret_cast<void**>(&mCompressDialogs));
  if (IPin* output = mOutputPin->GetPin(); output && !mVideoCompression)
    output->QueryInterface(IID_IAMVideoCompression, reinterpret_cast<void**>(&mVideoCompression));
  // A quality of 80 becomes 0.8. SetQuality only stores the number, so it has to be called before
  // Create to take effect here.
  if (mVideoCompression) mVideoCompression->put_Quality(mQuality * 0.01);
}

void CVideoEncoderFilter::Release() {
  // Both references go before the base class gives up the filter and the pin they came from.
  ReleaseRef(mCompressDialogs);
  ReleaseRef(mVideoCompression);
  CProcessingFilter::Release();
}

bool CVideoEncoderFilter::Dialog(int request, HWND parent) {
  return mCompressDialogs && SUCCEEDED(mCompressDialogs->ShowDialog(request, parent));
}

// The query request shows nothing. It answers S_OK if the dialog exists and may answer S_FALSE if
// not; SUCCEEDED would accept both, hence the exact comparison.
bool CVideoEncoderFilter::HasAboutDialog() {
  return mCompressDialogs && mCompressDialogs->ShowDialog(VfwCompressDialog_QueryAbout, nullptr) == S_OK;
}

bool CVideoEncoderFilter::HasSettingDialog() {
  return mCompressDialogs && mCompressDialogs->ShowDialog(VfwCompressDialog_QueryConfig, nullptr) == S_OK;
}

bool CVideoEncoderFilter::PromptAboutDialog(HWND parent) { return Dialog(VfwCompressDialog_About, parent); }

bool CVideoEncoderFilter::PromptSettingDialog(HWND parent) { return Dialog(VfwCompressDialog_Config, parent); }

bool CVideoEncoderFilter::GetData(CHandle* data) {
  int size = 0;
  // The state is fetched in two calls: this one has no buffer and only asks for the size, the
  // second fills the buffer allocated from it.
  if (!data || !mCompressDialogs || FAILED(mCompressDialogs->GetState(nullptr, &size)) || size < 0) return false;
  data->Allocate(static_cast<ULONG>(size), false);
  return SUCCEEDED(mCompressDialogs->GetState(data->GetBuffer(), &size));
}

bool CVideoEncoderFilter::SetData(CHandle* data) {
  return data && mCompressDialogs &&
         SUCCEEDED(mCompressDialogs->SetState(data->GetBuffer(), static_cast<int>(data->GetSize())));
}
