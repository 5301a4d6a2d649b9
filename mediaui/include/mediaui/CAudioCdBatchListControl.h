#pragma once
// The tracks of an audio CD with check boxes: the checked audio tracks are the ones converted; a
// data track cannot be checked.
#include "mediadata/CModelMonitor.h"
#include "objectviews/CObjectListControl.h"
#include "objectviews/CObjectListDisplay.h"

class CAudioCdTrack;
class CPersistFile;

class CAudioCdBatchListControl : public CObjectListControl {
 public:
  void CreateListHeaders() override;
  UINT GetImageListResource(int& width, int& height) override;
  // "Track 01" ... "Track 10", "(Data)" after a data track's; the output name; the duration.
  CString GetObjectText(CPersistObject* object, int column, bool fullText) override;
  int GetObjectImage(CPersistObject* object) override;
  bool GetObjectChecked(CPersistObject* object) override;
  bool CheckObject(CPersistObject* object, bool checked) override;
  CPersistList* GetList(CPersistObject* object) override;
  CObjectDisplay* CreateChildDisplay(CPersistObject* item) override;
};

// One track's row: it redraws when the track is checked or its output name changes.
class CAudioCdBatchListDisplay : public CObjectListDisplay {
 public:
  explicit CAudioCdBatchListDisplay(CObjectDisplay* parent) : CObjectListDisplay(parent) {}
  ~CAudioCdBatchListDisplay() override;

  bool SetObject(CPersistObject* object) override;
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;

 private:
  CWatchedPointer<CAudioCdTrack> mTrack;
  CWatchedPointer<CPersistFile> mOutputFile;
};
