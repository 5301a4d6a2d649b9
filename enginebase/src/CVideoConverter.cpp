/*
 * Converts frames between colour formats and sizes with one scaler, or with two that meet in a
 * bridge buffer. The setters store the settings and drop the scalers when a value changes; the
 * next Convert builds them again. Initialize decides whether a bridge is needed, checks the line
 * lengths, builds the scalers and copies the settings into them. A non-null mScaler1 is the sign
 * that this setup is done, so later frames only hand over their buffers and scale.
 */
#include "enginebase/CVideoConverter.h"

#include <algorithm>

#include "enginebase/CPaletteVideoScaler.h"
#include "enginebase/CRgb16VideoScaler.h"
#include "enginebase/CRgb16toRgbVideoScaler.h"
#include "enginebase/CRgb16toYuvVideoScaler.h"
#include "enginebase/CRgbVideoScaler.h"
#include "enginebase/CRgbtoRgb16VideoScaler.h"
#include "enginebase/CRgbtoYuvVideoScaler.h"
#include "enginebase/CYuvVideoScaler.h"
#include "enginebase/CYuvtoRgb16VideoScaler.h"
#include "enginebase/CYuvtoRgbVideoScaler.h"

namespace {

// The palette, the named-only layouts and no format fall in with YUV: a palette output gets a bridge
// in front of it, and the YUV readers refuse what they cannot read.
enum EFamily { kRgb16Family, kRgbFamily, kYuvFamily };

// The range test relies on the byte-wise RGB formats lying together in the enumeration, from
// kRgb24 to kRgb32.
EFamily FamilyOf(EColorFormat color) {
  if (color == kRgb555 || color == kRgb565) return kRgb16Family;
  if (color >= kRgb24 && color <= kRgb32) return kRgbFamily;
  return kYuvFamily;
}

bool IsRgb(EColorFormat color) { return FamilyOf(color) != kYuvFamily; }

// Gives all scaler classes a creator of the same signature, so that the table can hold them as
// plain function pointers.
template <class TScaler>
std::unique_ptr<CVideoScaler> Make() {
  return std::make_unique<TScaler>();
}

using ScalerFactory = std::unique_ptr<CVideoScaler> (*)();

// Rows: input family; columns: output family.
constexpr ScalerFactory kScalers[3][3] = {
    {Make<CRgb16VideoScaler>, Make<CRgb16toRgbVideoScaler>, Make<CRgb16toYuvVideoScaler>},
    {Make<CRgbtoRgb16VideoScaler>, Make<CRgbVideoScaler>, Make<CRgbtoYuvVideoScaler>},
    {Make<CYuvtoRgb16VideoScaler>, Make<CYuvtoRgbVideoScaler>, Make<CYuvVideoScaler>},
};

}  // namespace

CVideoConverter::CVideoConverter() = default;

CVideoConverter::~CVideoConverter() = default;

// Repeating a value costs nothing; only a real change throws the scalers away.
void CVideoConverter::Store(USHORT& field, USHORT value) {
  if (field == value) return;
  field = value;
  Reset();
}

// A new width also sets the input rectangle back to the full width, so a crop must be set after
// this call. The same width again leaves the crop alone.
void CVideoConverter::SetOriginalWidth(USHORT width) {
  if (width == mOriginalWidth) return;
  mOriginalWidth = width;
  mInputX = 0;
  mInputWidth = width;
  Reset();
}

void CVideoConverter::SetOriginalHeight(USHORT height) {
  if (height == mOriginalHeight) return;
  mOriginalHeight = height;
  mInputY = 0;
  mInputHeight = height;
  Reset();
}

// As with the input, a new size discards the placement on this axis, so the output rectangle has
// to be set afterwards.
void CVideoConverter::SetTargetWidth(USHORT width) {
  if (width == mTargetWidth) return;
  mTargetWidth = width;
  mOutputX = 0;
  mOutputWidth = width;
  Reset();
}

void CVideoConverter::SetTargetHeight(USHORT height) {
  if (height == mTargetHeight) return;
  mTargetHeight = height;
  mOutputY = 0;
  mOutputHeight = height;
  Reset();
}

