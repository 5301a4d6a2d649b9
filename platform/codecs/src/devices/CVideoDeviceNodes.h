#pragma once
// The video capture devices present: webcams and other Video4Linux2 nodes that capture, and DV
// camcorders on IEEE 1394 (FireWire units that speak AV/C). Read from the device nodes each
// time; none on a machine without them.
#include <string>
#include <vector>

struct SVideoDeviceNode {
  std::string name;  // what the device calls itself
  std::string path;  // /dev/videoN, or the FireWire node's sysfs folder
  bool dv = false;
};

// Webcams first, in node order, then camcorders.
std::vector<SVideoDeviceNode> ListVideoDeviceNodes();
