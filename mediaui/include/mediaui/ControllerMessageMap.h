#pragma once
// Message-map entries of the settings panels that hand a control's notification straight to a
// member of one of the panel's controllers.
#include "mfc/MessageMap.h"

// A WM_COMMAND notification (CBN_SELCHANGE, BN_CLICKED ...) of control `id`.
#define ON_CONTROLLER_COMMAND(code, id, controller, member) \
  LX_MAP_ENTRY(WM_COMMAND, code, id, id, (self->controller).member(); return TRUE)
// A WM_NOTIFY notification (NM_RELEASEDCAPTURE ...) of control `id`, answered with 0.
#define ON_CONTROLLER_NOTIFY(code, id, controller, member)                         \
  LX_MAP_ENTRY(WM_NOTIFY, code, id, id, (self->controller).member();               \
               *static_cast<AFX_NOTIFY*>(extra)->pResult = 0; return TRUE)
