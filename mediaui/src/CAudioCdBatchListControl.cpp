/*
 * Shows the tracks of a CD as a list with check marks and keeps its rows current. The control
 * turns a track object into texts, an image and a check state, while a display object stands for
 * each row. That display listens to the track and to the output file as well as to what its base
 * class follows, since both are broadcasters of their own. A changed check mark or output path
 * then redraws the row.
 */
#include "mediaui/CAudioCdBatchListControl.h"

#include "enginebase/UTimecodeUtils.h"
#include "mediadata/CAudioCdBatch.h"
#include "mediaui/ResourceIds.h"
#include "mediaui/UBatchListTexts.h"

namespace {

// Null and objects of another type both give null, which the callers turn into "Error", image 0 or
// an unchecked box.
CAudioCdReader* AsTrack(CPersistObject* object) {
  return object && object->IsInstanceOf(CAudioCdReader::kType) ? static_cast<CAudioCdReader*>(object) : nullptr;
}

}  // namespace

void CAudioCdBatchListControl::CreateListHeaders() {
  UBatchListTexts::InsertColumns(*this, {{"Track", 160}, {"Convert to", 160}, {"Duration", 80, "00:00:00"}});
}

UINT CAudioCdBatchListControl::GetImageListResource(int& width, int& height) {
  width = 16;
  height = 15;
  return mediaui::kTrackListImagesId;
}

CString CAudioCdBatchListControl::GetObjectText(CPersistObject* object, int column, bool) {
  const CAudioCdReader* reader = AsTrack(object);
  if (!reader) return "Error";
  const CAudioCdTrack& track = reader->GetAudioCdTrack();
  CString text;
  switch (column) {
    case 0:
      // Track numbers count from zero: 8 shows as "Track 09" and 9 as "Track 10".
      text.Format(track.GetTrackNumber() <= 8 ? "Track 0%d" : "Track %d", track.GetTrackNumber() + 1);
      if (!track.GetIsAudioTrack()) text += "(Data)";
      return text;
    case 1:
      return reader->GetOutputFile().GetFileNameOnly();
    case 2:
      return UTimecodeUtils::FormatShort(track.GetDuration());
    default:
      return "Error";
  }
}

int CAudioCdBatchListControl::GetObjectImage(CPersistObject* object) {
  const CAudioCdReader* reader = AsTrack(object);
  // Image 1 marks a data track; an audio track gets 0.
  return reader && !reader->GetAudioCdTrack().GetIsAudioTrack() ? 1 : 0;
}

bool CAudioCdBatchListControl::GetObjectChecked(CPersistObject* object) {
  const CAudioCdReader* reader = AsTrack(object);
  return reader && reader->GetAudioCdTrack().GetChecked();
}

bool CAudioCdBatchListControl::CheckObject(CPersistObject* object, bool checked) {
  CAudioCdReader* reader = AsTrack(object);
  return reader && reader->GetAudioCdTrack().SetChecked(checked);
}

CPersistList* CAudioCdBatchListControl::GetList(CPersistObject* object) {
  return object && object->IsInstanceOf(CAudioCdBatch::kType) ? static_cast<CAudioCdBatch*>(object)->GetTracks()
                                                               : nullptr;
}

CObjectDisplay* CAudioCdBatchListControl::CreateChildDisplay(CPersistObject*) {
  return new CAudioCdBatchListDisplay(this);
}

CAudioCdBatchListDisplay::~CAudioCdBatchListDisplay() {
  // Both links are dropped so that neither broadcaster goes on reporting to a destroyed row.
  mTrack.Set(*this, nullptr);
  mOutputFile.Set(*this, nullptr);
}

bool CAudioCdBatchListDisplay::SetObject(CPersistObject* object) {
  // The links move only once the base class has taken the object; when it refuses, they stay as
  // they were.
  if (!CObjectListDisplay::SetObject(object)) return false;
  CAudioCdReader* reader = AsTrack(object);
  mTrack.Set(*this, reader ? &reader->GetAudioCdTrack() : nullptr);
  mOutputFile.Set(*this, reader ? &reader->GetOutputFile() : nullptr);
  return true;
}

bool CAudioCdBatchListDisplay::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if ((code == kAudioCdTrackCheckedCode && mTrack.IsSentBy(sender)) ||
      (code == kPersistFileFilePathCode && mOutputFile.IsSentBy(sender))) {
    DisplayChanged(this);
    return true;
  }
  return CObjectListDisplay::Respond(code, sender, value1, value2);
}

bool CAudioCdBatchListDisplay::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kBroadcasterGoneMessage) {
    // The message carries only the vanished broadcaster, not which link it belonged to, so both
    // are told, and the base class after them.
    mTrack.Forget(static_cast<const CBroadcaster*>(p1));
    mOutputFile.Forget(static_cast<const CBroadcaster*>(p1));
  }
  return CObjectListDisplay::ListenToMessage(message, p1, p2);
}
