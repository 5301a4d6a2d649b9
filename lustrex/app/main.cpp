// Lustrex: the application object is made before the loop starts, on a display opened for it.
#include <cstdio>

#include "lustrex/CLustrexApp.h"
#include "mfc/CWinApp.h"
#include "wxpeer/CWxBackend.h"

namespace {

CLustrexApp sApp;

}  // namespace

int main(int argc, char** argv) {
  CWxBackend backend;
  if (!backend.Open(argc, argv)) {
    std::fprintf(stderr, "lustrex: no display to open\n");
    return 1;
  }
  const int code = AfxWinMain();
  backend.Close();
  return code;
}
