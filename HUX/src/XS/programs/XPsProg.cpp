/*
 * Registers the fields that the program classes inherit and files a program's sources by language.
 * SetSource and FindSource both walk m_shaderProgs from the front and match on the m_language of
 * the stored source, so they agree on which source stands for a language. Array edits go through
 * XContainer's helpers, which are given the field's offset. SetSource leaves the changed flag to
 * its caller, while SetSrcFileName sets it itself.
 */
#include "XS/programs/XPsProg.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/programs/XPSShaderSource.h"

const CLSID CLSID_XPsProg = {0x85745ECB, 0xEA8C, 0x4F30, {0x96, 0x89, 0x87, 0x4E, 0x9D, 0x23, 0x9A, 0x22}};

// A name's position is its enum value: kPsProgType_Geo is 3 and stands fourth. A new stage has to
// take the same place in both lists, ahead of the closing null.
const char* const g_PsProgTypeEnum_Items[] = {"kPsProgType_Frag",        "kPsProgType_Vert",
                                              "kPsProgType_SkinnedVert", "kPsProgType_Geo",
                                              "kPsProgType_Export",      nullptr};
const XSubTypeRecord g_SubType_PsProgTypeEnum = {"PsProgTypeEnum", 0, g_PsProgTypeEnum_Items};

namespace
{
using P = XPsProg;

// The single text is marked obsolete at 6, the number at which "ShaderProgs" comes in and with
// which the class is defined below.
const XSFieldAttributes kShaderProgAttributes("Obsolete", "6");
const XSFieldAttributes kShaderProgsAttributes("Schema", "6");
const XSFieldAttributes kApiHandleAttributes("Schema", "4");
const XSFieldAttributes kSrcFileNameAttributes("Schema", "2");
const XSFieldAttributes kInfoFlagsAttributes("Schema", "5");

HRESULT RegisterProgFields(HuxClass* record)
{
    // Indices 0 to 5 make up kFieldCount (6), the obsolete entry included. Subclasses number their
    // own fields from 6, so adding one here moves theirs.
    static const XFieldEntry kFields[] = {
        // Before version 6 a program held a single source text; it is read and dropped.
        XSObsoleteField<XSFStringDescriptor>("ShaderProg", 0, kShaderProgAttributes),
        XMFCtrDescriptor::Field(
            "ShaderProgs", &P::m_shaderProgs, 1,
            {.subType = &g_SubType_XPSShaderSource, .attributes = kShaderProgsAttributes.Get()}),
        XSFUint32Descriptor::Field("ApiHandle", &P::m_apiHandle, 2,
                                   {.flags = kXSField_Runtime, .attributes = kApiHandleAttributes.Get()}),
        XSFBoolDescriptor::Field("Compiled", &P::m_compiled, 3, {.flags = kXSField_Runtime}),
        XSFStringDescriptor::Field("SrcFileName", &P::m_srcFileName, 4, &P::GetSrcFileName,
                                   &P::SetSrcFileName, {.attributes = kSrcFileNameAttributes.Get()}),
        XSFUint32Descriptor::Field("InfoFlags", &P::m_infoFlags, 5,
                                   {.attributes = kInfoFlagsAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsProg, XContainer, 6, RegisterProgFields)

void XPsProg::SetSrcFileName(const XString& value)
{
    m_srcFileName = value;
    // Assigning m_srcFileName directly would skip this mark.
    XSMarkChanged(this);
}

// The language passed must equal source->m_language, because later searches read only the stored
// source. With Cg and GLSL filed, a new GLSL source replaces item 1, while a PS4 source becomes
// item 2.
HRESULT XPsProg::SetSource(uint32_t language, XPSShaderSource* source)
{
    if (source == nullptr)
        return E_POINTER;
    const uint32_t offset = XFieldOffsetOf(&XPsProg::m_shaderProgs);
    IXSerializable* const* items = m_shaderProgs.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0, n = m_shaderProgs.GetCount(); i < n; ++i)
    {
        const XPSShaderSource* existing = XSCast<XPSShaderSource>(items[i]);
        // Returning at once also means that items, fetched before the edit, is not read after it.
        if (existing != nullptr && existing->m_language == language)
            return XContainer::SetArrayFieldItem(this, offset, static_cast<IXSerializable*>(source), i);
    }
    return XContainer::AppendToArrayField(this, offset, static_cast<IXSerializable*>(source));
}

XPSShaderSource* XPsProg::FindSource(uint32_t language) const
{
    IXSerializable* const* items = m_shaderProgs.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0, n = m_shaderProgs.GetCount(); i < n; ++i)
    {
        // Elements that are not an XPSShaderSource are passed over. The result is borrowed: no
        // reference is added.
        XPSShaderSource* source = XSCast<XPSShaderSource>(items[i]);
        if (source != nullptr && source->m_language == language)
            return source;
    }
    return nullptr;
}
