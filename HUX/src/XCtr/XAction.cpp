#include "XCtr/XAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XCtrModule.h"

const CLSID CLSID_XAction = {0xCFD71DBE, 0xACAC, 0x4502, {0xBB, 0x0E, 0xFD, 0xBB, 0x9E, 0x43, 0xE6, 0x63}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XAction", 0, sizeof(XAction), &CLSID_XAction, &g_XCtrModule, 0,
                                            0,         0, nullptr};
// The base action's "_Methods" record belongs to the scene module, not to this record.
XActionClass g_actionClass(&kDescriptor, &g_actionClass, &XActionFactory<XAction>);
HuxClassRegistrar s_registrar(&g_actionClass);
} // namespace

XActionClass* XAction::GetStaticClass()
{
    return &g_actionClass;
}

HuxClass* XActionRootClass()
{
    return &g_actionClass;
}
