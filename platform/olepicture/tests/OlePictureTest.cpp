// The OLE picture calls over the decoder: a picture file's bytes in movable memory, read through
// a stream over that memory, become a picture object whose bitmap is the picture's; reads of
// part of a stream, too few bytes, no picture, other interfaces.
#include "olepicture/OlePicture.h"

#include <gtest/gtest.h>

#include <string>

#include "codecstestsupport/MediaFixtures.h"
#include "comtestsupport/MemoryBlock.h"

namespace {

// A stream that frees its block, over the bytes.
IStream* StreamOver(const std::string& bytes) {
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(MemoryBlock(bytes), TRUE, &stream), S_OK);
  return stream;
}

std::string PngBytes() {
  const std::string path = UMediaClips::Picture("green-40x30.png", "green", "40x30");
  return path.empty() ? std::string() : UMediaClips::Folder().Read("green-40x30.png");
}

TEST(OlePictureTest, APictureReadFromAStreamHandsOutItsBitmap) {
  const std::string png = PngBytes();
  ASSERT_FALSE(png.empty());
  // The whole stream, the exact size, and the picture after other bytes once the stream is
  // there.
  const std::string prefix = "0123456789";
  const struct {
    const char* name;
    std::string bytes;
    LONG skip, size;
  } table[] = {{"to the end", png, 0, 0}, {"sized", png, 0, static_cast<LONG>(png.size())},
               {"from the position", prefix + png, 10, static_cast<LONG>(png.size())}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    IStream* stream = StreamOver(c.bytes);
    ASSERT_TRUE(stream);
    ASSERT_EQ(stream->Seek({c.skip}, STREAM_SEEK_SET, nullptr), S_OK);
    IPicture* picture = nullptr;
    ASSERT_EQ(OleLoadPicture(stream, c.size, FALSE, IID_IPicture, reinterpret_cast<void**>(&picture)), S_OK);
    stream->Release();
    OLE_HANDLE handle = 0;
    ASSERT_EQ(picture->get_Handle(&handle), S_OK);
    BITMAP description{};
    ASSERT_TRUE(GetObjectA(reinterpret_cast<HBITMAP>(handle), sizeof description, &description));
    EXPECT_EQ(description.bmWidth, 40);
    EXPECT_EQ(description.bmHeight, 30);
    EXPECT_EQ(description.bmBitsPixel, 32);
    EXPECT_EQ(picture->get_Handle(nullptr), E_POINTER);
    picture->Release();
  }
}

TEST(OlePictureTest, WhatHoldsNoWholePictureGivesNone) {
  const std::string png = PngBytes();
  ASSERT_FALSE(png.empty());
  const struct {
    const char* name;
    std::string bytes;
    LONG size;
    IID iid;
    HRESULT result;
  } table[] = {
      {"more asked than there is", png, static_cast<LONG>(png.size()) + 1, IID_IPicture, CTL_E_INVALIDPICTURE},
      {"a cut picture", png.substr(0, 50), 0, IID_IPicture, CTL_E_INVALIDPICTURE},
      {"no picture", std::string(500, 'x'), 0, IID_IPicture, CTL_E_INVALIDPICTURE},
      {"a negative size", png, -1, IID_IPicture, CTL_E_INVALIDPICTURE},
      {"another interface", png, 0, IID_IStream, E_NOINTERFACE},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    IStream* stream = StreamOver(c.bytes);
    ASSERT_TRUE(stream);
    void* picture = &stream;
    EXPECT_EQ(OleLoadPicture(stream, c.size, FALSE, c.iid, &picture), c.result);
    EXPECT_EQ(picture, nullptr);
    stream->Release();
  }
  void* picture = nullptr;
  EXPECT_EQ(OleLoadPicture(nullptr, 0, FALSE, IID_IPicture, &picture), E_POINTER);
}

}  // namespace
