/*
 * Describes the project settings class to the container system, so that a settings object can be
 * made by name and its members reached by field name. A static registrar hands over the class
 * record, the record carries the factory and the field callback, and that callback registers one
 * table tying field names to members. The inherited node fields come first, so the numbers here
 * continue after those of XInteriorNode.
 */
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
// XNode uses 0 to 3 and XInteriorNode adds 4, so kFirst is 5 and the last entry, kFirst + 27, gets
// 32. A field added to either base class shifts every number in this table.
constexpr uint8_t kFirst = XInteriorNode::kFieldCount;

HRESULT RegisterSettingsFields(HuxClass* record)
{
    // The numbers run without a gap from kFirst + 0 to kFirst + 27. ActiveSKU has no member behind
    // it but still holds kFirst + 1, so taking its row out would leave a hole. The defaults for
    // the two indices (-1), VertexBufferSize (48) and the LOD distances (350, 660, 2000) repeat
    // the member initialisers in the header; change both together, or a new object and the
    // registered default will disagree. The table is static, so it outlives this call.
    static const XFieldEntry kFields[] = {
        XMFStringDescriptor::Field("SKUNames", &S::m_skuNames, kFirst + 0),
        XBundleObsoleteField<XSFUint32Descriptor>("ActiveSKU", kFirst + 1, 4),
        XSFUint32Descriptor::Field("DefaultPreprocessFlags", &S::m_defaultPreprocessFlags, kFirst + 2),
        XSFUint32Descriptor::Field("DefaultPreprocessFlagsMask", &S::m_defaultPreprocessFlagsMask,
                                   kFirst + 3),
        XSFUint32Descriptor::Field("DefaultBitmapRenderFlags", &S::m_defaultBitmapRenderFlags, kFirst + 4),
        XSFUint32Descriptor::Field("DefaultBitmapRenderFlagsMask", &S::m_defaultBitmapRenderFlagsMask,
                                   kFirst + 5),
        XSFUint32Descriptor::Field("DefaultMeshRenderFlags", &S::m_defaultMeshRenderFlags, kFirst + 6),
        XSFUint32Descriptor::Field("DefaultMeshRenderFlagsMask", &S::m_defaultMeshRenderFlagsMask,
                                   kFirst + 7),
        XSFInt32Descriptor::Field("DefaultBundleIndex", &S::m_defaultBundleIndex, kFirst + 8,
                                  {.defaultValue = XFieldDefault(int32_t(-1))}),
        XSFInt32Descriptor::Field("DefaultSceneIndex", &S::m_defaultSceneIndex, kFirst + 9,
                                  {.defaultValue = XFieldDefault(int32_t(-1))}),
        XSFStringDescriptor::Field("ProjectEnvironmentVariable", &S::m_projectEnvironmentVariable,
                                   kFirst + 10, {.attributes = XBundleSchemaFrom(2)}),
        XSFStringDescriptor::Field("ProjectRootPath", &S::m_projectRootPath, kFirst + 11),
        XSFStringDescriptor::Field("SourcePath", &S::m_sourcePath, kFirst + 12,
                                   {.attributes = XBundleSchemaFrom(2)}),
        XMFStringDescriptor::Field("ProcessedRootPaths", &S::m_processedRootPaths, kFirst + 13),
        XMFStringDescriptor::Field("BundlesTargetPaths", &S::m_bundlesTargetPaths, kFirst + 14),
        XSFStringDescriptor::Field("PostBundleBatchFile", &S::m_postBundleBatchFile, kFirst + 15),
        XMFStringDescriptor::Field("SaveObjectPaths", &S::m_saveObjectPaths, kFirst + 16,
                                   {.attributes = XBundleSchemaFrom(3)}),
        XSFUint32Descriptor::Field("VertexBufferSize", &S::m_vertexBufferSize, kFirst + 17,
                                   {.defaultValue = XFieldDefault(uint32_t(48))}),
        XSFEnumDescriptor::Field(
            "StripMethod", &S::m_stripMethod, kFirst + 18,
            {.subType = &g_SubType_StripMethods, .defaultValue = XFieldDefault(uint32_t(kStripStandard))}),
        XSFBoolDescriptor::Field("BuildSingleStrip", &S::m_buildSingleStrip, kFirst + 19,
                                 {.defaultValue = XFieldDefault(true)}),
        XSFBoolDescriptor::Field("RemoveDuplicateShaders", &S::m_removeDuplicateShaders, kFirst + 20,
                                 {.defaultValue = XFieldDefault(true)}),
        XSFBoolDescriptor::Field("LODOverride", &S::m_lodOverride, kFirst + 21,
                                 {.attributes = XBundleSchemaFrom(5), .defaultValue = XFieldDefault(true)}),
        XSFUint32Descriptor::Field("LOD_High", &S::m_lodHigh, kFirst + 22,
                                   {.defaultValue = XFieldDefault(uint32_t(350))}),
        XSFUint32Descriptor::Field("LOD_Medium", &S::m_lodMedium, kFirst + 23,
                                   {.defaultValue = XFieldDefault(uint32_t(660))}),
        XSFUint32Descriptor::Field("LOD_Low", &S::m_lodLow, kFirst + 24,
                                   {.defaultValue = XFieldDefault(uint32_t(2000))}),
        XSFBoolDescriptor::Field("ForceRePostProcess", &S::m_forceRePostProcess, kFirst + 25),
        XSFStringDescriptor::Field("ProjectArtEnvironmentVariable", &S::m_projectArtEnvironmentVariable,
                                   kFirst + 26, {.attributes = XBundleSchemaFrom(6)}),
        XSFUint32Descriptor::Field("DxtLevel", &S::m_dxtLevel, kFirst + 27,
                                   {.attributes = XBundleSchemaFrom(7)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kSettingsDescriptor = {
    "XBundlerProjectSettings", 0, sizeof(XBundlerProjectSettings), nullptr, nullptr, 0, 0, 7, nullptr};
// GetStaticClass of the base only returns the address of its record, so fetching it here works
// whichever file's statics are built first.
XContainerClass g_settingsRecord(&kSettingsDescriptor, XInteriorNode::GetStaticClass(),
                                 &XContainerFactory<XBundlerProjectSettings>, &RegisterSettingsFields);
// Declared after the record because statics in one file are built in the order they are written,
// and the registrar must receive a constructed record.
const HuxClassRegistrar g_settingsRegistrar(&g_settingsRecord);
} // namespace

XContainerClass* XBundlerProjectSettings::GetStaticClass()
{
    return &g_settingsRecord;
}
