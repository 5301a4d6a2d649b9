// The CD track list without a display: the track names, "(Data)" after a data track's, the
// durations, and check boxes that only audio tracks take.
#include <gtest/gtest.h>

#include <string>

#include "mediadata/CAudioCdBatch.h"
#include "mediaui/CAudioCdBatchListControl.h"

namespace {

TEST(CdTrackListTest, TracksAreNamedByNumberAndOnlyAudioTracksAreChecked) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "CD", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  CAudioCdBatchListControl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 400, 300}, &parent, 1000));
  list.SetExtendedStyle(LVS_EX_CHECKBOXES);
  CAudioCdBatch disc;
  for (int number : {0, 8, 9}) {
    auto* track = new CAudioCdReader;
    track->GetAudioCdTrack().SetTrackNumber(static_cast<unsigned char>(number));
    track->GetAudioCdTrack().SetIsAudioTrack(number != 9);
    track->GetAudioCdTrack().SetDuration(3725);
    track->GetOutputFile().SetFilePath(("Track" + std::to_string(number + 1) + ".wav").c_str());
    disc.AddTrack(track);
  }
  list.SetObject(&disc);
  const auto cell = [&](int row, int column) { return std::string(list.GetItemText(row, column)); };
  EXPECT_EQ(cell(0, 0), "Track 01");
  EXPECT_EQ(cell(1, 0), "Track 09");
  EXPECT_EQ(cell(2, 0), "Track 10(Data)");
  EXPECT_EQ(cell(0, 1), "Track1.wav");
  EXPECT_EQ(cell(0, 2), "01:02:05");
  EXPECT_EQ(list.GetObjectImage(disc.GetTrack(2)), 1);

  list.SetCheck(0, TRUE);
  EXPECT_TRUE(disc.GetTrack(0)->GetAudioCdTrack().GetChecked());
  list.SetCheck(2, TRUE);
  EXPECT_FALSE(disc.GetTrack(2)->GetAudioCdTrack().GetChecked());
  EXPECT_FALSE(list.GetCheck(2)) << "the data track's box is put back";
  // A track checked in the model shows in its box.
  disc.GetTrack(1)->GetAudioCdTrack().SetChecked(true);
  EXPECT_TRUE(list.GetCheck(1));
  list.SetObject(nullptr);
  parent.DestroyWindow();
}

}  // namespace
