/*
 * Puts one stored attribute on the shaders a walk reaches. SetShaderAttribute must come before the
 * walk, and the method table then picks a handler by node class. Simple shaders are edited through
 * XSPutAttribute, while shader instances use their own AddShaderAttribute.
 */
#include "XS/actions/optimise/XSetShaderAttributeAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XCtr/XFieldRecord.h"
#include "XS/actions/optimise/XSAttributeLists.h"
#include "XS/core/XSModule.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaders/XSimpleShader.h"

const IID IID_IXSetShaderAttributeAction = {
    0x4C90E2B7, 0x85AF, 0x4163, {0xB0, 0x7D, 0x2A, 0x61, 0xCE, 0x93, 0x58, 0x1F}};
const CLSID CLSID_XSetShaderAttributeAction = {
    0xE58D16A0, 0x4C27, 0x4B9E, {0x83, 0xF1, 0x6D, 0x0A, 0xB2, 0x45, 0x9C, 0x78}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;

// Each handler casts its node without a check, so a row's class id must match the type its handler
// expects. The null row ends the table.
const XActionMethodEntry kSetAttributeMethods[] = {
    {&CLSID_XSimpleShader, &XSetAttributeSimpleShader, kPlain, 0},
    {&CLSID_XPsShaderInstance, &XSetAttributeShaderInstance, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods = XActionMethodsRecord(
    &CLSID_XSetShaderAttributeAction, "XSetShaderAttributeAction_Methods", kSetAttributeMethods);
constexpr HuxClassDescriptor kDescriptor = {"XSetShaderAttributeAction",
                                            0,
                                            sizeof(XSetShaderAttributeAction),
                                            &CLSID_XSetShaderAttributeAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XSetShaderAttributeAction>,
                     &g_methods);
// Registers g_class at start-up and so must follow it in this file.
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XSetShaderAttributeAction::GetStaticClass()
{
    return &g_class;
}

// A new attribute takes the place of the previous one. Null is accepted and makes both handlers
// leave their nodes alone.
HRESULT XSetShaderAttributeAction::SetShaderAttribute(XAttribute* attribute)
{
    m_attribute = attribute;
    return S_OK;
}

// XSPutAttribute works on any owner, hence the field offset. Its status is not passed on, so the
// walk gets S_OK either way. The same attribute pointer goes to each shader, so they share one
// object and a later change to it reaches them together.
HRESULT XSetAttributeSimpleShader(XActionBase* action, XContainer* node)
{
    XAttribute* attribute = XSetShaderAttributeAction::Of(action)->GetShaderAttribute();
    if (attribute != nullptr)
        XSPutAttribute(node, XFieldOffsetOf(&XSimpleShader::m_attributes), attribute);
    return S_OK;
}

HRESULT XSetAttributeShaderInstance(XActionBase* action, XContainer* node)
{
    // The attribute is read from the action for each node, so the handler keeps no state of its
    // own.
    XAttribute* attribute = XSetShaderAttributeAction::Of(action)->GetShaderAttribute();
    if (attribute != nullptr)
        static_cast<XPsShaderInstance*>(node)->AddShaderAttribute(attribute);
    return S_OK;
}
