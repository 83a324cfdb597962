/*
 * Keeps a shader's program text together with its language code as two serialized fields, and lets
 * code make such an object directly through Create instead of loading it.
 */
#include "XS/programs/XPSShaderSource.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSNew.h"

const CLSID CLSID_XPSShaderSource = {
    0x75790ECB, 0xEA8C, 0xCF30, {0x96, 0x89, 0x67, 0x4E, 0x6D, 0x23, 0x6A, 0x26}};

const char* const g_PsProgLanguage_Items[] = {"kPsProgLanguage_Cg",  "kPsProgLanguage_GLSL",
                                              "kPsProgLanguage_PS4", "kPsProgLanguage_XBOne",
                                              "kPsProgLanguage_Num", nullptr};
const XSubTypeRecord g_SubType_PsProgLanguage = {"PsProgLanguage", 0, g_PsProgLanguage_Items};

namespace
{
HRESULT RegisterShaderSourceFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Program", &XPSShaderSource::m_program, 0),
        XSFEnumDescriptor::Field("Language", &XPSShaderSource::m_language, 1,
                                 {.subType = &g_SubType_PsProgLanguage}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPSShaderSource, XContainer, 0, RegisterShaderSourceFields)

XPSShaderSource* XPSShaderSource::Create(uint32_t language, const char* text)
{
    // A failed allocation is passed on as null, so callers must check the result before using it.
    XPSShaderSource* source = XSNew<XPSShaderSource>();
    if (source == nullptr)
        return nullptr;
    source->m_program = text;
    // Stored as given, with no range check; the caller is responsible for passing a value that
    // g_PsProgLanguage_Items names.
    source->m_language = language;
    return source;
}
