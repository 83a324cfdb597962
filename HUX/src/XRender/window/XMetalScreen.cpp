/*
 * Makes the placeholder screen known to the class system. The registrar passes on the class record
 * during static initialisation, the record leads to Create, and the constructor adds each new
 * instance to the same record.
 */
#include "XRender/window/XMetalScreen.h"

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XRender/XRenderModule.h"

const CLSID CLSID_XMetalScreen = {
    0xF7869197, 0x1CBE, 0x41FF, {0xB2, 0xE1, 0xB8, 0x19, 0xB8, 0x73, 0x4A, 0x73}};
const IID IID_IXScreen = {0x70F381B7, 0xBFD8, 0x41DC, {0xB8, 0x14, 0x1C, 0x48, 0xC2, 0xD1, 0x38, 0x72}};
const IID IID_IXMetalScreen = {0xC1B99A63, 0xDF62, 0x4A30, {0xB7, 0x16, 0x46, 0x2F, 0x66, 0xBA, 0x32, 0x35}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XMetalScreen", 0, sizeof(XMetalScreen), &CLSID_XMetalScreen, &g_XRenderModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(XMetalScreen::GetStaticClass());
} // namespace

HuxClass* XMetalScreen::GetStaticClass()
{
    // Being a function-local static, the record is built on first use, so the registrar can ask
    // for it during start-up.
    static HuxClass record(&kDescriptor, &record, &XMetalScreen::Create);
    return &record;
}

IXUnknown* XMetalScreen::Create()
{
    return static_cast<IXMetalScreen*>(new XMetalScreen);
}

XMetalScreen::XMetalScreen()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}
