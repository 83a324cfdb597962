/*
 * Registers the base class of all typed resource details, with the name and flag word they share.
 * The typed classes name this record as their parent through GetStaticClass and register only
 * their own value, so a change to the fields here reaches each of them.
 */
#include "Xrm/databanks/XResourceDetails.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "Xrm/XrmModule.h"

const CLSID CLSID_XResourceDetails = {
    0x6C0F3A21, 0x2B7E, 0x4D58, {0x9E, 0x41, 0x37, 0xA2, 0x0C, 0xD5, 0x81, 0x10}};

namespace
{
HRESULT RegisterFields(HuxClass* record)
{
    // Numbers 0 and 1 are used here and XRegisterResourceValue gives "Value" number 2, so a third
    // field added here would share that number.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &XResourceDetails::m_name, 0),
        XSFUint32Descriptor::Field("Flags", &XResourceDetails::m_flags, 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kDescriptor = {"XResourceDetails",
                                            0,
                                            sizeof(XResourceDetails),
                                            &CLSID_XResourceDetails,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XContainerClass g_record(&kDescriptor, XContainer::GetStaticClass(), &XContainerFactory<XResourceDetails>,
                         &RegisterFields);
HuxClassRegistrar s_registrar(&g_record);
} // namespace

XContainerClass* XResourceDetails::GetStaticClass()
{
    return &g_record;
}
