#pragma once
// The id of the running application, which selects application-specific templates and texts.
// The first instance constructed is the process-wide one until it is destroyed.
#include "win32/Types.h"

constexpr ULONG kLustrexApplicationId = 42967;

class StApplicationId {
 public:
  explicit StApplicationId(ULONG id = 0);
  // Copies take the id only and never become the process-wide instance.
  StApplicationId(const StApplicationId& other);
  StApplicationId& operator=(const StApplicationId& other);
  virtual ~StApplicationId();

  void SetId(ULONG id) { mId = id; }
  ULONG GetId() const { return mId; }

  // The process-wide instance's id, 0 when there is none.
  static ULONG Id();

 private:
  ULONG mId;
};