void CVideoConverter::SetInputX(USHORT x) { Store(mInputX, x); }
void CVideoConverter::SetInputY(USHORT y) { Store(mInputY, y); }
void CVideoConverter::SetInputWidth(USHORT width) { Store(mInputWidth, width); }
void CVideoConverter::SetInputHeight(USHORT height) { Store(mInputHeight, height); }
void CVideoConverter::SetInputImageWidth(USHORT width) { Store(mInputImageWidth, width); }
void CVideoConverter::SetInputImageHeight(USHORT height) { Store(mInputImageHeight, height); }
void CVideoConverter::SetOutputX(USHORT x) { Store(mOutputX, x); }
void CVideoConverter::SetOutputY(USHORT y) { Store(mOutputY, y); }
void CVideoConverter::SetOutputWidth(USHORT width) { Store(mOutputWidth, width); }
void CVideoConverter::SetOutputHeight(USHORT height) { Store(mOutputHeight, height); }
void CVideoConverter::SetOutputImageWidth(USHORT width) { Store(mOutputImageWidth, width); }
void CVideoConverter::SetOutputImageHeight(USHORT height) { Store(mOutputImageHeight, height); }

void CVideoConverter::SetInputColor(EColorFormat color) {
  if (color == mInputColor) return;
  mInputColor = color;
  Reset();
}

void CVideoConverter::SetOutputColor(EColorFormat color) {
  if (color == mOutputColor) return;
  mOutputColor = color;
  Reset();
}

void CVideoConverter::SetInputFormat(EColorFormat color, USHORT width, USHORT height) {
  SetInputColor(color);
  SetOriginalWidth(width);
  SetOriginalHeight(height);
}

void CVideoConverter::SetOutputFormat(EColorFormat color, USHORT width, USHORT height) {
  SetOutputColor(color);
  SetTargetWidth(width);
  SetTargetHeight(height);
}

// Runs for each frame from Convert and therefore drops the scalers directly: going through Reset
// would let an override discard state that later frames still need.
void CVideoConverter::SetFlip(bool flip) {
  if (flip == mFlip) return;
  mFlip = flip;
  DropScalers();
}

// Unlike the single setters this does not reset, so scalers already built keep their old rectangle
// until they are told or rebuilt.
void CVideoConverter::PlaceInput(USHORT x, USHORT y, USHORT width, USHORT height) {
  mInputX = x;
  mInputY = y;
  mInputWidth = width;
  mInputHeight = height;
}

void CVideoConverter::PlaceOutput(USHORT x, USHORT y, USHORT width, USHORT height) {
  mOutputX = x;
  mOutputY = y;
  mOutputWidth = width;
  mOutputHeight = height;
}

namespace {

// The longest line the scalers step through: input lines carry a sign (a flipped input is read
// upward), output lines are unsigned 16 bits.
constexpr ULONGLONG kMaxInputLine = 0x7FFF;
constexpr ULONGLONG kMaxOutputLine = 0xFFFF;

// Computed in 64 bits, since 65535 x 65535 pixels at 4 bytes are about 17 billion bytes.
ULONGLONG FrameBytes(EColorFormat color, USHORT width, USHORT height) {
  const ULONGLONG w = width, h = height;
  switch (color) {
    case kRgb555: case kRgb565: case kUyvy: case kYuy2: case kYvyu:
      return 2 * w * h;
    case kRgb24:
      // Lines are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and occupy 16.
      return h * ((3 * w + 3) & ~ULONGLONG{3});
    case kRgbx32: case kXbgr32: case kRgba32: case kRgb32: case kAyuv:
      return 4 * w * h;
    case kIyuv: case kYv12:
      // One full luma plane and two chroma planes of a quarter each: 1.5 bytes per pixel.
      return 3 * w * h / 2;
    case kYvu9:
      // Each chroma plane has a sixteenth of the pixels, so the total is 1 + 2/16 = 9/8 bytes per
      // pixel.
      return 9 * w * h / 8;
    default:
      return w * h;
  }
}

// One line with its share of chroma: at least as long as any line of any plane.
bool LinesFit(EColorFormat color, USHORT width, ULONGLONG limit) { return FrameBytes(color, width, 1) <= limit; }

}  // namespace

// Returns 0 when the size does not fit in 32 bits.
ULONG CVideoConverter::GetBufferSize(EColorFormat color, USHORT width, USHORT height) {
  const ULONGLONG bytes = FrameBytes(color, width, height);
  return bytes > 0xFFFFFFFFu ? 0 : static_cast<ULONG>(bytes);
}

