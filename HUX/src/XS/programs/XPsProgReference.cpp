/*
 * Registers the reference's three fields and turns a resolved program into a device function name.
 * SetProg stores the program that resolution found, GetProg reads it back, and
 * GetDeviceFunctionName works from that program's class and the reference's own m_name. Until
 * SetProg has been given a program, no function name can be formed.
 */
#include "XS/programs/XPsProgReference.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/programs/XPsFragProg.h"
#include "XS/programs/XPsSkinnedVertProg.h"
#include "XS/programs/XPsVertProg.h"

const CLSID CLSID_XPsProgReference = {
    0xAD6C5F10, 0xC42B, 0x4DAF, {0x88, 0x92, 0xB3, 0x0A, 0x84, 0x8F, 0x8D, 0x23}};

namespace
{
using R = XPsProgReference;

const XSFieldAttributes kTypeAttributes("Schema", "2");

HRESULT RegisterProgReferenceFields(HuxClass* record)
{
    // Numbering goes on from XPsProg's six fields. The default of "Type" repeats the initializer
    // of m_type, so the two have to change together.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &R::m_name, 6),
        XSFCtrDescriptor::Field("Prog", &R::m_prog, 7,
                                {.flags = kXSField_Runtime, .subType = &g_SubType_XPsProg}),
        XSFEnumDescriptor::Field("Type", &R::m_type, 8,
                                 {.subType = &g_SubType_PsProgTypeEnum,
                                  .attributes = kTypeAttributes.Get(),
                                  .defaultValue = XFieldDefault(uint32_t(kPsProgType_Vert))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsProgReference, XPsProg, 2, RegisterProgReferenceFields)

XPsProgReference::~XPsProgReference()
{
    // The body runs before members are destroyed, so the program is released while m_name still
    // exists.
    m_prog.Reset();
}

XPsProg* XPsProgReference::GetProg() const
{
    return XSCast<XPsProg>(m_prog.Get());
}

void XPsProgReference::SetProg(XPsProg* program)
{
    // The changed flag is not touched, as "Prog" is runtime state.
    m_prog = program != nullptr ? static_cast<IXSerializable*>(program) : nullptr;
}

bool XPsProgReference::GetDeviceFunctionName(XString* out) const
{
    const XPsProg* program = GetProg();
    if (program == nullptr || out == nullptr)
        return false;
    // The program's class decides, not m_type. A reference named "Sky" that holds an XPsFragProg
    // gives "Sky_fs", whatever its "Type" says.
    HuxClass* kind = const_cast<XPsProg*>(program)->GetClass();
    const char* suffix = nullptr;
    // XPsSkinnedVertProg derives from XPsProg directly, so the XPsVertProg test alone would miss
    // it.
    if (XSIsKindOf(kind, XPsVertProg::GetStaticClass()) ||
        XSIsKindOf(kind, XPsSkinnedVertProg::GetStaticClass()))
        suffix = "_vs";
    else if (XSIsKindOf(kind, XPsFragProg::GetStaticClass()))
        suffix = "_fs";
    // Geometry and export programs end here, before out is written.
    if (suffix == nullptr)
        return false;
    *out = m_name;
    *out += suffix;
    return true;
}
