#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundlerProjectSettings.h"

#include "Bundler/XBundleEnums.h"
#include "Bundler/XBundleFieldAttributes.h"
#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"

namespace
{
using S = XBundlerProjectSettings;
constexpr uint8_t kFirst = XInteriorNode::kFieldCount;

HRESULT RegisterSettingsFields(HuxClass* record)
{
    static const XFieldRecord kSkuNames = XMFStringDescriptor::Field("SKUNames", &S::m_skuNames, kFirst + 0);
    static const XFieldRecord kActiveSku =
        XBundleObsoleteField("ActiveSKU", kFirst + 1, XSFUint32Descriptor::Type(), 4);
    static const XFieldRecord kPreprocess =
        XSFUint32Descriptor::Field("DefaultPreprocessFlags", &S::m_defaultPreprocessFlags, kFirst + 2);
    static const XFieldRecord kPreprocessMask = XSFUint32Descriptor::Field(
        "DefaultPreprocessFlagsMask", &S::m_defaultPreprocessFlagsMask, kFirst + 3);
    static const XFieldRecord kBitmap =
        XSFUint32Descriptor::Field("DefaultBitmapRenderFlags", &S::m_defaultBitmapRenderFlags, kFirst + 4);
    static const XFieldRecord kBitmapMask = XSFUint32Descriptor::Field(
        "DefaultBitmapRenderFlagsMask", &S::m_defaultBitmapRenderFlagsMask, kFirst + 5);
    static const XFieldRecord kMesh =
        XSFUint32Descriptor::Field("DefaultMeshRenderFlags", &S::m_defaultMeshRenderFlags, kFirst + 6);
    static const XFieldRecord kMeshMask = XSFUint32Descriptor::Field(
        "DefaultMeshRenderFlagsMask", &S::m_defaultMeshRenderFlagsMask, kFirst + 7);
    static const XFieldRecord kBundleIndex =
        XSFInt32Descriptor::Field("DefaultBundleIndex", &S::m_defaultBundleIndex, kFirst + 8,
                                  {.defaultValue = XFieldDefault(int32_t(-1))});
    static const XFieldRecord kSceneIndex =
        XSFInt32Descriptor::Field("DefaultSceneIndex", &S::m_defaultSceneIndex, kFirst + 9,
                                  {.defaultValue = XFieldDefault(int32_t(-1))});
    static const XFieldRecord kEnvironment =
        XSFStringDescriptor::Field("ProjectEnvironmentVariable", &S::m_projectEnvironmentVariable,
                                   kFirst + 10, {.attributes = XBundleSchemaFrom(2)});
    static const XFieldRecord kRootPath =
        XSFStringDescriptor::Field("ProjectRootPath", &S::m_projectRootPath, kFirst + 11);
    static const XFieldRecord kSourcePath = XSFStringDescriptor::Field(
        "SourcePath", &S::m_sourcePath, kFirst + 12, {.attributes = XBundleSchemaFrom(2)});
    static const XFieldRecord kProcessedRoots =
        XMFStringDescriptor::Field("ProcessedRootPaths", &S::m_processedRootPaths, kFirst + 13);
    static const XFieldRecord kTargetPaths =
        XMFStringDescriptor::Field("BundlesTargetPaths", &S::m_bundlesTargetPaths, kFirst + 14);
    static const XFieldRecord kBatchFile =
        XSFStringDescriptor::Field("PostBundleBatchFile", &S::m_postBundleBatchFile, kFirst + 15);
    static const XFieldRecord kSavePaths = XMFStringDescriptor::Field(
        "SaveObjectPaths", &S::m_saveObjectPaths, kFirst + 16, {.attributes = XBundleSchemaFrom(3)});
    static const XFieldRecord kVertexBuffer =
        XSFUint32Descriptor::Field("VertexBufferSize", &S::m_vertexBufferSize, kFirst + 17,
                                   {.defaultValue = XFieldDefault(uint32_t(48))});
    static const XFieldRecord kStripMethod = XSFEnumDescriptor::Field(
        "StripMethod", &S::m_stripMethod, kFirst + 18,
        {.subType = &g_SubType_StripMethods, .defaultValue = XFieldDefault(uint32_t(kStripStandard))});
    static const XFieldRecord kSingleStrip = XSFBoolDescriptor::Field(
        "BuildSingleStrip", &S::m_buildSingleStrip, kFirst + 19, {.defaultValue = XFieldDefault(true)});
    static const XFieldRecord kRemoveDuplicates =
        XSFBoolDescriptor::Field("RemoveDuplicateShaders", &S::m_removeDuplicateShaders, kFirst + 20,
                                 {.defaultValue = XFieldDefault(true)});
    static const XFieldRecord kLodOverride =
        XSFBoolDescriptor::Field("LODOverride", &S::m_lodOverride, kFirst + 21,
                                 {.attributes = XBundleSchemaFrom(5), .defaultValue = XFieldDefault(true)});
    static const XFieldRecord kLodHigh = XSFUint32Descriptor::Field(
        "LOD_High", &S::m_lodHigh, kFirst + 22, {.defaultValue = XFieldDefault(uint32_t(350))});
    static const XFieldRecord kLodMedium = XSFUint32Descriptor::Field(
        "LOD_Medium", &S::m_lodMedium, kFirst + 23, {.defaultValue = XFieldDefault(uint32_t(660))});
    static const XFieldRecord kLodLow = XSFUint32Descriptor::Field(
        "LOD_Low", &S::m_lodLow, kFirst + 24, {.defaultValue = XFieldDefault(uint32_t(2000))});
    static const XFieldRecord kForceRePost =
        XSFBoolDescriptor::Field("ForceRePostProcess", &S::m_forceRePostProcess, kFirst + 25);
    static const XFieldRecord kArtEnvironment =
        XSFStringDescriptor::Field("ProjectArtEnvironmentVariable", &S::m_projectArtEnvironmentVariable,
                                   kFirst + 26, {.attributes = XBundleSchemaFrom(6)});
    static const XFieldRecord kDxtLevel = XSFUint32Descriptor::Field("DxtLevel", &S::m_dxtLevel, kFirst + 27,
                                                                     {.attributes = XBundleSchemaFrom(7)});

    XMFStringDescriptor::Add(record, &kSkuNames);
    XSFUint32Descriptor::Add(record, &kActiveSku);
    XSFUint32Descriptor::Add(record, &kPreprocess);
    XSFUint32Descriptor::Add(record, &kPreprocessMask);
    XSFUint32Descriptor::Add(record, &kBitmap);
    XSFUint32Descriptor::Add(record, &kBitmapMask);
    XSFUint32Descriptor::Add(record, &kMesh);
    XSFUint32Descriptor::Add(record, &kMeshMask);
    XSFInt32Descriptor::Add(record, &kBundleIndex);
    XSFInt32Descriptor::Add(record, &kSceneIndex);
    XSFStringDescriptor::Add(record, &kEnvironment);
    XSFStringDescriptor::Add(record, &kRootPath);
    XSFStringDescriptor::Add(record, &kSourcePath);
    XMFStringDescriptor::Add(record, &kProcessedRoots);
    XMFStringDescriptor::Add(record, &kTargetPaths);
    XSFStringDescriptor::Add(record, &kBatchFile);
    XMFStringDescriptor::Add(record, &kSavePaths);
    XSFUint32Descriptor::Add(record, &kVertexBuffer);
    XSFEnumDescriptor::Add(record, &kStripMethod);
    XSFBoolDescriptor::Add(record, &kSingleStrip);
    XSFBoolDescriptor::Add(record, &kRemoveDuplicates);
    XSFBoolDescriptor::Add(record, &kLodOverride);
    XSFUint32Descriptor::Add(record, &kLodHigh);
    XSFUint32Descriptor::Add(record, &kLodMedium);
    XSFUint32Descriptor::Add(record, &kLodLow);
    XSFBoolDescriptor::Add(record, &kForceRePost);
    XSFStringDescriptor::Add(record, &kArtEnvironment);
    XSFUint32Descriptor::Add(record, &kDxtLevel);
    return XContainerClass::CompleteRegistration(record);
}

constexpr HuxClassDescriptor kSettingsDescriptor = {
    "XBundlerProjectSettings", 0, sizeof(XBundlerProjectSettings), nullptr, nullptr, 0, 0, 7, nullptr};
XContainerClass g_settingsRecord(&kSettingsDescriptor, XInteriorNode::GetStaticClass(),
                                 &XContainerFactory<XBundlerProjectSettings>, &RegisterSettingsFields);
const HuxClassRegistrar g_settingsRegistrar(&g_settingsRecord);
} // namespace

XContainerClass* XBundlerProjectSettings::GetStaticClass()
{
    return &g_settingsRecord;
}
