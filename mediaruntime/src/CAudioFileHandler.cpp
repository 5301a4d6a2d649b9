/*
 * Copies the audio file and its two type fields to another handler, ignoring null.
 */
#include "mediaruntime/CAudioFileHandler.h"

void CAudioFileHandler::CopyAudioInfoTo(CAudioFileHandler* other) const {
  if (!other) return;
  other->mAudioFile = mAudioFile;
  other->mAudioFileSplitterType = mAudioFileSplitterType;
  other->mAudioFileAudioType = mAudioFileAudioType;
}
