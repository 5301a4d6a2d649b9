#pragma once
// Another program dropping files on a point of the screen through the X drag-and-drop protocol:
// the drop tool runs beside the test, which goes on handling its windows' messages meanwhile.
#include <string>
#include <vector>

#include <sys/types.h>

namespace uitest {

class COtherProgramDrop {
 public:
  COtherProgramDrop() = default;
  ~COtherProgramDrop() { Result(); }
  COtherProgramDrop(const COtherProgramDrop&) = delete;
  COtherProgramDrop& operator=(const COtherProgramDrop&) = delete;

  // `tool` is the drop tool's path; false when it cannot be started.
  bool Start(const char* tool, int x, int y, const std::vector<std::string>& paths);
  // Waits for the tool's word: 0 the drop was taken, 1 refused, -1 no drop ran.
  int Result();

 private:
  pid_t mDropper = 0;
};

}  // namespace uitest
