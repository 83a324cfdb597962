/*
 * Registers the four name tables of a bundler project as string-array fields of one tree node. The
 * class record passes the factory and the field callback on, and the registrar takes the record's
 * address once it is built. The class keeps the lists only; matching an index to a name is left to
 * its users.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleStringTables.h"

#include "XCtr/XMFDescriptors.h"

// Usable from other files because the header's extern declaration comes first; a const object
// without one would be private to this file.
const CLSID CLSID_XBundleStringTables = {
    0x58C02D7E, 0x96A1, 0x4B3F, {0x8D, 0x24, 0x71, 0xE9, 0x0C, 0x5B, 0xA3, 0x46}};

namespace
{
using T = XBundleStringTables;
constexpr uint8_t kFirst = XInteriorNode::kFieldCount;

HRESULT RegisterStringTablesFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFStringDescriptor::Field("BundleNames", &T::m_bundleNames, kFirst),
        XMFStringDescriptor::Field("SceneNames", &T::m_sceneNames, kFirst + 1),
        XMFStringDescriptor::Field("CallbackFunctions", &T::m_callbackFunctions, kFirst + 2),
        XMFStringDescriptor::Field("CustomData", &T::m_customData, kFirst + 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// The fourth value points at the class id, where bundler classes without an id of their own pass
// null.
constexpr HuxClassDescriptor kStringTablesDescriptor = {"XBundleStringTables",
                                                        0,
                                                        sizeof(XBundleStringTables),
                                                        &CLSID_XBundleStringTables,
                                                        nullptr,
                                                        0,
                                                        0,
                                                        0,
                                                        nullptr};
XContainerClass g_stringTablesRecord(&kStringTablesDescriptor, XInteriorNode::GetStaticClass(),
                                     &XContainerFactory<XBundleStringTables>, &RegisterStringTablesFields);
const HuxClassRegistrar g_stringTablesRegistrar(&g_stringTablesRecord);
} // namespace

XContainerClass* XBundleStringTables::GetStaticClass()
{
    return &g_stringTablesRecord;
}
