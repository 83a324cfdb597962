/*
 * Registers a library entry's name and program and gives typed access to the program. The program
 * is stored as an IXSerializable, so SetProg converts on the way in and GetProg casts on the way
 * out.
 */
#include "XS/programs/XShaderProgLibraryReference.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSProgSubTypes.h"

const CLSID CLSID_XShaderProgLibraryReference = {
    0xCD366D77, 0xC4FA, 0x4FFA, {0x97, 0x67, 0xAE, 0x92, 0x5F, 0x63, 0x8B, 0xB8}};

namespace
{
using E = XShaderProgLibraryReference;

HRESULT RegisterLibraryReferenceFields(HuxClass* record)
{
    // Numbering continues after XPsProg's 0 to 5.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &E::m_name, 6),
        XSFCtrDescriptor::Field("Prog", &E::m_prog, 7, {.subType = &g_SubType_XPsProg}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XShaderProgLibraryReference, XPsProg, 0, RegisterLibraryReferenceFields)

XShaderProgLibraryReference::~XShaderProgLibraryReference()
{
    m_prog.Reset();
}

XPsProg* XShaderProgLibraryReference::GetProg() const
{
    // The pointer is borrowed and lasts only while something holds the program.
    return XSCast<XPsProg>(m_prog.Get());
}

void XShaderProgLibraryReference::SetProg(XPsProg* program)
{
    // The changed flag is left to the caller.
    m_prog = program != nullptr ? static_cast<IXSerializable*>(program) : nullptr;
}
