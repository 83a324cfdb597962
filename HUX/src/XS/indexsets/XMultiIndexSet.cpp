/*
 * Registers XMultiIndexSet as an index array that refers to four other index arrays, and releases
 * those references in a fixed order on destruction.
 */
#include "XS/indexsets/XMultiIndexSet.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XMultiIndexSet = {
    0x5834DADC, 0x96BB, 0x427B, {0x96, 0xA4, 0x60, 0xB1, 0xE8, 0xB3, 0xF2, 0x53}};

namespace
{
HRESULT RegisterMultiIndexSetFields(HuxClass* record)
{
    using M = XMultiIndexSet;
    // One set of options serves all four fields, naming XIndexArray as the type they refer to.
    constexpr XFieldOptions kIndexList = {.subType = &g_SubType_XIndexArray};
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("PositionIndices", &M::m_positionIndices, 1, kIndexList),
        XSFCtrDescriptor::Field("NormalIndices", &M::m_normalIndices, 2, kIndexList),
        XSFCtrDescriptor::Field("ColorIndices", &M::m_colorIndices, 3, kIndexList),
        XSFCtrDescriptor::Field("TexCoordIndices", &M::m_texCoordIndices, 4, kIndexList),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XMultiIndexSet, XIndexArray, 0, RegisterMultiIndexSetFields)

XMultiIndexSet::~XMultiIndexSet()
{
    // Left to the compiler, members would be released in reverse order of declaration, texture
    // coordinates first; these resets keep the order the header states.
    m_positionIndices.Reset();
    m_normalIndices.Reset();
    m_colorIndices.Reset();
    m_texCoordIndices.Reset();
}
