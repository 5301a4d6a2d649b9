// A library for the module, version and resource tests: one exported function, a known
// version and resources of its own.
#include "win32/Resource.h"

extern "C" __attribute__((visibility("default"))) int LxTestModuleAnswer() { return 42; }

namespace {

const SStringResource kShared{"the module's"};
const SStringResource kOwn{"only in the module"};
const CResourceRegistration sResources(&sResources, {
    {RT_STRING, 7, &kShared},
    {RT_STRING, 8, &kOwn},
});

}  // namespace
