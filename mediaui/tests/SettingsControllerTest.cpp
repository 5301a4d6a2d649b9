// What every settings controller shares, without a display: model objects and entries that are
// destroyed while bound are forgotten (the sanitizers catch a controller that reaches one again),
// and an entry's commits reach the controller only while that entry is bound.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "mediadata/CAudioSource.h"
#include "mediadata/CHotKey.h"
#include "mediadata/CPersistFile.h"
#include "mediadata/CScreenInput.h"
#include "mediadata/CScreenRecorderSetting.h"
#include "mediadata/CSliceVideo.h"
#include "mediadata/CSlideShow.h"
#include "mediadata/CVideoSource.h"
#include "mediaui/CAudioSourceController.h"
#include "mediaui/CScreenCaptureController.h"
#include "mediaui/CFilePathController.h"
#include "mediaui/CHotKeyController.h"
#include "mediaui/CScreenRecorderController.h"
#include "mediaui/CSliceVideoController.h"
#include "mediaui/CSlideInfoController.h"
#include "mediaui/CSlideShowController.h"
#include "mediaui/CVideoSourceController.h"
#include "mfc/CWnd.h"
#include "uikit/CEntryCombo.h"
#include "uikit/CEntryField.h"
#include "win32/Windows.h"

namespace {

// Runs the settings controllers against real model objects and entry controls on a bare host
// window, and takes one side of a binding away while the controller still holds it. The fixture
// makes the entries as children of the host and imitates a commit by setting the text and
// broadcasting the message a controller listens for. Binding turns a controller's typed setter
// into a uniform factory, so one table can put many controllers through the same loss of their
// object. The other two tests swap or destroy the entries instead and read the model to see what
// got through.
class SettingsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mHost.CreateEx(0, nullptr, "Lustrex", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  void TearDown() override { mHost.DestroyWindow(); }

  // The id picks both the row and the control's id: 1 gives a top of 40 and the id 701. The height
  // of 100 leaves room for the drop-down list. A failed Create is reported with EXPECT because
  // ASSERT needs a function that returns void.
  std::unique_ptr<CEntryCombo> MakeCombo(int id) {
    auto combo = std::make_unique<CEntryCombo>();
    EXPECT_TRUE(combo->Create(WS_VISIBLE | CBS_DROPDOWN, {10, 10 + 30 * id, 110, 110 + 30 * id}, &mHost, 700 + id));
    return combo;
  }
  std::unique_ptr<CEntryField> MakeField(int id) {
    auto field = std::make_unique<CEntryField>();
    EXPECT_TRUE(field->Create(WS_VISIBLE, {120, 10 + 30 * id, 220, 30 + 30 * id}, &mHost, 800 + id));
    return field;
  }
  // The user's text committed, as Enter or leaving the entry tells its listeners.
  static void Commit(CEntryCombo& combo, const char* text) {
    // The text has to be in the entry before the message goes out, since the message carries no
    // text and a listener can only read it from the control.
    combo.SetWindowText(text);
    combo.Broadcast(kEntryCommittedMessage, combo.GetBroadcaster(), nullptr);
  }
  static void Commit(CEntryField& field, const char* text) {
    field.SetWindowText(text);
    field.Broadcast(kEntryCommittedMessage, &field, nullptr);
  }

  static std::string Text(const CWnd& control) {
    CString text;
    control.GetWindowText(text);
    return static_cast<const char*>(text);
  }

  CWnd mHost;
};

// A controller bound by `bind` to a fresh object that `object` owns.
template <class Controller, class Object>
auto Binding(void (Controller::*bind)(Object*)) {
  // Controller and Object are both deduced from the member pointer, so a table row names just the
  // setter. The lambda returns the base type, which lets rows for different controllers share one
  // std::function type.
  return [bind](std::unique_ptr<CPersistObject>& object) -> std::unique_ptr<CSettingsController> {
    auto controller = std::make_unique<Controller>();
    // Keeps the concrete type for the setter's argument, as the owner passed in knows the object
    // only as a CPersistObject.
    auto* fresh = new Object;
    object.reset(fresh);
    (controller.get()->*bind)(fresh);
    return controller;
  };
}

TEST_F(SettingsControllerTest, AModelObjectDestroyedWhileBoundIsForgotten) {
  // Each object goes while its controller still holds it.
  const struct {
    const char* what;
    std::function<std::unique_ptr<CSettingsController>(std::unique_ptr<CPersistObject>&)> bind;
  } cases[] = {
      {"hot key", Binding(&CHotKeyController::SetHotKey)},
      {"sound source", Binding(&CAudioSourceController::SetAudioSource)},
      {"video source", Binding(&CVideoSourceController::SetVideoSource)},
      {"screen recorder", Binding(&CScreenRecorderController::SetScreenRecorder)},
      {"screen capture", Binding(&CScreenCaptureController::SetScreenCapture)},
      {"slide show", Binding(&CSlideShowController::SetSlideShow)},
      {"slide", Binding(&CSlideInfoController::SetSlideInfo)},
      {"slicing job", Binding(&CSliceVideoController::SetSliceVideo)},
      {"slice", Binding(&CSliceVideoController::SetSliceDuration)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CPersistObject> object;
    const std::unique_ptr<CSettingsController> controller = c.bind(object);
    // Destroys the object through its owner while the controller is still bound. All that follows,
    // the controller's own destructor included, runs without it.
    object.reset();
    controller->Refresh();
    controller->Enable();
    controller->Disable();
    // Set to true beforehand, so the later check fails if GetText reports the missing object as
    // invalid input.
    bool ok = true;
    EXPECT_EQ(std::string(controller->GetText(ok)), "") << "nothing bound any more";
    EXPECT_TRUE(ok);
  }
}

TEST_F(SettingsControllerTest, CommitsReachTheControllerFromTheBoundEntryOnly) {
  CSlideShow show;
  CSlideShowController slides;
  const std::unique_ptr<CEntryCombo> first = MakeCombo(0), second = MakeCombo(1);
  slides.SetControls(nullptr, nullptr, first.get());
  slides.SetSlideShow(&show);
  Commit(*first, "5");
  EXPECT_EQ(show.GetSlideDuration(), 5);
  slides.SetControls(nullptr, nullptr, second.get());
  // The first combo still exists and still broadcasts; only the binding has moved, so the duration
  // stays 5.
  Commit(*first, "6");
  EXPECT_EQ(show.GetSlideDuration(), 5) << "the entry let go of";
  Commit(*second, "7");
  EXPECT_EQ(show.GetSlideDuration(), 7);
  // Not a number, so the model keeps 7 and the entry is written back from it.
  Commit(*second, "none");
  EXPECT_EQ(show.GetSlideDuration(), 7);
  EXPECT_EQ(Text(*second), "7") << "refused text snaps back";
  slides.SetControls(nullptr, nullptr, nullptr);
}

TEST_F(SettingsControllerTest, AnEntryDestroyedWhileBoundIsForgotten) {
  CSlideShow show;
  show.AddSlide(new CSlideInfo);
  CPersistFile file;
  CSlideShowController slides;
  CSlideInfoController slide;
  CFilePathController path(true);
  std::unique_ptr<CEntryCombo> duration = MakeCombo(0), ratio = MakeCombo(1);
  std::unique_ptr<CEntryField> entry = MakeField(0);
  slides.SetControls(nullptr, nullptr, duration.get());
  slide.SetControls(nullptr, ratio.get());
  path.SetControls(entry.get(), nullptr, nullptr, nullptr);
  slides.SetSlideShow(&show);
  slide.SetSlideInfo(show.GetSlide(0));
  path.SetFile(&file);
  // The entries go while each controller holds both its control and its object, so the model
  // changes below still reach the controllers.
  duration.reset();
  ratio.reset();
  entry.reset();
  // Each change is shown again, in controls that are gone.
  show.SetSlideDuration(2);
  show.GetSlide(0)->SetAspectRatio(2);
  file.SetFilePath("/clips/a.avi");
  // Refreshing by hand covers the direct path as well as the one through the model's
  // notifications.
  slides.Refresh();
  slide.Refresh();
  path.Refresh();
  EXPECT_EQ(show.GetSlideDuration(), 2);
}

}  // namespace
