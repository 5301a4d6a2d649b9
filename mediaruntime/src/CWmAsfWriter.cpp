/*
 * Wraps the Windows Media ASF writer filter as a file sink with a video and an audio input pin.
 * Create builds the filter through the base class, queries its IConfigAsfWriter and applies a
 * catalogue profile, so the wanted streams, bitrate and profile name must be set before it.
 * Without that interface or a usable profile, Create fails.
 */
#include "mediaruntime/CWmAsfWriter.h"

#include "RuntimeLog.h"
#include "dshow/ClassIds.h"
#include "dshow/Errors.h"
#include "mediaruntime/CMediaCatalogue.h"
#include "mediaruntime/TComRef.h"
#include "mediaruntime/UMediaPrompts.h"
#include "uikit/UShellUtils.h"
#include "uikit/UWebAddresses.h"

CWmAsfWriter::CWmAsfWriter(CDirectShowGraph* graph, const char* name)
    : CFileSinkFilter(graph, name),
      mVideoPin(std::make_unique<CFilterPin>(this, "Video", true)),
      mAudioPin(std::make_unique<CFilterPin>(this, "Audio", true)) {
  Describe(CLSID_WMAsfWriter, EPromptKind::kDirectX);
  mVideoPin->SetMediaType(MEDIATYPE_Video, GUID_NULL);
  mVideoPin->SearchTag("Video", true);
  mAudioPin->SetMediaType(MEDIATYPE_Audio, GUID_NULL);
  mAudioPin->SearchTag("Audio", true);
}

CWmAsfWriter::~CWmAsfWriter() { CWmAsfWriter::Release(); }

bool CWmAsfWriter::Create() {
  if (!CFileSinkFilter::Create()) return false;
  if (!mConfig) mFilter->QueryInterface(IID_IConfigAsfWriter, reinterpret_cast<void**>(&mConfig));
  return mConfig && ConfigureProfile();
}

void CWmAsfWriter::Release() {
  // The configuration interface and the pins go before the base class lets go of the filter they
  // belong to.
  ReleaseRef(mConfig);
  mVideoPin->Release();
  mAudioPin->Release();
  CFileSinkFilter::Release();
}

bool CWmAsfWriter::ConfigureProfile() {
  CMediaCatalogue* catalogue = CMediaCatalogue::Get();
  if (!catalogue || !mConfig) return false;
  const CCatalogueProfile* profile = nullptr;
  // Owns the reduced copy until the filter is configured; profile may point to it, so it must
  // outlive the ConfigureFilterUsingProfile call.
  std::unique_ptr<CCatalogueProfile> videoOnly;
  if (mProfileName.IsEmpty()) {
    profile = catalogue->FindCloseMatch(0, mBitrate, mWantVideo, mWantAudio);
  } else {
    profile = catalogue->GetProfile(0, mProfileName);
    // A failed clone leaves profile null and ends in the refusal below, instead of falling back to
    // the profile with audio.
    if (profile && !mWantAudio) profile = (videoOnly = profile->CloneVideoOnly()).get();
  }
  const std::string wanted = mProfileName.IsEmpty() ? std::string("the closest profile")
                                                    : "the profile \"" + std::string(mProfileName) + "\"";
  if (!profile) {
    // substr(4) drops the leading "the ", so the text reads "the catalogue lists no closest
    // profile".
    kRuntimeLog.Refuse(VFW_E_NOT_FOUND, "ConfigureProfile", ("the catalogue lists no " + wanted.substr(4)).c_str());
    return false;
  }
  if (!Succeeds(mConfig->ConfigureFilterUsingProfile(profile->GetProfile()), "ConfigureProfile", wanted)) return false;
  mConfig->SetIndexMode(TRUE);
  return true;
}

void CWmAsfWriter::PromptCreateError() {
  const CString text = "Failed to create " + mName + " component.\n" +
                       "This is usually caused by absent or outdated Windows Media Format installation." +
                       "Would you like to install the Windows Media Format 9 runtime?";
  if (UMediaPrompts::PromptError(text, "Install WMF9")) UShellUtils::Open(UWebAddresses::GetWmfDownloadAddress());
}
