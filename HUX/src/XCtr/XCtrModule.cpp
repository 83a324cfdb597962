/*
 * Defines the XCtr module, registers it with its start and stop steps during static
 * initialisation, and writes the module's error lines to its log context.
 */
#include "XCtr/XCtrModule.h"

#include <cstdarg>

#include "XBase/HuxModuleStartRecord.h"
#include "XBase/XBaseLog.h"
#include "XCtr/HuxArray.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XContainerClass.h"

const GUID GUID_XCtr = {0x3F6A2C90, 0x71D4, 0x4B8E, {0x9A, 0x25, 0xC1, 0x07, 0x5E, 0xD3, 0x18, 0x4C}};

constinit XUnitContext g_XCtrUnitContext;
constinit HuxModule g_XCtrModule = {"XCtr", nullptr, nullptr, &GUID_XCtr, 0, &g_XCtrUnitContext, 0, 1};

namespace
{
// Statics of one file are constructed in declaration order, so the registrar runs before the start
// records that refer to the module.
HuxModuleRegistrar s_registrar(&g_XCtrModule);

// Declared in start order.
HuxModuleStartRecord s_mfImpl(&g_XCtrModule, "MFImpl", &HuxArrayManager::StartSharedEmpties,
                              &HuxArrayManager::StopSharedEmpties, 90);
HuxModuleStartRecord s_action(&g_XCtrModule, "XAction", nullptr, &XActionClass::Stop, 10);
HuxModuleStartRecord s_container(&g_XCtrModule, "XContainer", &HuxModuleNoOperation, &XContainerClass::Stop, 0);
} // namespace

void XCtrLogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    XLogLineV(g_XCtrUnitContext.GetError(), format, args);
    va_end(args);
}
