// The static part every animation container class repeats: its class descriptor (name,
// CLSID, version 0, the "XSAnim" module), its class record under the parent's (XContainer's
// unless the _UNDER form names another), the per-file registrar that puts it on the start-up
// chain, and Class::GetStaticClass. One use per class source file.
#pragma once

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"
#include "XSAnim/XSAnimModule.h"

#define XSANIM_DEFINE_CONTAINER_CLASS_UNDER(Class, Parent, Registration)                                     \
    namespace                                                                                                \
    {                                                                                                        \
    constexpr HuxClassDescriptor kClassDescriptor_##Class = {                                                \
        #Class, 0, sizeof(Class), &CLSID_##Class, &g_XSAnimModule, 0, 0, 0, nullptr};                        \
    XContainerClass g_classRecord_##Class(&kClassDescriptor_##Class, Parent::GetStaticClass(),               \
                                          &XContainerFactory<Class>, &Registration);                         \
    const HuxClassRegistrar g_classRegistrar_##Class(&g_classRecord_##Class);                                \
    }                                                                                                        \
    XContainerClass* Class::GetStaticClass()                                                                 \
    {                                                                                                        \
        return &g_classRecord_##Class;                                                                       \
    }

#define XSANIM_DEFINE_CONTAINER_CLASS(Class, Registration)                                                   \
    XSANIM_DEFINE_CONTAINER_CLASS_UNDER(Class, XContainer, Registration)
