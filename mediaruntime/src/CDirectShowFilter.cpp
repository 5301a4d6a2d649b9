/*
 * Wraps one DirectShow filter from its creation to its removal from the graph. Create picks a
 * route from the fields set beforehand: a DMO inside the system's wrapper, a compressor found by
 * name in its category, or a plain class id. All routes end in FinishCreate, which adds the filter
 * to the graph or releases it again. A set mFilter means the filter exists, and the seeking and
 * pass-time interfaces are fetched from it on first use and kept until Release.
 */
#include "mediaruntime/CDirectShowFilter.h"

#include <cctype>
#include <string>

#include "DeviceSearch.h"
#include "RuntimeLog.h"
#include "com/Guid.h"
#include "com/Runtime.h"
#include "dshow/Codecs.h"
#include "dshow/Devices.h"
#include "dshow/Errors.h"
#include "enginebase/UStringBuffer.h"
#include "mediaruntime/CDirectShowGraph.h"
#include "mediaruntime/TComRef.h"
#include "mediaruntime/UMediaPrompts.h"
#include "uikit/UShellUtils.h"
#include "uikit/UWebAddresses.h"

// Shared by all filters and off at the start, so a failed creation shows no dialog until this is
// set.
bool CDirectShowFilter::sPromptError = false;

namespace {

std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

// Compressor display names end in a backslash and the codec's own part: its four-character code
// (video), or the format tag digits and its name (audio). A match counts only at the start of
// that part.
bool NamesCodec(const std::string& displayName, const CString& text) {
  if (text.IsEmpty()) return false;
  // Only the first occurrence is looked at. In a name ending in "\cvid" the text "cvid" follows
  // the backslash and matches, while "id" follows a letter and does not; in one ending in "85Name"
  // the text "Name" follows a digit and matches.
  const std::size_t at = displayName.find(static_cast<const char*>(text));
  if (at == std::string::npos || at == 0) return false;
  // isdigit is undefined for negative values, which a plain char above 127 could give.
  const unsigned char before = static_cast<unsigned char>(displayName[at - 1]);
  return std::isdigit(before) || before == '\\';
}

}  // namespace

CDirectShowFilter::CDirectShowFilter(CDirectShowGraph* graph, const char* name) : mGraph(graph), mName(name) {}

CDirectShowFilter::~CDirectShowFilter() { CDirectShowFilter::Release(); }

void CDirectShowFilter::Describe(REFCLSID classId, EPromptKind prompt, REFGUID dmoCategory) {
  mClassId = classId;
  // Giving a category is what selects the DMO route; GUID_NULL leaves the choice to the other
  // flags.
  mUseDmo = dmoCategory != GUID_NULL;
  mDmoCategory = dmoCategory;
  mPromptReinstall = prompt == EPromptKind::kReinstall;
  mPromptDirectX = prompt == EPromptKind::kDirectX;
}

bool CDirectShowFilter::Create() {
  if (mFilter) return true;
  // The order settles which route wins if several flags are set: DMO, then VCM, then ACM, and the
  // class id last.
  return FinishCreate(mUseDmo ? CreateDmo() : mUseVcm ? CreateVcm() : mUseAcm ? CreateAcm() : CreateFilter());
}

bool CDirectShowFilter::FinishCreate(bool created) {
  if (!created) {
    // A failed route can leave mFilter set. Without this the next Create would find it and report
    // success.
    Release();
    if (sPromptError) PromptCreateError();
    return false;
  }
  // A filter the graph does not take is no filter of the graph: nothing could connect to it.
  if (mGraph && mGraph->GetGraph() &&
      !Succeeds(mGraph->GetGraph()->AddFilter(mFilter, UStringBuffer::ToWide(mName)), "Create", Quoted(mName) + " into the graph")) {
    Release();
    return false;
  }
  return true;
}

void CDirectShowFilter::Release() {
  // The cached interfaces belong to the filter and go before it. The filter's own reference is
  // kept until RemoveFilter has been called with it.
  ReleaseRef(mSeeking);
  ReleaseRef(mPassTime);
  if (!mFilter) return;
  if (mGraph && mGraph->GetGraph()) mGraph->GetGraph()->RemoveFilter(mFilter);
  ReleaseRef(mFilter);
}

void CDirectShowFilter::PromptCreateError() {
  CString text = "Failed to create " + mName + " component." + '\n';
  if (mPromptReinstall) {
    text += "This is usually caused by installation problems. ";
    text += "Please reinstall the software.";
    UMediaPrompts::PromptError(text, nullptr);
  } else if (mPromptDirectX) {
    text += "This is a standard Microsoft component. ";
    text += "This is usually caused by outdated DirectX installation.";
    text += "Would you like to install the latest DirectX?";
    if (UMediaPrompts::PromptError(text, "Install DX")) UShellUtils::Open(UWebAddresses::GetDxDownloadAddress());
  }
}

