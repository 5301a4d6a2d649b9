#pragma once
// Everything of the COM layer in one include.
#include "com/BuiltInClass.h"
#include "com/Guid.h"
#include "com/HResult.h"
#include "com/Moniker.h"
#include "com/PropertyBag.h"
#include "com/Runtime.h"
#include "com/Unknown.h"
#include "com/Variant.h"
