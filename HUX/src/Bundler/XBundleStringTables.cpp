#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleStringTables.h"

#include "XCtr/XMFDescriptors.h"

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

constexpr HuxClassDescriptor kStringTablesDescriptor = {
    "XBundleStringTables", 0, sizeof(XBundleStringTables), nullptr, nullptr, 0, 0, 0, nullptr};
XContainerClass g_stringTablesRecord(&kStringTablesDescriptor, XInteriorNode::GetStaticClass(),
                                     &XContainerFactory<XBundleStringTables>, &RegisterStringTablesFields);
const HuxClassRegistrar g_stringTablesRegistrar(&g_stringTablesRecord);
} // namespace

XContainerClass* XBundleStringTables::GetStaticClass()
{
    return &g_stringTablesRecord;
}
