#pragma once
// A listener that counts the commits of entry fields and entry combos, by sender.
#include <algorithm>
#include <vector>

#include "uikit/CEntryField.h"

class CEntryCommits : public CListener {
 public:
  bool ListenToMessage(LONG message, const void* first, const void*) override {
    if (message == kEntryCommittedMessage) firsts.push_back(first);
    return true;
  }
  int Of(const void* sender) const { return static_cast<int>(std::count(firsts.begin(), firsts.end(), sender)); }
  std::vector<const void*> firsts;
};
