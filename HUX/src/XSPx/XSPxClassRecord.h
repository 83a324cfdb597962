// The static part every particle container class repeats: its class descriptor (name, CLSID,
// version, the "XSPx" module), its class record under the parent's, the per-file registrar that
// puts it on the start-up chain, and Class::GetStaticClass. One use per class source file.
#pragma once

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"
#include "XSPx/XSPxModule.h"

#define XSPX_DEFINE_CONTAINER_CLASS(Class, Parent, Version, Registration)                                    \
    namespace                                                                                                \
    {                                                                                                        \
    constexpr HuxClassDescriptor kClassDescriptor_##Class = {                                                \
        #Class, 0, sizeof(Class), &CLSID_##Class, &g_XSPxModule, 0, 0, Version, nullptr};                    \
    XContainerClass g_classRecord_##Class(&kClassDescriptor_##Class, Parent::GetStaticClass(),               \
                                          &XContainerFactory<Class>, &Registration);                         \
    const HuxClassRegistrar g_classRegistrar_##Class(&g_classRecord_##Class);                                \
    }                                                                                                        \
    XContainerClass* Class::GetStaticClass()                                                                 \
    {                                                                                                        \
        return &g_classRecord_##Class;                                                                       \
    }
