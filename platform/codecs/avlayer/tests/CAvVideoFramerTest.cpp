// Pictures of a sample brought into the frames an MPEG-4 encoder takes: at each size the encoder
// keeps the frame as it is (no copy of its own), and the stream decodes back to the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "avlayer/CAvEncoder.h"
#include "avlayer/CAvVideoFramer.h"
#include "dshow/MediaTypes.h"

namespace {

constexpr int kPictures = 4;
constexpr REFERENCE_TIME kFrameTime = 400000;  // 25 frames a second

// A packed YV12 picture (Y, then V, then U) of a gradient that moves with `index`.
std::vector<BYTE> Picture(int width, int height, int index) {
  std::vector<BYTE> picture(static_cast<size_t>(width) * height * 3 / 2);
  BYTE* luma = picture.data();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) luma[y * width + x] = static_cast<BYTE>(16 + (x + 2 * y + 4 * index) % 200);
  BYTE* chroma = luma + static_cast<size_t>(width) * height;
  for (size_t i = 0; i < picture.size() - static_cast<size_t>(width) * height; ++i)
    chroma[i] = static_cast<BYTE>(128 + i % 16);
  return picture;
}

// The mean absolute difference of the decoded luma from the picture's.
double LumaDifference(const AVFrame& decoded, const std::vector<BYTE>& picture, int width, int height) {
  double sum = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      sum += std::abs(decoded.data[0][y * decoded.linesize[0] + x] - picture[static_cast<size_t>(y) * width + x]);
  return sum / (static_cast<double>(width) * height);
}

struct SSize {
  int width;
  int height;
};

class CAvVideoFramerTest : public ::testing::TestWithParam<SSize> {};

TEST_P(CAvVideoFramerTest, TheEncoderKeepsEachFrameAsItIsAndTheStreamDecodesToThePictures) {
  const auto [width, height] = GetParam();
  SAvVideoSettings settings;
  settings.codec = AV_CODEC_ID_MPEG4;
  settings.width = width;
  settings.height = height;
  settings.qscale = 2;
  settings.threads = 1;
  CAvEncoder encoder;
  ASSERT_EQ(encoder.OpenVideo(settings, false), 0);
  const SPixelLayout* yv12 = UPixelLayouts::Find(MEDIASUBTYPE_YV12);
  ASSERT_NE(yv12, nullptr);
  CAvVideoFramer framer;
  ASSERT_EQ(framer.Open(*yv12, width, height, *encoder.Context()), 0);

  TAvPtr<AVCodecContext> decoder(avcodec_alloc_context3(avcodec_find_decoder(AV_CODEC_ID_MPEG4)));
  ASSERT_TRUE(decoder);
  ASSERT_EQ(avcodec_open2(decoder.get(), decoder->codec, nullptr), 0);
  TAvPtr<AVPacket> packet(av_packet_alloc());
  TAvPtr<AVFrame> decoded(av_frame_alloc());
  std::vector<std::vector<BYTE>> pictures;
  int compared = 0;
  const auto take = [&] {
    while (avcodec_receive_frame(decoder.get(), decoded.get()) == 0) {
      ASSERT_EQ(decoded->width, width);
      ASSERT_EQ(decoded->height, height);
      EXPECT_LT(LumaDifference(*decoded, pictures.at(static_cast<size_t>(compared)), width, height), 2.0)
          << "picture " << compared << " decodes to what was framed";
      ++compared;
    }
  };
  const auto decode = [&] {
    while (encoder.Receive(packet.get()) == 0) {
      ASSERT_GE(avcodec_send_packet(decoder.get(), packet.get()), 0);
      av_packet_unref(packet.get());
      take();
    }
  };
  for (int index = 0; index < kPictures; ++index) {
    pictures.push_back(Picture(width, height, index));
    AVFrame* frame =
        framer.Frame(pictures.back().data(), static_cast<int>(pictures.back().size()), index * kFrameTime);
    ASSERT_NE(frame, nullptr);
    const AVBufferRef* buffer = frame->buf[0];
    ASSERT_EQ(encoder.Send(frame), 0);
    // An encoder that copied the picture holds nothing of the frame's buffer. It copies the first
    // in any case: its line sizes come with its first picture of its own.
    if (index > 0) {
      EXPECT_GT(av_buffer_get_ref_count(buffer), 1) << width << "x" << height << " picture " << index << " was copied";
    }
    decode();
  }
  ASSERT_EQ(encoder.Send(nullptr), 0);
  decode();
  avcodec_send_packet(decoder.get(), nullptr);
  take();
  EXPECT_EQ(compared, kPictures);
}

// Line sizes that 64-byte alignment gets right (720, 352) and wrong (640, 320, 1280).
INSTANTIATE_TEST_SUITE_P(Sizes, CAvVideoFramerTest,
                         ::testing::Values(SSize{720, 480}, SSize{640, 480}, SSize{320, 240}, SSize{1280, 720},
                                           SSize{352, 288}),
                         [](const ::testing::TestParamInfo<SSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
