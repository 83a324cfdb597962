// The static part every scene container class repeats: its class descriptor (name, CLSID,
// version, the "XS" module), its class record under the parent's, the per-file registrar that
// puts it on the start-up chain, and Class::GetStaticClass. One use per class source file.
#pragma once

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"
#include "XS/core/XSModule.h"

// Class names CLSID_<Class>, derives from Parent (which has a GetStaticClass) and is created
// through XContainerFactory<Class>; Registration is its field-registration callback.
#define XS_DEFINE_CONTAINER_CLASS(Class, Parent, Version, Registration)                                      \
    namespace                                                                                                \
    {                                                                                                        \
    constexpr HuxClassDescriptor kClassDescriptor_##Class = {                                                \
        #Class, 0, sizeof(Class), &CLSID_##Class, &g_XSModule, 0, 0, Version, nullptr};                      \
    XContainerClass g_classRecord_##Class(&kClassDescriptor_##Class, Parent::GetStaticClass(),               \
                                          &XContainerFactory<Class>, &Registration);                         \
    const HuxClassRegistrar g_classRegistrar_##Class(&g_classRecord_##Class);                                \
    }                                                                                                        \
    XContainerClass* Class::GetStaticClass()                                                                 \
    {                                                                                                        \
        return &g_classRecord_##Class;                                                                       \
    }

// The registration of a class that declares no fields of its own.
HRESULT XSRegisterNoFields(HuxClass* record);
