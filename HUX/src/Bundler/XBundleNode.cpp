/*
 * Registers the 26 fields that bundler nodes share, supplies the plain node's empty answers and
 * derives file names from paths. The class record carries the factory and the field callback, and
 * the registrar is built after it with its address. Resource kinds name this record as their base,
 * number their own fields after these and override the getters they need. Several of them pass a
 * stored path through XBundleFileNamePart to get their output name.
 */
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
// Matches the -1 that the bundle and scene index members start with. Rows that also need a version
// attribute spell the default out themselves.
constexpr XFieldOptions kMinusOne = {.defaultValue = XFieldDefault(int32_t(-1))};

HRESULT RegisterBundleNodeFields(HuxClass* record)
{
    // The rows run from kFirst + 0 to kFirst + 25 and must agree with kFieldCount, XInteriorNode's
    // count plus 26. Resource kinds take kFieldCount as their first index, so a 27th row without
    // raising it would share an index with their first field. ProcessInfo takes an index too,
    // although it is flagged as not serialised.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field(
            "Type", &N::m_type, kFirst + 0,
            {.subType = &g_SubType_eContainerTypes, .defaultValue = XFieldDefault(uint32_t(kNode))}),
        XSFStringDescriptor::Field("ResourceName", &N::m_resourceName, kFirst + 1),
        XSFPointerDescriptor::Field("UniqueId", &N::m_uniqueId, kFirst + 2),
        XSFInt32Descriptor::Field("BundleIndex", &N::m_bundleIndex, kFirst + 3, kMinusOne),
        XSFInt32Descriptor::Field("SceneIndex", &N::m_sceneIndex, kFirst + 4, kMinusOne),
        XSFBoolDescriptor::Field("InheritBundleIndex", &N::m_inheritBundleIndex, kFirst + 5),
        XSFBoolDescriptor::Field("InheritSceneIndex", &N::m_inheritSceneIndex, kFirst + 6),
        XSFUint32Descriptor::Field("BitmapRenderingFlags", &N::m_bitmapRenderingFlags, kFirst + 7),
        XSFUint32Descriptor::Field("BitmapRenderingFlagsMask", &N::m_bitmapRenderingFlagsMask, kFirst + 8),
        XSFUint32Descriptor::Field("MeshRenderingFlags", &N::m_meshRenderingFlags, kFirst + 9),
        XSFUint32Descriptor::Field("MeshRenderingFlagsMask", &N::m_meshRenderingFlagsMask, kFirst + 10),
        XMFUint32Descriptor::Field("PreprocessFlags", &N::m_preprocessFlags, kFirst + 11),
        XMFUint32Descriptor::Field("PreprocessFlagsMask", &N::m_preprocessFlagsMask, kFirst + 12),
        XMFUint8Descriptor::Field("ActiveFlag", &N::m_activeFlag, kFirst + 13),
        XSFPointerDescriptor::Field("TreeViewItem", &N::m_treeViewItem, kFirst + 14),
        XSFBoolDescriptor::Field("TreeViewExpanded", &N::m_treeViewExpanded, kFirst + 15),
        XMFUint32Descriptor::Field("LowTimeStamps", &N::m_lowTimeStamps, kFirst + 16),
        XMFUint32Descriptor::Field("HighTimeStamps", &N::m_highTimeStamps, kFirst + 17),
        XSFStringDescriptor::Field("SaveObjectPath", &N::m_saveObjectPath, kFirst + 18),
        XMFUint8Descriptor::Field("ItemsGuid", &N::m_itemsGuid, kFirst + 19,
                                  {.attributes = XBundleSchemaFrom(2)}),
        XSFCtrDescriptor::Field("ProcessInfo", &N::m_processInfo, kFirst + 20,
                                {.flags = kXField_NotSerialised}),
        XSFInt32Descriptor::Field(
            "BaseInitCallbackFunctionIndex", &N::m_baseInitCallbackFunctionIndex, kFirst + 21,
            {.attributes = XBundleSchemaFrom(3), .defaultValue = XFieldDefault(int32_t(-1))}),
        XSFInt32Descriptor::Field(
            "BaseInstanceInitCallbackFunctionIndex", &N::m_baseInstanceInitCallbackFunctionIndex, kFirst + 22,
            {.attributes = XBundleSchemaFrom(3), .defaultValue = XFieldDefault(int32_t(-1))}),
        XSFInt32Descriptor::Field(
            "BaseInstanceDeleteCallbackFunctionIndex", &N::m_baseInstanceDeleteCallbackFunctionIndex,
            kFirst + 23, {.attributes = XBundleSchemaFrom(4), .defaultValue = XFieldDefault(int32_t(-1))}),
        XSFInt32Descriptor::Field(
            "BaseCustomDataIndex", &N::m_baseCustomDataIndex, kFirst + 24,
            {.attributes = XBundleSchemaFrom(3), .defaultValue = XFieldDefault(int32_t(-1))}),
        XSFStringDescriptor::Field("SubstituteImagePath", &N::m_substituteImagePath, kFirst + 25,
                                   {.attributes = XBundleSchemaFrom(5)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kBundleNodeDescriptor = {
    "XBundleNode", 0, sizeof(XBundleNode), nullptr, nullptr, 0, 0, 5, nullptr};
XContainerClass g_bundleNodeRecord(&kBundleNodeDescriptor, XInteriorNode::GetStaticClass(),
                                   &XContainerFactory<XBundleNode>, &RegisterBundleNodeFields);
const HuxClassRegistrar g_bundleNodeRegistrar(&g_bundleNodeRecord);
} // namespace

XContainerClass* XBundleNode::GetStaticClass()
{
    // Only takes an address, so the call is valid even during another file's static
    // initialisation, before this record has been constructed.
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

// Traced for "art/ui/logo.png": the slashes become backslashes, the last one is at 6, so the name
// starts at 7 and takes 15 - 7 = 8 characters, "logo.png". With hux set the result is
// "logo.png.hux".
XString XBundleFileNamePart(const XString& path, bool hux)
{
    XString copy = path;
    copy.Replace("/", "\\");
    int lastSeparator = -1;
    // Each search starts one past the last hit; starting at the hit itself would find the same
    // backslash again and never end.
    for (int at = copy.FindChar('\\'); at >= 0; at = copy.FindChar('\\', at + 1))
        lastSeparator = at;
    // Without a directory part the suffix is added whatever hux says: "logo" gives "logo.hux", and
    // an empty path gives ".hux".
    if (lastSeparator < 0)
    {
        copy += ".hux";
        return copy;
    }
    // For a path that ends in a separator, start equals the length: "art/" has both at 4, so the
    // name is empty and, with hux set, the result is just ".hux".
    const uint32_t start = static_cast<uint32_t>(lastSeparator) + 1;
    XString name = copy.Mid(start, copy.GetLength() - start);
    if (hux)
        name += ".hux";
    return name;
}
