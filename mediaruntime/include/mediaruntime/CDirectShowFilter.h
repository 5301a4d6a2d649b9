#pragma once
// The runtime's handle on one DirectShow filter: how to create it (by class id, as a DMO inside
// the DMO wrapper filter, or by binding a compressor moniker chosen by name), the graph it joins
// under its name, its own seeking, and the message shown when it cannot be created.
//
// Subclass guide: a wrapper's constructor sets the creation fields below (class id, flags, match
// texts, prompt kind); Create and Release are extended, never replaced, and an override of
// Release must run the base's. The destructor releases the filter.
#include "dshow/Filters.h"
#include "dshow/Seeking.h"
#include "dshow/Writers.h"
#include "mfc/CString.h"

class CDirectShowGraph;

// Which create-error message a wrapper shows (CDirectShowFilter::PromptCreateError).
enum class EPromptKind {
  kNone,       // nothing: a missing filter is expected on many machines
  kReinstall,  // the program's own filter: its installation is broken
  kDirectX,    // a filter of the media platform: offers the platform's download
};

class CDirectShowFilter {
 public:
  CDirectShowFilter(CDirectShowGraph* graph, const char* name);
  CDirectShowFilter(const CDirectShowFilter&) = delete;
  CDirectShowFilter& operator=(const CDirectShowFilter&) = delete;
  virtual ~CDirectShowFilter();

  // True at once when the filter exists. Otherwise the first path whose flag is set (DMO, video
  // compressor, audio compressor, else the class id); a failure releases (Release, virtual),
  // prompts when sPromptError is on, and answers false. A created filter joins the graph (when
  // there is one) under the name; a missing graph still answers true.
  virtual bool Create();
  // Drops the seeking and pass-time interfaces, takes the filter out of the graph and releases it.
  virtual void Release();
  // The create-error message for this filter's prompt kind; nothing for a filter without one.
  virtual void PromptCreateError();

  // The creation paths. CreateFilter falls back to the alternative class id; CreateVcm and
  // CreateAcm bind the first compressor moniker whose display name matches a match text.
  bool CreateFilter();
  bool CreateDmo();
  bool CreateVcm();
  bool CreateAcm();

  // Each releases the filter first.
  void SetGraph(CDirectShowGraph* graph);
  void SetName(const char* name);

  IBaseFilter* GetFilter() const { return mFilter; }
  // What Create makes: the class id (the DMO's on the DMO path) and the DMO category (GUID_NULL
  // when the filter is no DMO).
  const CLSID& GetClassId() const { return mClassId; }
  const GUID& GetDmoCategory() const { return mUseDmo ? mDmoCategory : GUID_NULL; }
  CDirectShowGraph* GetGraph() const { return mGraph; }
  const CString& GetName() const { return mName; }

  // Seeks the filter's own IMediaSeeking to a key frame at or before the position (truncated to
  // 100 ns units); false without the interface or when the seek fails.
  bool SetPosition(double seconds);
  // The filter's own position and duration; false (output untouched) without them.
  bool GetPosition(double& seconds);
  bool GetDuration(double& seconds);
  // What a writer reports through IPassTime; false for a filter without it.
  bool GetPassTime(double& seconds);

  // Off until the codec catalogue is complete, so that its probes prompt nothing.
  static bool sPromptError;

 protected:
  // For a wrapper of one filter: its class id, its prompt and, for a DMO codec, its category.
  void Describe(REFCLSID classId, EPromptKind prompt, REFGUID dmoCategory = GUID_NULL);
  // Ends a creation path: on failure releases (Release, virtual), prompts when sPromptError is
  // on and answers false; else the filter joins the graph under the name.
  bool FinishCreate(bool created);

  CDirectShowGraph* mGraph = nullptr;  // not owned
  IBaseFilter* mFilter = nullptr;      // one reference; null before Create and after Release
  IMediaSeeking* mSeeking = nullptr;   // one reference, taken on first use
  IPassTime* mPassTime = nullptr;      // one reference, taken on first use
  CString mName;
  // Texts searched in compressor moniker display names; the second when the first finds nothing.
  CString mMatchText1;
  CString mMatchText2;
  CLSID mClassId = GUID_NULL;             // the filter's, or the DMO's on the DMO path
  CLSID mAlternativeClassId = GUID_NULL;  // tried when the class id cannot be created
  GUID mDmoCategory = GUID_NULL;
  bool mUseDmo = false;
  bool mUseVcm = false;
  bool mUseAcm = false;
  bool mPromptReinstall = false;  // the message blames this software's installation
  bool mPromptDirectX = false;    // the message blames the media platform and offers its download

 private:
  bool CreateClass(REFCLSID classId);
  // Binds the first compressor whose display name holds a match text at the start of the
  // codec's part.
  bool CreateFromCategory(REFCLSID category);
  IMediaSeeking* Seeking();
};
