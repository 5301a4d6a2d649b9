/*
 * Wraps source filters that read a file themselves and offer separate video and audio output pins.
 * Create makes the filter, then loads mFilePath through IFileSourceFilter, so the path must be set
 * first; on failure it releases what it acquired. The two derived readers reuse this with another
 * class ID and describe their pins by media type instead of position.
 */
#include "mediaruntime/CWmvFileSourceFilter.h"

#include "RuntimeLog.h"
#include "enginebase/UStringBuffer.h"
#include "mediaruntime/TComRef.h"

CWmvFileSourceFilter::CWmvFileSourceFilter(CDirectShowGraph* graph, const char* name)
    : CFileSourceFilter(graph, name),
      mVideoOutPin(std::make_unique<CFilterPin>(this, "Video Out", false)),
      mAudioOutPin(std::make_unique<CFilterPin>(this, "Audio Out", false)) {
  Describe(CLSID_WMSourceFilter, EPromptKind::kDirectX);
  mVideoOutPin->SetIndex(0);
  mAudioOutPin->SetIndex(1);
}

CWmvFileSourceFilter::~CWmvFileSourceFilter() { CWmvFileSourceFilter::Release(); }

// An index of -1 replaces the constructor's 0 and 1, leaving the major type to tell the pins
// apart.
void CWmvFileSourceFilter::FindPinsByType() {
  mVideoOutPin->SetIndex(-1);
  mVideoOutPin->SetMediaType(MEDIATYPE_Video, GUID_NULL);
  mAudioOutPin->SetIndex(-1);
  mAudioOutPin->SetMediaType(MEDIATYPE_Audio, GUID_NULL);
}

bool CWmvFileSourceFilter::Create() {
  if (CDirectShowFilter::Create()) {
    // Queried only while null, so a repeated Create does not overwrite a held reference.
    if (!mLoader) mFilter->QueryInterface(IID_IFileSourceFilter, reinterpret_cast<void**>(&mLoader));
    if (mLoader && Succeeds(mLoader->Load(UStringBuffer::ToWide(mFilePath), nullptr), "Create",
                            "\"" + mName + "\" to read \"" + mFilePath + "\""))
      return true;
  }
  Release();
  return false;
}

void CWmvFileSourceFilter::Release() {
  ReleaseRef(mLoader);
  mVideoOutPin->Release();
  mAudioOutPin->Release();
  CInputFilter::Release();
}

CAsfReader::CAsfReader(CDirectShowGraph* graph, const char* name) : CWmvFileSourceFilter(graph, name) {
  Describe(CLSID_WMAsfReader, EPromptKind::kNone);
  FindPinsByType();
}

CQuickTimeDecoder::CQuickTimeDecoder(CDirectShowGraph* graph, const char* name) : CWmvFileSourceFilter(graph, name) {
  Describe(CLSID_QuickTimeSource, EPromptKind::kReinstall);
  FindPinsByType();
}
