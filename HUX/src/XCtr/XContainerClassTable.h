// Inside the container machinery: the process-wide container-class table (a slot per class
// index, null when free), the binding records given to RegisterIndexBindings, and the action
// system's rebuild hook. Plain data, constant-initialised; changed on the thread that
// initialises classes.
#pragma once

#include "XCtr/XContainerClass.h"

namespace XCtrClassTable
{
XCtrPtrList<XContainerClass>& Classes();
XCtrPtrList<HuxComponentRecord>& Bindings();
} // namespace XCtrClassTable
