/*
 * Registers a tree node that holds the list of processing records and the bundler's version
 * number.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleProcessInfos.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"

namespace
{
using P = XBundleProcessInfos;
// XInteriorNode's count is the first free index, so the list gets kFirst and the version number
// kFirst + 1.
constexpr uint8_t kFirst = XInteriorNode::kFieldCount;

HRESULT RegisterProcessInfosFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("ProcessInfos", &P::m_processInfos, kFirst),
        XSFFloat32Descriptor::Field("BundlerVersionNumber", &P::m_bundlerVersionNumber, kFirst + 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kProcessInfosDescriptor = {
    "XBundleProcessInfos", 0, sizeof(XBundleProcessInfos), nullptr, nullptr, 0, 0, 0, nullptr};
XContainerClass g_processInfosRecord(&kProcessInfosDescriptor, XInteriorNode::GetStaticClass(),
                                     &XContainerFactory<XBundleProcessInfos>, &RegisterProcessInfosFields);
// Defined after the record, so that the record is already constructed when this constructor
// receives its address.
const HuxClassRegistrar g_processInfosRegistrar(&g_processInfosRecord);
} // namespace

XContainerClass* XBundleProcessInfos::GetStaticClass()
{
    return &g_processInfosRecord;
}
