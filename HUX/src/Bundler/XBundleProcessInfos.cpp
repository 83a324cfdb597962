#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleProcessInfos.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"

namespace
{
using P = XBundleProcessInfos;
constexpr uint8_t kFirst = XInteriorNode::kFieldCount;

HRESULT RegisterProcessInfosFields(HuxClass* record)
{
    static const XFieldRecord kProcessInfos =
        XMFCtrDescriptor::Field("ProcessInfos", &P::m_processInfos, kFirst);
    static const XFieldRecord kVersion =
        XSFFloat32Descriptor::Field("BundlerVersionNumber", &P::m_bundlerVersionNumber, kFirst + 1);
    XMFCtrDescriptor::Add(record, &kProcessInfos);
    XSFFloat32Descriptor::Add(record, &kVersion);
    return XContainerClass::CompleteRegistration(record);
}

constexpr HuxClassDescriptor kProcessInfosDescriptor = {
    "XBundleProcessInfos", 0, sizeof(XBundleProcessInfos), nullptr, nullptr, 0, 0, 0, nullptr};
XContainerClass g_processInfosRecord(&kProcessInfosDescriptor, XInteriorNode::GetStaticClass(),
                                     &XContainerFactory<XBundleProcessInfos>, &RegisterProcessInfosFields);
const HuxClassRegistrar g_processInfosRegistrar(&g_processInfosRecord);
} // namespace

XContainerClass* XBundleProcessInfos::GetStaticClass()
{
    return &g_processInfosRecord;
}
