/*
 * Registers the folder's name, child nodes and version. Folders nest because the child type is the
 * common node base, from which the folder itself derives.
 */
#include "XS/shaderlibrary/XShaderLibraryFolder.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSceneDataSubTypes.h"

const CLSID CLSID_XShaderLibraryFolder = {
    0xAFBEA398, 0x407D, 0x415F, {0xB1, 0x56, 0xBB, 0x5C, 0x4E, 0xC8, 0x70, 0xD5}};

namespace
{
const XSFieldAttributes kVersionAttributes("Schema", "2");

HRESULT RegisterShaderLibraryFolderFields(HuxClass* record)
{
    using C = XShaderLibraryFolder;
    // Version has no default in its entry, and the member starts at 0, unlike the shader instance,
    // whose entry and member share 0.99.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &C::m_name, 0),
        XMFCtrDescriptor::Field("Nodes", &C::m_nodes, 1, {.subType = &g_SubType_XShaderLibraryNode}),
        XSFFloat32Descriptor::Field("Version", &C::m_version, 2, {.attributes = kVersionAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XShaderLibraryFolder, XShaderLibraryNode, 2, RegisterShaderLibraryFolderFields)
