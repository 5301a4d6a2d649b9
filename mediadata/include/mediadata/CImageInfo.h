#pragma once
// A picture's size and displayed aspect ratio (width over height). While no aspect ratio is set
// (0), the first complete size gives one.
#include "mediadata/CPersistClass.h"

constexpr LONG kImageInfoWidthCode = MakeFourCharCode("iing");
constexpr LONG kImageInfoHeightCode = MakeFourCharCode("iinh");
constexpr LONG kImageInfoAspectRatioCode = MakeFourCharCode("iink");

class CImageInfo : public CPersistClass<CImageInfo, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("iinf");
  static const CMetaClass sMetaClass;

  bool SetWidth(unsigned short width);
  unsigned short GetWidth() const { return mWidth; }
  bool SetHeight(unsigned short height);
  unsigned short GetHeight() const { return mHeight; }
  // Within 0.0001 of 4/3 or 16/9 the ratio becomes exactly that.
  bool SetAspectRatio(double ratio);
  double GetAspectRatio() const { return mAspectRatio; }

  void SaveSelf(CPersistStorage& storage) const override;
  // Re-applies the aspect ratio read, so a ratio saved with six decimals snaps back (and
  // announces it). Values read are held to the bounds the setters keep: a size goes through
  // ValidateWidth and ValidateHeight, and a ratio the class does not accept leaves the one it had.
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  // 4/3 or 16/9 exactly when the ratio lies within 0.0001 of one; else the ratio.
  static double SnapAspectRatio(double ratio);

  virtual unsigned short ValidateWidth(unsigned short width) const { return width; }
  virtual void SideEffectWidthChanged() { DeriveAspectRatio(); }
  virtual unsigned short ValidateHeight(unsigned short height) const { return height; }
  virtual void SideEffectHeightChanged() { DeriveAspectRatio(); }
  // A ratio the class does not accept keeps the stored one; any ratio here.
  virtual bool AcceptsAspectRatio(double ratio) const { return true; }
  virtual double ValidateAspectRatio(double ratio) const {
    return AcceptsAspectRatio(ratio) ? SnapAspectRatio(ratio) : mAspectRatio;
  }
  virtual void SideEffectAspectRatioChanged() {}

 private:
  void DeriveAspectRatio();

  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  double mAspectRatio = 0;
};