ULONG CVideoConverter::GetOutputBufferSize() const {
  // The image size counts only when both of its sides are set; otherwise the target size is used.
  if (mOutputImageWidth && mOutputImageHeight)
    return GetBufferSize(mOutputColor, mOutputImageWidth, mOutputImageHeight);
  return GetBufferSize(mOutputColor, mTargetWidth, mTargetHeight);
}

// The rows are turned only when input and output run in different directions. The flip must be
// settled before Initialize, because a change drops the scalers that Initialize would otherwise
// keep. Without scalers the output is left untouched.
void CVideoConverter::Convert(unsigned char* in, unsigned char* out, double) {
  SetFlip(mInputTopDown != mOutputTopDown);
  Initialize();
  if (!mScaler1) return;
  if (mScaler2) {
    ScaleWithBridge(in, out);
  } else {
    ScaleWithoutBridge(in, out);
  }
}

void CVideoConverter::Reset() { DropScalers(); }

// The three go together, since both scalers hold a pointer into the bridge buffer. The null
// mScaler1 makes the next Initialize build everything anew.
void CVideoConverter::DropScalers() {
  mScaler1.reset();
  mScaler2.reset();
  mBridgeBuffer.reset();
}

void CVideoConverter::Initialize() {
  if (mScaler1) return;
  EColorFormat color{};
  USHORT width = 0, height = 0;
  const bool bridge = NeedBridge(color, width, height);
  // Leaves mScaler1 null, so Convert does nothing for this frame and the next call checks again.
  if (!FramesFit(bridge, color, width)) return;
  BuildScalers(bridge, color);
  InitializeScalers();
  if (bridge) {
    InitializeWithBridge(color, width, height);
  } else {
    InitializeWithoutBridge();
  }
}

// A non-zero image width replaces the frame width as the line length. The bridge is written by one
// scaler and read by the other, so the smaller input limit covers both uses. At 4 bytes per pixel,
// an input line of 8191 pixels (32764 bytes) fits and one of 8192 does not.
bool CVideoConverter::FramesFit(bool bridge, EColorFormat bridgeColor, USHORT bridgeWidth) const {
  const USHORT inputLine = mInputImageWidth ? mInputImageWidth : mOriginalWidth;
  const USHORT outputLine = mOutputImageWidth ? mOutputImageWidth : mTargetWidth;
  return LinesFit(mInputColor, inputLine, kMaxInputLine) && LinesFit(mOutputColor, outputLine, kMaxOutputLine) &&
         (!bridge || LinesFit(bridgeColor, bridgeWidth, kMaxInputLine));
}

// Returns whether two steps are needed and, if so, the format and size of the frame between them.
// Without a bridge, width and height are not set.
bool CVideoConverter::NeedBridge(EColorFormat& color, USHORT& width, USHORT& height) {
  // Palette indices are chosen from packed 4:4:4 samples at the final size.
  if (mOutputColor == kRgb8) {
    color = kAyuv;
    width = mTargetWidth;
    height = mTargetHeight;
    return true;
  }
  // A change of family that also enlarges converts at the smaller size, then enlarges in the
  // output format.
  color = mOutputColor;
  // Both RGB families count as one here, so a change from 16-bit to byte-wise RGB goes without a
  // bridge even when it enlarges.
  if (IsRgb(mInputColor) == IsRgb(mOutputColor)) return false;
  // Going from 320x240 to 640x200 gives a bridge of 320x200: the height already shrinks in the
  // first step, so fewer pixels are converted.
  if (mTargetWidth > mOriginalWidth) {
    width = mOriginalWidth;
    height = std::min(mOriginalHeight, mTargetHeight);
    return true;
  }
  // The width does not grow here, so it takes its final value in the first step: 640x240 to
  // 320x480 gives a bridge of 320x240.
  if (mTargetHeight > mOriginalHeight) {
    width = mTargetWidth;
    height = mOriginalHeight;
    return true;
  }
  return false;
}

void CVideoConverter::BuildScalers(bool bridge, EColorFormat bridgeColor) {
  // Only what the settings built is dropped: state that an override of Reset keeps beside the
  // scalers belongs to the frames still to come.
  DropScalers();
  if (bridge) {
    mScaler1 = BuildScaler(mInputColor, bridgeColor);
    mScaler2 = BuildScaler(bridgeColor, mOutputColor);
  } else {
    mScaler1 = BuildScaler(mInputColor, mOutputColor);
  }
}

