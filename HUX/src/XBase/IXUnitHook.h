// The hook every engine module's context offers the module start pass: Start opens the
// module's log streams, Stop (kept for a shutdown that nothing runs) closes them.
#pragma once

#include "XBase/HuxTypes.h"

struct HuxModule;

class IXUnitHook
{
public:
    virtual ~IXUnitHook() = default;
    virtual HRESULT Start(HuxModule* module) = 0;
    virtual HRESULT Stop() = 0;
};
