// Host functions that scene layers call while they are drawn. The host registers each under a
// name with the scene script before parsing; every "Call Function" statement adds a call to a
// layer, and the render manager makes each active call of a layer it draws with the call's
// binding, its argument text and a state word the function may set bits in.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"
#include "XBase/XString.h"

struct SceneFunctionBinding;

// The result is ignored.
typedef HRESULT (*SceneFunction)(SceneFunctionBinding* binding, const XString& argument, uint32_t* state);

// What a call hands its function.
struct SceneFunctionBinding
{
    HuxPtr<IXUnknown> Object; // none unless a host binds one
    SceneFunction Function = nullptr;
    XString Argument; // a second reference to the call's argument text
    uint8_t Active = 1;
};

struct SceneFunctionCall
{
    XString Argument;
    XString Name;
    SceneFunctionBinding Binding;
};