// The palette must be tested first, because FamilyOf counts it as YUV and the table would pick a
// plain YUV scaler. The input of the palette scaler is the kAyuv bridge that NeedBridge asks for.
std::unique_ptr<CVideoScaler> CVideoConverter::BuildScaler(EColorFormat input, EColorFormat output) {
  if (output == kRgb8) return std::make_unique<CPaletteVideoScaler>();
  return kScalers[FamilyOf(input)][FamilyOf(output)]();
}

void CVideoConverter::InitializeScalers() {
  // The second scaler of a bridge is never flipped: the first turns the rows while reading.
  if (mScaler1) mScaler1->SetFlip(mFlip);
}

void CVideoConverter::InitializeWithoutBridge() {
  CopyInputInfo(mScaler1.get());
  CopyOutputInfo(mScaler1.get());
}

// The outer ends take the converter's own settings and the inner ends the bridge frame. The buffer
// is attached once here and stays the same for all frames until the scalers are dropped.
void CVideoConverter::InitializeWithBridge(EColorFormat color, USHORT width, USHORT height) {
  if (!mScaler1 || !mScaler2) return;
  CopyInputInfo(mScaler1.get());
  CopyOutputInfo(mScaler2.get());
  // The whole input rectangle onto the whole bridge frame, and the whole bridge frame onto the output
  // rectangle.
  mScaler1->SetTargetWidth(width);
  mScaler1->SetTargetHeight(height);
  mScaler1->SetOutputX(0);
  mScaler1->SetOutputY(0);
  mScaler1->SetOutputWidth(width);
  mScaler1->SetOutputHeight(height);
  mScaler2->SetOriginalWidth(width);
  mScaler2->SetOriginalHeight(height);
  mScaler2->SetInputX(0);
  mScaler2->SetInputY(0);
  mScaler2->SetInputWidth(width);
  mScaler2->SetInputHeight(height);
  mScaler1->SetOutputColor(color);
  mScaler2->SetInputColor(color);
  // FramesFit has limited a bridge line to 32767 bytes, so even 65535 rows stay below 2^31 and the
  // size cannot come back as 0 through overflow. The trailing parentheses zero the buffer, so its
  // content is defined before the first frame.
  mBridgeBuffer.reset(new unsigned char[GetBufferSize(color, width, height)]());
  mScaler1->SetOutputData(mBridgeBuffer.get());
  mScaler2->SetInputData(mBridgeBuffer.get());
}

void CVideoConverter::CopyInputInfo(CVideoScaler* scaler) {
  if (!scaler) return;
  scaler->SetOriginalWidth(mOriginalWidth);
  scaler->SetOriginalHeight(mOriginalHeight);
  scaler->SetInputX(mInputX);
  scaler->SetInputY(mInputY);
  scaler->SetInputWidth(mInputWidth);
  scaler->SetInputHeight(mInputHeight);
  scaler->SetInputColor(mInputColor);
  scaler->SetInputImageWidth(static_cast<SHORT>(mInputImageWidth));
  scaler->SetInputImageHeight(static_cast<SHORT>(mInputImageHeight));
}

void CVideoConverter::CopyOutputInfo(CVideoScaler* scaler) {
  if (!scaler) return;
  scaler->SetTargetWidth(mTargetWidth);
  scaler->SetTargetHeight(mTargetHeight);
  scaler->SetOutputX(mOutputX);
  scaler->SetOutputY(mOutputY);
  scaler->SetOutputWidth(mOutputWidth);
  scaler->SetOutputHeight(mOutputHeight);
  scaler->SetOutputColor(mOutputColor);
  scaler->SetOutputImageWidth(static_cast<SHORT>(mOutputImageWidth));
  scaler->SetOutputImageHeight(static_cast<SHORT>(mOutputImageHeight));
}

// The order matters: the second scaler reads what the first has just written to the bridge buffer.
void CVideoConverter::ScaleWithBridge(unsigned char* in, unsigned char* out) {
  mScaler1->SetInputData(in);
  mScaler2->SetOutputData(out);
  mScaler1->Scale();
  mScaler2->Scale();
}

// Buffers and mask are handed over with each frame, so they can change without a new setup.
void CVideoConverter::ScaleWithoutBridge(unsigned char* in, unsigned char* out) {
  mScaler1->SetInputData(in);
  mScaler1->SetOutputData(out);
  mScaler1->SetMask(mMask);
  mScaler1->Scale();
}
