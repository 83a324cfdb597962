// The static part of a render-state attribute class, as XS_DEFINE_CONTAINER_CLASS gives the
// other scene classes: the class descriptor, a kind-3 class record whose factory gives each new
// object its class's state slot, the registrar, and Class::GetStaticClass. The registration
// callback is wrapped so that a class receives its slot once its fields are registered. One use
// per attribute class source file; later attribute kinds (fog) use it too.
#pragma once

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XContainerClass.h"
#include "XS/attributes/XAttribute.h"
#include "XS/core/XSModule.h"

// Registration, then the class's state slot.
template <HuxFieldRegistrationFunc Registration> HRESULT XSRegisterAttributeClass(HuxClass* record)
{
    const HRESULT hr = Registration(record);
    if (SUCCEEDED(hr))
        XAttribute::AssignStateSlot(record);
    return hr;
}

#define XS_DEFINE_ATTRIBUTE_CLASS(Class, Parent, Version, Registration)                                      \
    namespace                                                                                                \
    {                                                                                                        \
    constexpr HuxClassDescriptor kClassDescriptor_##Class = {                                                \
        #Class, 0, sizeof(Class), &CLSID_##Class, &g_XSModule, 0, 0, Version, nullptr};                      \
    XContainerClass g_classRecord_##Class(&kClassDescriptor_##Class, Parent::GetStaticClass(),               \
                                          &XAttributeFactory<Class>,                                         \
                                          &XSRegisterAttributeClass<Registration>, kHuxKind_Attribute);      \
    const HuxClassRegistrar g_classRegistrar_##Class(&g_classRecord_##Class);                                \
    }                                                                                                        \
    XContainerClass* Class::GetStaticClass()                                                                 \
    {                                                                                                        \
        return &g_classRecord_##Class;                                                                       \
    }
