#include "quicktime/QtMovies.h"

#include <atomic>

namespace {

// The users of each level: the readers of one program start and end them on several threads.
std::atomic<int> sMediaLayerUsers{0};
std::atomic<int> sMovieToolboxUsers{0};

// One taken back, never below none: an end without its start changes nothing.
void Release(std::atomic<int>& users) {
  for (int count = users.load(); count > 0 && !users.compare_exchange_weak(count, count - 1);) {
  }
}

}  // namespace

OSErr InitializeQTML(long) {
  ++sMediaLayerUsers;
  return noErr;
}

void TerminateQTML() { Release(sMediaLayerUsers); }

OSErr EnterMovies() {
  if (sMediaLayerUsers.load() == 0) return kQtErrMediaLayerNotStarted;
  ++sMovieToolboxUsers;
  return noErr;
}

void ExitMovies() { Release(sMovieToolboxUsers); }

bool MoviesEntered() { return sMovieToolboxUsers.load() > 0; }
