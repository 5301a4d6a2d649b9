// The class library's own resources: the texts of the status bar's keyboard indicators.
#include "mfc/CStatusBar.h"
#include "win32/Resource.h"

namespace {

const SStringResource kCaps{"CAP"};
const SStringResource kNum{"NUM"};
const SStringResource kScroll{"SCRL"};

const CResourceRegistration kResources(&kCaps, {{RT_STRING, static_cast<int>(ID_INDICATOR_CAPS), &kCaps},
                                                {RT_STRING, static_cast<int>(ID_INDICATOR_NUM), &kNum},
                                                {RT_STRING, static_cast<int>(ID_INDICATOR_SCRL), &kScroll}});

}  // namespace
