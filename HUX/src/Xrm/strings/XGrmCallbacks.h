// The callbacks bundles name by index: functions the game registers under the names of the
// string tables' "CallbackFunctions", which custom and mesh descriptors fetch and call. The
// table stores them in one form; each caller knows the form of the one it asked for.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class IXBaseResourceDescriptor;
class IXGraphSet;
class IXResourceInstance;

// The stored form.
typedef void (*XGrmCallback)();
// A descriptor's initialisation (custom resources).
typedef HRESULT (*XGrmDescriptorCallback)(IXBaseResourceDescriptor* descriptor);
// A new or destroyed instance (custom resources); the init's status is the creation's.
typedef HRESULT (*XGrmInstanceCallback)(IXResourceInstance* instance);
// A mesh's initialisation with its graph set.
typedef HRESULT (*XGrmGraphSetCallback)(IXGraphSet* graphs);

template <class F> XGrmCallback XGrmStoredCallback(F function)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
    return reinterpret_cast<XGrmCallback>(function);
#pragma GCC diagnostic pop
}

template <class F> F XGrmCallbackAs(XGrmCallback callback)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
    return reinterpret_cast<F>(callback);
#pragma GCC diagnostic pop
}
