#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleNode.h"

#include "Bundler/XBundleFieldAttributes.h"
#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"

namespace
{
using N = XBundleNode;
constexpr uint8_t kFirst = XInteriorNode::kFieldCount;
constexpr XFieldOptions kMinusOne = {.defaultValue = XFieldDefault(int32_t(-1))};

HRESULT RegisterBundleNodeFields(HuxClass* record)
{
    static const XFieldRecord kType = XSFEnumDescriptor::Field(
        "Type", &N::m_type, kFirst + 0,
        {.subType = &g_SubType_eContainerTypes, .defaultValue = XFieldDefault(uint32_t(kNode))});
    static const XFieldRecord kResourceName =
        XSFStringDescriptor::Field("ResourceName", &N::m_resourceName, kFirst + 1);
    static const XFieldRecord kUniqueId = XSFPointerDescriptor::Field("UniqueId", &N::m_uniqueId, kFirst + 2);
    static const XFieldRecord kBundleIndex =
        XSFInt32Descriptor::Field("BundleIndex", &N::m_bundleIndex, kFirst + 3, kMinusOne);
    static const XFieldRecord kSceneIndex =
        XSFInt32Descriptor::Field("SceneIndex", &N::m_sceneIndex, kFirst + 4, kMinusOne);
    static const XFieldRecord kInheritBundle =
        XSFBoolDescriptor::Field("InheritBundleIndex", &N::m_inheritBundleIndex, kFirst + 5);
    static const XFieldRecord kInheritScene =
        XSFBoolDescriptor::Field("InheritSceneIndex", &N::m_inheritSceneIndex, kFirst + 6);
    static const XFieldRecord kBitmapFlags =
        XSFUint32Descriptor::Field("BitmapRenderingFlags", &N::m_bitmapRenderingFlags, kFirst + 7);
    static const XFieldRecord kBitmapMask =
        XSFUint32Descriptor::Field("BitmapRenderingFlagsMask", &N::m_bitmapRenderingFlagsMask, kFirst + 8);
    static const XFieldRecord kMeshFlags =
        XSFUint32Descriptor::Field("MeshRenderingFlags", &N::m_meshRenderingFlags, kFirst + 9);
    static const XFieldRecord kMeshMask =
        XSFUint32Descriptor::Field("MeshRenderingFlagsMask", &N::m_meshRenderingFlagsMask, kFirst + 10);
    static const XFieldRecord kPreprocess =
        XMFUint32Descriptor::Field("PreprocessFlags", &N::m_preprocessFlags, kFirst + 11);
    static const XFieldRecord kPreprocessMask =
        XMFUint32Descriptor::Field("PreprocessFlagsMask", &N::m_preprocessFlagsMask, kFirst + 12);
    static const XFieldRecord kActive =
        XMFUint8Descriptor::Field("ActiveFlag", &N::m_activeFlag, kFirst + 13);
    static const XFieldRecord kTreeItem =
        XSFPointerDescriptor::Field("TreeViewItem", &N::m_treeViewItem, kFirst + 14);
    static const XFieldRecord kTreeExpanded =
        XSFBoolDescriptor::Field("TreeViewExpanded", &N::m_treeViewExpanded, kFirst + 15);
    static const XFieldRecord kLowStamps =
        XMFUint32Descriptor::Field("LowTimeStamps", &N::m_lowTimeStamps, kFirst + 16);
    static const XFieldRecord kHighStamps =
        XMFUint32Descriptor::Field("HighTimeStamps", &N::m_highTimeStamps, kFirst + 17);
    static const XFieldRecord kSavePath =
        XSFStringDescriptor::Field("SaveObjectPath", &N::m_saveObjectPath, kFirst + 18);
    static const XFieldRecord kItemsGuid = XMFUint8Descriptor::Field(
        "ItemsGuid", &N::m_itemsGuid, kFirst + 19, {.attributes = XBundleSchemaFrom(2)});
    static const XFieldRecord kProcessInfo = XSFCtrDescriptor::Field(
        "ProcessInfo", &N::m_processInfo, kFirst + 20, {.flags = kXField_NotSerialised});
    static const XFieldRecord kBaseInit = XSFInt32Descriptor::Field(
        "BaseInitCallbackFunctionIndex", &N::m_baseInitCallbackFunctionIndex, kFirst + 21,
        {.attributes = XBundleSchemaFrom(3), .defaultValue = XFieldDefault(int32_t(-1))});
    static const XFieldRecord kBaseInstanceInit = XSFInt32Descriptor::Field(
        "BaseInstanceInitCallbackFunctionIndex", &N::m_baseInstanceInitCallbackFunctionIndex, kFirst + 22,
        {.attributes = XBundleSchemaFrom(3), .defaultValue = XFieldDefault(int32_t(-1))});
    static const XFieldRecord kBaseInstanceDelete = XSFInt32Descriptor::Field(
        "BaseInstanceDeleteCallbackFunctionIndex", &N::m_baseInstanceDeleteCallbackFunctionIndex, kFirst + 23,
        {.attributes = XBundleSchemaFrom(4), .defaultValue = XFieldDefault(int32_t(-1))});
    static const XFieldRecord kBaseCustomData = XSFInt32Descriptor::Field(
        "BaseCustomDataIndex", &N::m_baseCustomDataIndex, kFirst + 24,
        {.attributes = XBundleSchemaFrom(3), .defaultValue = XFieldDefault(int32_t(-1))});
    static const XFieldRecord kSubstitute = XSFStringDescriptor::Field(
        "SubstituteImagePath", &N::m_substituteImagePath, kFirst + 25, {.attributes = XBundleSchemaFrom(5)});

    XSFEnumDescriptor::Add(record, &kType);
    XSFStringDescriptor::Add(record, &kResourceName);
    XSFPointerDescriptor::Add(record, &kUniqueId);
    XSFInt32Descriptor::Add(record, &kBundleIndex);
    XSFInt32Descriptor::Add(record, &kSceneIndex);
    XSFBoolDescriptor::Add(record, &kInheritBundle);
    XSFBoolDescriptor::Add(record, &kInheritScene);
    XSFUint32Descriptor::Add(record, &kBitmapFlags);
    XSFUint32Descriptor::Add(record, &kBitmapMask);
    XSFUint32Descriptor::Add(record, &kMeshFlags);
    XSFUint32Descriptor::Add(record, &kMeshMask);
    XMFUint32Descriptor::Add(record, &kPreprocess);
    XMFUint32Descriptor::Add(record, &kPreprocessMask);
    XMFUint8Descriptor::Add(record, &kActive);
    XSFPointerDescriptor::Add(record, &kTreeItem);
    XSFBoolDescriptor::Add(record, &kTreeExpanded);
    XMFUint32Descriptor::Add(record, &kLowStamps);
    XMFUint32Descriptor::Add(record, &kHighStamps);
    XSFStringDescriptor::Add(record, &kSavePath);
    XMFUint8Descriptor::Add(record, &kItemsGuid);
    XSFCtrDescriptor::Add(record, &kProcessInfo);
    XSFInt32Descriptor::Add(record, &kBaseInit);
    XSFInt32Descriptor::Add(record, &kBaseInstanceInit);
    XSFInt32Descriptor::Add(record, &kBaseInstanceDelete);
    XSFInt32Descriptor::Add(record, &kBaseCustomData);
    XSFStringDescriptor::Add(record, &kSubstitute);
    return XContainerClass::CompleteRegistration(record);
}

constexpr HuxClassDescriptor kBundleNodeDescriptor = {
    "XBundleNode", 0, sizeof(XBundleNode), nullptr, nullptr, 0, 0, 5, nullptr};
XContainerClass g_bundleNodeRecord(&kBundleNodeDescriptor, XInteriorNode::GetStaticClass(),
                                   &XContainerFactory<XBundleNode>, &RegisterBundleNodeFields);
const HuxClassRegistrar g_bundleNodeRegistrar(&g_bundleNodeRecord);
} // namespace

XContainerClass* XBundleNode::GetStaticClass()
{
    return &g_bundleNodeRecord;
}

XString XBundleNode::GetSourcePath()
{
    return XString();
}

XString XBundleNode::GetOutputName()
{
    return XString();
}

uint32_t XBundleNode::GetRenderFlags()
{
    return 0;
}

XString XBundleFileNamePart(const XString& path, bool hux)
{
    XString copy = path;
    copy.Replace("/", "\\");
    int lastSeparator = -1;
    for (int at = copy.FindChar('\\'); at >= 0; at = copy.FindChar('\\', at + 1))
        lastSeparator = at;
    if (lastSeparator < 0)
    {
        copy += ".hux";
        return copy;
    }
    const uint32_t start = static_cast<uint32_t>(lastSeparator) + 1;
    XString name = copy.Mid(start, copy.GetLength() - start);
    if (hux)
        name += ".hux";
    return name;
}
