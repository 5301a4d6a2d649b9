#pragma once
// The loops' test doubles: a converter that only pretends to convert, and a log of the loop's
// broadcasts.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mediaruntime/CDirectShowLoop.h"
#include "mediaruntime/CVideoConverterAdministrator.h"

// A converter that starts whatever it is given, except the inputs named `broken`, and ends an
// item when the test says so.
class CPretendConverter final : public CVideoConverterAdministrator {
 public:
  bool Create() override {
    inputs.push_back(static_cast<const char*>(GetInputFile()));
    outputs.push_back(static_cast<const char*>(GetFilePath()));
    trims.push_back(IsTrimmed() ? std::pair{GetTrimStart(), GetTrimStop()} : std::pair{-1.0, -1.0});
    if (onCreate) onCreate();
    return GetInputFile() != broken.c_str();
  }
  bool Play() override { return true; }
  bool Stop() override { return true; }
  void Release() override {}
  double GetProgress() override { return fraction; }
  double GetEstimateTime() override { return 77; }
  // The graph's end, as the administrator passes it on.
  void Complete() { Broadcast(kGraphCompleteMessage, this, nullptr); }

  std::vector<std::string> inputs, outputs;
  std::vector<std::pair<double, double>> trims;  // -1, -1 for an item that is not trimmed
  std::string broken;
  double fraction = 0;
  std::function<void()> onCreate;
};

// The loop's broadcasts.
class CLoopLog final : public CListener {
 public:
  bool ListenToMessage(LONG message, const void*, const void*) override {
    if (message == kLoopItemStartedMessage) ++started;
    if (message == kLoopFinishedMessage) ++finished;
    return true;
  }
  int started = 0, finished = 0;
};

