#pragma once
// The id of the running application. The shared libraries serve several applications; code that
// differs between them asks Id(). The first instance constructed is the process-wide one.
#include "win32/Types.h"

constexpr ULONG kLustrexApplicationId = 42967;

class StApplicationId {
 public:
  explicit StApplicationId(ULONG id = 0);
  // A copy takes the id only and never becomes the process-wide instance.
  StApplicationId(const StApplicationId& other);
  StApplicationId& operator=(const StApplicationId& other);
  virtual ~StApplicationId();

  void SetId(ULONG id) { mId = id; }
  ULONG GetId() const { return mId; }

  // The process-wide instance's id, 0 while there is none.
  static ULONG Id();

 private:
  ULONG mId;
  static StApplicationId* sId;
};
