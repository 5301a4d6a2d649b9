/*
 * Gives the audio conversion list its columns, cell texts, file prompt and rejection message. The
 * first three cells come from the helper that the lists share, the others from the audio details
 * of the item's video input.
 */
#include "mediaui/CAudioBatchListControl.h"

#include "mediadata/CAudioReader.h"
#include "mediaui/UBatchListTexts.h"
#include "uikit/UFilePrompterTypes.h"

void CAudioBatchListControl::CreateListHeaders() {
  // The order here fixes the column numbers that GetObjectText switches on, so both must change
  // together.
  UBatchListTexts::InsertColumns(*this, {{"Convert from", 160},
                                         {"Convert to", 160},
                                         {"Duration", 80, "00:00:00.00"},
                                         {"Sample Rate", 80, "00000"},
                                         {"Channel", 80, "Stereo"},
                                         {"Resolution", 80, "00 bits"}});
}

CString CAudioBatchListControl::GetObjectText(CPersistObject* object, int column, bool fullText) {
  // The cast is unchecked, so the object must be a CAudioReader and not null.
  const auto& item = *static_cast<CAudioReader*>(object);
  bool known = false;
  CString text = UBatchListTexts::GetCommonText(item, column, fullText, known);
  if (known) return text;
  const CAudioInfo& audio = item.GetVideoInput().GetAudioInfo();
  switch (column) {
    case 3:
      text.Format("%d", static_cast<int>(audio.GetSampleRate()));
      break;
    case 4:
      // Only one and two channels have names; six channels show as "6".
      if (audio.GetChannelCount() == 2)
        text = "Stereo";
      else if (audio.GetChannelCount() == 1)
        text = "Mono";
      else
        text.Format("%d", audio.GetChannelCount());
      break;
    case 5:
      text.Format("%d bits", audio.GetBitsPerSample());
      break;
    default:
      text = "Error";
  }
  return text;
}

void CAudioBatchListControl::FillFilePrompter(CFilePrompter& prompter) { UFilePrompterTypes::FillOpenPrompter(&prompter, 3, 2); }

void CAudioBatchListControl::InformRejectedFiles(const std::vector<CPath*>& paths) {
  UBatchListTexts::InformRejectedFiles("The following files do not contain recognizable audio:\n", paths);
}
