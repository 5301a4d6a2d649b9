#pragma once
// Shared by the data model tests: a listener that records every notification it hears.
#include <vector>

#include "enginebase/CBroadcaster.h"

struct SNotice {
  LONG code;
  const CBroadcaster* sender;
  bool operator==(const SNotice&) const = default;
};

class CNoticeRecorder : public CListener {
 public:
  // Listens to every given broadcaster.
  template <class... Broadcasters>
  explicit CNoticeRecorder(Broadcasters&... broadcasters) {
    (broadcasters.AddListener(this), ...);
  }
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR, LONG_PTR) override {
    heard.push_back({code, sender});
    return true;
  }
  std::vector<LONG> Codes() const {
    std::vector<LONG> codes;
    for (const SNotice& notice : heard) codes.push_back(notice.code);
    return codes;
  }
  std::vector<SNotice> heard;
};
