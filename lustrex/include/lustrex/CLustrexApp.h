#pragma once
// The program's application: the DirectShow application of the engine under the program's own
// id and splash picture. Its start registers the filter modules beside the executable the first
// time it runs from a folder, then opens the main frame.
#include "mediaruntime/CZelkinDirectShowApp.h"

class CLustrexApp : public CZelkinDirectShowApp {
 public:
  CLustrexApp();

  // FALSE, with no frame, when the base's start or the frame's creation fails.
  BOOL InitInstance() override;

  // Registers the modules of the application folder unless they were registered from that folder
  // already; the registrations have ended on return.
  static void RegisterModulesOnce();

  // The settings dialog with the MPEG audio channel, taken back only on OK.
  void Options();

 protected:
  DECLARE_MESSAGE_MAP()
};
