/*
 * Checks who owns the parts of a media type when it is copied, created and freed, and that
 * four-character codes turn into the right GUIDs. The ownership tests build a source type, pass it
 * through the library functions, then look at the format block and, where an object is attached,
 * at its reference count. Each source holding a block is freed by its test, since the copies never
 * share it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "com/Runtime.h"
#include "comtestsupport/GuidPrinter.h"
#include "dshow/Formats.h"
#include "dshow/MediaTypes.h"

namespace {

// An object carried by a media type, counting its references.
class CCountedObject final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++mReferences; }
  // Nothing is deleted at zero, so the object can live on the stack and its count can still be
  // read after the last release.
  ULONG Release() override { return --mReferences; }
  ULONG References() const { return mReferences; }

 private:
  // Starts with the creator's own reference, which the source type in the test takes over.
  std::atomic<ULONG> mReferences{1};
};

// A video type with its own CoTaskMemAlloc format block.
AM_MEDIA_TYPE VideoType(LONG width) {
  AM_MEDIA_TYPE type{};
  type.majortype = MEDIATYPE_Video;
  type.subtype = MEDIASUBTYPE_YUY2;
  type.formattype = FORMAT_VideoInfo;
  type.cbFormat = sizeof(VIDEOINFOHEADER);
  type.pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(type.cbFormat));
  std::memset(type.pbFormat, 0, type.cbFormat);
  // Width reads the block back through the same structure without checking formattype, so it fits
  // only types built like this one.
  reinterpret_cast<VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader.biWidth = width;
  return type;
}

LONG Width(const AM_MEDIA_TYPE& type) {
  return reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader.biWidth;
}

TEST(MediaTypeTest, CopiesOwnTheirFormatBlockAndObject) {
  CCountedObject object;
  AM_MEDIA_TYPE source = VideoType(640);
  // Assigned without AddRef, so the count stays 1. The copy raises it to 2, freeing the copy
  // brings it back to 1 and freeing the source to 0.
  source.pUnk = &object;
  AM_MEDIA_TYPE copy;
  ASSERT_EQ(CopyMediaType(&copy, &source), S_OK);
  EXPECT_EQ(copy.subtype, MEDIASUBTYPE_YUY2);
  EXPECT_NE(copy.pbFormat, source.pbFormat);
  EXPECT_EQ(object.References(), 2u);
  // Writing 320 into the copy while the source still reads 640 shows two separate blocks.
  reinterpret_cast<VIDEOINFOHEADER*>(copy.pbFormat)->bmiHeader.biWidth = 320;
  EXPECT_EQ(Width(source), 640);

  FreeMediaType(copy);
  EXPECT_EQ(copy.pbFormat, nullptr);
  EXPECT_EQ(copy.cbFormat, 0u);
  EXPECT_EQ(copy.pUnk, nullptr);
  EXPECT_EQ(object.References(), 1u);
  EXPECT_EQ(copy.subtype, MEDIASUBTYPE_YUY2) << "the GUIDs stay";
  FreeMediaType(source);
  EXPECT_EQ(object.References(), 0u);
}

TEST(MediaTypeTest, CreatedTypesAreDeletedWhole) {
  AM_MEDIA_TYPE source = VideoType(720);
  AM_MEDIA_TYPE* created = CreateMediaType(&source);
  // Freed before the created type is read, so the 720 below can only come from a block of its own.
  FreeMediaType(source);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(Width(*created), 720);
  DeleteMediaType(created);  // the leak check sees block and type freed
  DeleteMediaType(nullptr);
  EXPECT_EQ(CreateMediaType(nullptr), nullptr);
}

TEST(MediaTypeTest, ABlockThatIsNotThereIsNotCopied) {
  AM_MEDIA_TYPE source{};
  source.majortype = MEDIATYPE_Audio;
  source.cbFormat = 18;  // a length without a block
  AM_MEDIA_TYPE copy;
  ASSERT_EQ(CopyMediaType(&copy, &source), S_OK);
  EXPECT_EQ(copy.majortype, MEDIATYPE_Audio);
  // The length is cleared along with the missing pointer; a copy that kept 18 would make its
  // readers follow a null block.
  EXPECT_EQ(copy.cbFormat, 0u);
  EXPECT_EQ(copy.pbFormat, nullptr);
  EXPECT_EQ(CopyMediaType(nullptr, &source), E_POINTER);
  EXPECT_EQ(CopyMediaType(&copy, nullptr), E_POINTER);
}

TEST(MediaTypeTest, FourCharacterCodesMakeTheStandardGuids) {
  const struct {
    GUID made;
    GUID expected;
  } cases[] = {
      {FourCCGuid("YUY2"), MakeGuid("{32595559-0000-0010-8000-00AA00389B71}")},
      {FourCCGuid("XVID"), MakeGuid("{44495658-0000-0010-8000-00AA00389B71}")},
      {MEDIATYPE_Video, MakeGuid("{73646976-0000-0010-8000-00AA00389B71}")},
      {MEDIATYPE_Audio, MakeGuid("{73647561-0000-0010-8000-00AA00389B71}")},
      {MEDIASUBTYPE_PCM, MakeGuid("{00000001-0000-0010-8000-00AA00389B71}")},
      {MEDIASUBTYPE_YV12, FourCCGuid(MAKEFOURCC('Y', 'V', '1', '2'))},
  };
  // The code fills the first field of the GUID and the rest is the same for all. "YUY2" is the
  // bytes 59 55 59 32, which read from the lowest byte up give 32595559. PCM puts its format tag,
  // 1, in that field.
  for (const auto& c : cases) EXPECT_EQ(c.made, c.expected);
  static_assert(FourCC("YV12") == 0x32315659, "the first character in the lowest byte");
}

}  // namespace
