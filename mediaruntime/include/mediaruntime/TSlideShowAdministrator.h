#pragma once
// What the slide-show tasks add to their administrator base: the slide show (frame size, slides)
// and its background audio file in the two handler parts, taken over by the slide-show input set
// at each Create, so a second Create without adding the slides again shows no pictures; and the
// user told, with its name, of a picture that ended the show early because it could not be read.
#include <memory>

#include "mediaruntime/CSlideShowInputFilters.h"
#include "mediaruntime/UMediaPrompts.h"

template <typename Administrator>
class TSlideShowAdministrator : public Administrator, public CSlideShowHandler, public CAudioFileHandler {
 public:
  // The slide-show input set, which takes the slides over (also when it cannot be created),
  // ConfigInputFilters, and creates it; a set that cannot be created is deleted.
  bool CreateInputFilters() override {
    auto set = std::make_unique<CSlideShowInputFilters>(this->GetGraph());
    set->TakeSlideShow(*this, *this);
    ConfigInputFilters(*set);
    if (!set->Create()) return false;
    this->SetInputFilters(std::move(set));
    return true;
  }
  // Settings of the task for the input set before it is created; none here.
  virtual void ConfigInputFilters(CSlideShowInputFilters& set) {}

  // The base's handling; a completed show that ended at an unreadable picture then says so.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    auto* input = dynamic_cast<CSlideShowInputFilters*>(this->GetInputFilters());
    const CString failed = message == kGraphCompleteMessage && input ? input->GetFailedPicture() : CString();
    // A listener may delete the graph while it hears the completion: only the copy is used after.
    const bool handled = Administrator::ListenToMessage(message, p1, p2);
    if (!failed.IsEmpty()) PromptFailedPicture(failed);
    return handled;
  }

  static void PromptFailedPicture(const char* path) {
    CString text;
    text.Format("The picture \"%s\" could not be read. The slide show ends before it.", path);
    UMediaPrompts::PromptError(text, nullptr);
  }
};
