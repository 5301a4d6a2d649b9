/*
 * Supplies the columns, cell texts and file prompts of the video batch list. Cell texts are chosen
 * by column number, so the order of the headers and the numbers tested in GetObjectText must
 * change together.
 */
#include "mediaui/CVideoBatchListControl.h"

#include "mediadata/CAudioReader.h"
#include "mediaui/UBatchListTexts.h"
#include "uikit/UFilePrompterTypes.h"

void CVideoBatchListControl::CreateListHeaders() {
  UBatchListTexts::InsertColumns(*this, {{"Convert from", 160},
                                         {"Convert to", 160},
                                         {"Duration", 70, "00:00:00.00"},
                                         {"Size", 60, "0000x0000"},
                                         {"Audio", 80, "00.00khz"}});
}

CString CVideoBatchListControl::GetObjectText(CPersistObject* object, int column, bool fullText) {
  // The cast is unchecked: objects in this list must be CAudioReader items.
  const auto& item = *static_cast<CAudioReader*>(object);
  // The shared helper answers first and sets known for the columns it handles. Size (3) and audio
  // (4) are filled here, where 44100 Hz reads "44.10khz"; any other column left over shows
  // "Error".
  bool known = false;
  CString text = UBatchListTexts::GetCommonText(item, column, fullText, known);
  if (known) return text;
  const CVideoInput& input = item.GetVideoInput();
  if (column == 3) {
    text.Format("%dx%d", input.GetVideoInfo().GetWidth(), input.GetVideoInfo().GetHeight());
  } else if (column == 4) {
    if (input.GetAudioInfo().GetAudioType() == kAudioNone)
      text = "None";
    else
      text.Format("%.2fkhz", input.GetAudioInfo().GetSampleRate() * 0.001);
  } else {
    text = "Error";
  }
  return text;
}

void CVideoBatchListControl::FillFilePrompter(CFilePrompter& prompter) { UFilePrompterTypes::FillOpenPrompter(&prompter, 1, 1); }

void CVideoBatchListControl::InformRejectedFiles(const std::vector<CPath*>& paths) {
  UBatchListTexts::InformRejectedFiles("The following files do not contain recognizable video:\n", paths);
}