bool CDirectShowFilter::CreateClass(REFCLSID classId) {
  // A success code without a pointer still counts as failure.
  return Succeeds(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   reinterpret_cast<void**>(&mFilter)),
                  "Create", Quoted(mName) + " of class " + GuidToString(classId)) &&
         mFilter;
}

bool CDirectShowFilter::CreateFilter() {
  // The alternative class is tried only when the first one fails and an alternative was given.
  return CreateClass(mClassId) || (mAlternativeClassId != GUID_NULL && CreateClass(mAlternativeClassId));
}

bool CDirectShowFilter::CreateDmo() {
  if (!Succeeds(CoCreateInstance(CLSID_DMOWrapperFilter, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                                 IID_IBaseFilter, reinterpret_cast<void**>(&mFilter)),
                "Create", Quoted(mName) + ": the DMO wrapper") ||
      !mFilter)
    return false;
  TComRef<IDMOWrapperFilter> wrapper = QueryRef<IDMOWrapperFilter>(mFilter, IID_IDMOWrapperFilter);
  if (!wrapper) {
    // The wrapper holds no DMO until Init is called through this interface, so without it the
    // empty wrapper is given up.
    ReleaseRef(mFilter);
    return false;
  }
  // A filter whose Init failed stays until Create releases it.
  return Succeeds(wrapper->Init(mClassId, mDmoCategory), "Create", Quoted(mName) + ": the DMO " + GuidToString(mClassId));
}

bool CDirectShowFilter::CreateVcm() { return CreateFromCategory(CLSID_VideoCompressorCategory); }

bool CDirectShowFilter::CreateAcm() { return CreateFromCategory(CLSID_AudioCompressorCategory); }

bool CDirectShowFilter::CreateFromCategory(REFCLSID category) {
  mFilter = BindDevice(category, [this](const SDeviceNames& names) {
    // Either text may match, and an unset one is passed over because NamesCodec refuses empty
    // text.
    return NamesCodec(names.displayName, mMatchText1) || NamesCodec(names.displayName, mMatchText2);
  });
  if (!mFilter) kRuntimeLog.Refuse(VFW_E_NOT_FOUND, "Create", (Quoted(mName) + ": no compressor named " + Quoted(mMatchText1)).c_str());
  return mFilter != nullptr;
}

void CDirectShowFilter::SetGraph(CDirectShowGraph* graph) {
  // This has to happen while mGraph still points to the old graph, from which the filter is
  // removed. Create must be called again to have a filter in the new one.
  Release();
  mGraph = graph;
}

void CDirectShowFilter::SetName(const char* name) {
  // The graph was given the old name when the filter was added, so a new name takes effect with
  // the next Create.
  Release();
  mName = name;
}

IMediaSeeking* CDirectShowFilter::Seeking() {
  // If the filter does not offer the interface, the pointer stays null and the question is asked
  // again on the next call.
  if (!mSeeking && mFilter) mFilter->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&mSeeking));
  return mSeeking;
}

bool CDirectShowFilter::SetPosition(double seconds) {
  IMediaSeeking* seeking = Seeking();
  if (!seeking) return false;
  LONGLONG position = static_cast<LONGLONG>(seconds * static_cast<double>(kUnitsPerSecond));
  // The key frame flag lets the position land on a nearby key frame instead of the exact time. The
  // stop position is left as it is.
  return Succeeds(seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning | AM_SEEKING_SeekToKeyFrame, nullptr,
                                        AM_SEEKING_NoPositioning),
                  "SetPosition", Quoted(mName) + " to " + std::to_string(seconds) + " s");
}

bool CDirectShowFilter::GetPosition(double& seconds) {
  IMediaSeeking* seeking = Seeking();
  LONGLONG position = 0;
  if (!seeking || FAILED(seeking->GetCurrentPosition(&position))) return false;
  // DirectShow counts in units of 100 ns by default, so 25,000,000 gives 2.5 seconds. On failure
  // the caller's value is not touched.
  seconds = static_cast<double>(position) * 1e-7;
  return true;
}

bool CDirectShowFilter::GetDuration(double& seconds) {
  IMediaSeeking* seeking = Seeking();
  LONGLONG duration = 0;
  if (!seeking || FAILED(seeking->GetDuration(&duration))) return false;
  seconds = static_cast<double>(duration) * 1e-7;
  return true;
}

bool CDirectShowFilter::GetPassTime(double& seconds) {
  if (!mPassTime && mFilter) mFilter->QueryInterface(IID_IPassTime, reinterpret_cast<void**>(&mPassTime));
  // A filter without the interface gives false, as does a failed call.
  return mPassTime && SUCCEEDED(mPassTime->GetPassTime(&seconds));
}
