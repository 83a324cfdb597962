/*
 * Describes the data bank class to the container system, so that banks can be created by class id
 * and their fields found by name. The class record ties together the descriptor, the factory and
 * RegisterFields, and the registrar then receives that record. RegisterFields lists the section
 * byte first and then one array per resource kind, each with the name of its element class.
 */
#include "Xrm/databanks/XDataBank.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "Xrm/XrmModule.h"

const CLSID CLSID_XDataBank = {0x6C0F3A21, 0x2B7E, 0x4D58, {0x9E, 0x41, 0x37, 0xA2, 0x0C, 0xD5, 0x81, 0x20}};

namespace
{
// The element classes of the arrays, by name.
const XSubTypeRecord kIntDetails = {"XIntResourceDetails", 0, nullptr};
const XSubTypeRecord kUintDetails = {"XUintResourceDetails", 0, nullptr};
const XSubTypeRecord kStringDetails = {"XStringResourceDetails", 0, nullptr};
const XSubTypeRecord kFloatDetails = {"XFloatResourceDetails", 0, nullptr};
const XSubTypeRecord kVectorDetails = {"XVectorResourceDetails", 0, nullptr};
// Serves two arrays, ContainerResources and StringTableResources, because both hold elements of
// this class.
const XSubTypeRecord kContainerDetails = {"XContainerResourceDetails", 0, nullptr};
const XSubTypeRecord kColorDetails = {"XColorResourceDetails", 0, nullptr};

HRESULT RegisterFields(HuxClass* record)
{
    using B = XDataBank;
    // The table is static, so its entries outlive the call; the subtype records they point to are
    // at namespace scope for the same lifetime. The section takes number 0 and the arrays take 1
    // to 8.
    static const XFieldEntry kFields[] = {
        XSFUint8Descriptor::Field("Section", &B::m_section, 0),
        XMFCtrDescriptor::Field("IntResources", &B::m_intResources, 1, {.subType = &kIntDetails}),
        XMFCtrDescriptor::Field("UintResources", &B::m_uintResources, 2, {.subType = &kUintDetails}),
        XMFCtrDescriptor::Field("StringResources", &B::m_stringResources, 3, {.subType = &kStringDetails}),
        XMFCtrDescriptor::Field("FloatResources", &B::m_floatResources, 4, {.subType = &kFloatDetails}),
        XMFCtrDescriptor::Field("VectorResources", &B::m_vectorResources, 5, {.subType = &kVectorDetails}),
        XMFCtrDescriptor::Field("ContainerResources", &B::m_containerResources, 6,
                                {.subType = &kContainerDetails}),
        XMFCtrDescriptor::Field("StringTableResources", &B::m_stringTableResources, 7,
                                {.subType = &kContainerDetails}),
        XMFCtrDescriptor::Field("ColorResources", &B::m_colorResources, 8, {.subType = &kColorDetails}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kDescriptor = {
    "XDataBank", 0, sizeof(XDataBank), &CLSID_XDataBank, &g_XrmModule, 0, 0, 0, nullptr};
XContainerClass g_record(&kDescriptor, XContainer::GetStaticClass(), &XContainerFactory<XDataBank>,
                         &RegisterFields);
// Defined after g_record because objects in one source file are constructed in order, so the
// record is complete before the registrar receives its address.
HuxClassRegistrar s_registrar(&g_record);
} // namespace

XContainerClass* XDataBank::GetStaticClass()
{
    return &g_record;
}
