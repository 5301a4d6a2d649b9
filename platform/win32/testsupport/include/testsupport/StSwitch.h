#pragma once
// Sets a process-wide switch (a static the program's code reads) for a test's scope and puts its
// old value back at the end, whatever the test did to it meanwhile.
#include <utility>

template <typename T>
class StSwitch {
 public:
  StSwitch(T& variable, T value) : mVariable(variable), mOld(std::exchange(variable, std::move(value))) {}
  StSwitch(const StSwitch&) = delete;
  StSwitch& operator=(const StSwitch&) = delete;
  ~StSwitch() { mVariable = std::move(mOld); }

 private:
  T& mVariable;
  T mOld;
};
