#include "XS/actions/scene/XUpdateAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/core/XSModule.h"
#include "XS/nodes/XCore.h"

const IID IID_IXUpdateAction = {0xB84754CB, 0x61CD, 0x4ED7, {0xA7, 0x23, 0xD2, 0x35, 0x36, 0x1E, 0xB5, 0xA6}};
const CLSID CLSID_XUpdateAction = {
    0xCDEDB560, 0xE50D, 0x4BA1, {0xB7, 0xF1, 0x24, 0x19, 0xBA, 0xAE, 0x43, 0xDB}};

namespace
{
HRESULT Nothing(XActionBase*, XContainer*)
{
    return S_OK;
}

// Everything does nothing; the transform entries stay, being protected, and then hand the core
// to this table's XMatrix entry, which is the XCore one: nothing again.
const XActionMethodEntry kUpdateMethods[] = {
    {&CLSID_XContainer, &Nothing, kXActionMethod_Plain, 0},
    {&CLSID_XCore, &Nothing, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XUpdateAction, "XUpdateAction_Methods", kUpdateMethods);
constexpr HuxClassDescriptor kDescriptor = {
    "XUpdateAction", 0, sizeof(XUpdateAction), &CLSID_XUpdateAction, &g_XSModule, 0, 0, 0, nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XUpdateAction>, &g_methods);
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XUpdateAction::GetStaticClass()
{
    return &g_class;
}
