// The description of one named data resource in a data bank: its name and a flag word. The
// typed details classes (integers, strings, floats, vectors, colours, containers) derive from
// it and add one "Value" field; the data resource manager creates its resources from them.
// A container made by its class's factory; the bank's arrays hold the references.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XResourceDetails;

class XResourceDetails : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XString m_name;
    uint32_t m_flags = 0;

protected:
    template <class T> friend IXUnknown* ::XContainerFactory();
    XResourceDetails() = default;
};

// The field registration of a details class: its one own field, "Value", after the base's
// Name (0) and Flags (1).
template <class Descriptor, auto Member> HRESULT XRegisterResourceValue(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        Descriptor::Field("Value", Member, 2),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// A class record for details class T (its descriptor names the class), under XResourceDetails.
#define XRESOURCE_DETAILS_RECORD(T, Descriptor)                                                              \
    constexpr HuxClassDescriptor kDescriptor = {#T, 0, sizeof(T), &CLSID_##T, &g_XrmModule,                  \
                                                0,  0, 0,         nullptr};                                  \
    XContainerClass g_record(&kDescriptor, XResourceDetails::GetStaticClass(), &XContainerFactory<T>,        \
                             &XRegisterResourceValue<Descriptor, &T::m_value>);                              \
    HuxClassRegistrar s_registrar(&g_record);
