#include "XS/vertexsets/XVertexDataSet.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XVertexDataSet = {
    0xC5E4D088, 0xA8CA, 0x4A64, {0xA6, 0xED, 0xA1, 0x75, 0x34, 0xCB, 0x42, 0x71}};

namespace
{
HRESULT RegisterVertexDataSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        // The record default of SlHandle is 0 although a new set holds -1; being runtime only, the
        // default never meets an archive.
        XSFInt32Descriptor::Field("SlHandle", &XVertexDataSet::m_slHandle, 0, {.flags = kXSField_Runtime}),
        XSFInt32Descriptor::Field("VbHandle", &XVertexDataSet::m_vbHandle, 1, {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XVertexDataSet, XContainer, 0, RegisterVertexDataSetFields)
