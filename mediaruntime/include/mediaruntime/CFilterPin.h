#pragma once
// The runtime's handle on one pin of a wrapped filter: found lazily in the filter (by a name tag,
// by its index among the pins of its direction, or by a media type it offers), connected directly
// to another pin wrapper, which both sides remember so that either can undo the connection.
#include "dshow/Pins.h"
#include "mfc/CString.h"

class CDirectShowFilter;
class CDirectShowGraph;

class CFilterPin {
 public:
  CFilterPin(CDirectShowFilter* owner, const char* name, bool input);
  CFilterPin(const CFilterPin&) = delete;
  CFilterPin& operator=(const CFilterPin&) = delete;
  virtual ~CFilterPin();

  // The pin, found on first use and kept; a dynamic pin without a partner is looked up again.
  // Null (not remembered) while the filter has no such pin.
  IPin* GetPin();
  // Keeps the pin as the found one, taking over the caller's reference.
  void SetPin(IPin* pin) { mPin = pin; }
  // Releases, then searches by these types from now on (GUID_NULL: any).
  void SetMediaType(GUID majorType, GUID subType);
  // Searches by the tag (kept as the name) when `byTag` is set.
  void SearchTag(const char* tag, bool byTag);
  // The index among the pins of its direction; -1 searches by media type.
  void SetIndex(int index) { mIndex = index; }
  // For filters that make and drop pins while connecting.
  void MakeDynamic(bool dynamic) { mDynamic = dynamic; }

  bool IsInputPin() const { return mInput; }
  CDirectShowFilter* GetFilter() const { return mOwner; }
  CFilterPin* GetConnectedPin() const { return mConnectedPin; }
  const CString& GetName() const { return mName; }
  CDirectShowGraph* GetGraph() const;

  // Breaks both pins' old connections, then connects the two directly with the type (null:
  // any); false without a graph or another pin, or when the connection fails.
  bool Connect(CFilterPin* other, const AM_MEDIA_TYPE* type = nullptr);
  // Breaks both sides of the connection.
  void Disconnect();
  // Disconnects and forgets the found pin.
  void Release();

  // The connection's type while connected, else the offered types: whether one has the subtype
  // (format type); GetTypes copies the GUIDs of the connection or of the first offered type.
  bool HasSubType(const GUID& subType);
  bool HasFormatType(const GUID& formatType);
  bool GetTypes(GUID& majorType, GUID& subType, GUID& formatType);

 private:
  // Whether the connection's type (while connected) or some offered type passes the test.
  template <typename Test>
  bool AnyType(Test test);

  CDirectShowFilter* mOwner;  // not owned
  CString mName;
  bool mInput;
  IPin* mPin = nullptr;                  // one reference
  CFilterPin* mConnectedPin = nullptr;   // the partner while connected; not owned
  GUID mMajorType = GUID_NULL;
  GUID mSubType = GUID_NULL;
  bool mSearchByTag = false;
  bool mDynamic = false;
  int mIndex = -1;
};
