#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleStringTables.h"

#include "XCtr/XMFDescriptors.h"

namespace
{
using T = XBundleStringTables;
constexpr uint8_t kFirst = XInteriorNode::kFieldCount;

HRESULT RegisterStringTablesFields(HuxClass* record)
{
    static const XFieldRecord kBundleNames =
        XMFStringDescriptor::Field("BundleNames", &T::m_bundleNames, kFirst);
    static const XFieldRecord kSceneNames =
        XMFStringDescriptor::Field("SceneNames", &T::m_sceneNames, kFirst + 1);
    static const XFieldRecord kCallbacks =
        XMFStringDescriptor::Field("CallbackFunctions", &T::m_callbackFunctions, kFirst + 2);
    static const XFieldRecord kCustomData =
        XMFStringDescriptor::Field("CustomData", &T::m_customData, kFirst + 3);
    XMFStringDescriptor::Add(record, &kBundleNames);
    XMFStringDescriptor::Add(record, &kSceneNames);
    XMFStringDescriptor::Add(record, &kCallbacks);
    XMFStringDescriptor::Add(record, &kCustomData);
    return XContainerClass::CompleteRegistration(record);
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
