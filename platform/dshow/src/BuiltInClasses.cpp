// The runtime's classes, creatable by class id as soon as the library is loaded.
#include "CFilterGraph.h"
#include "CFilterMapper.h"
#include "CSystemClock.h"
#include "CSystemDeviceEnum.h"
#include "com/BuiltInClass.h"
#include "dshow/Devices.h"

namespace {

const StBuiltInClass sFilterGraph(CLSID_FilterGraph, CreateComObject<CFilterGraph>);
const StBuiltInClass sFilterMapper(CLSID_FilterMapper2, CreateComObject<CFilterMapper>);
const StBuiltInClass sSystemDeviceEnum(CLSID_SystemDeviceEnum, CreateComObject<CSystemDeviceEnum>);
const StBuiltInClass sSystemClock(CLSID_SystemClock, CreateComObject<CSystemClock>);

}  // namespace
