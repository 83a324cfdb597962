/*
 * Defines the module's global records and, through static objects built at load time, registers
 * the module and its start records. Each start record pairs an optional start hook with a stop
 * hook and a priority; the small functions here adapt cleanup calls to the hook signature.
 */
#include "XBase/XBaseModule.h"

#include "XBase/HuxClass.h"
#include "XBase/HuxComponentRegistry.h"
#include "XBase/HuxModuleStartRecord.h"
#include "XBase/ValueTypeInfo.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XTypeConverter.h"

const GUID GUID_XBase = {0x5C0B7A11, 0x3E2D, 0x4F6A, {0x8B, 0x19, 0x2D, 0x44, 0x6E, 0x01, 0x0B, 0xA5}};

// Both globals are constant-initialised, so static objects elsewhere can point at them or use them
// before this file's own constructors have run.
constinit XUnitContext g_XBaseUnitContext;
constinit HuxModule g_XBaseModule = {"XBase", nullptr, nullptr, &GUID_XBase, 0, &g_XBaseUnitContext, 0, 1};

namespace
{
HRESULT ReleaseDefaultStorage()
{
    SetDefaultStorage(nullptr);
    return S_OK;
}

HRESULT ReleaseClassObservers()
{
    HuxClass::ReleaseObservers();
    return S_OK;
}

HuxModuleRegistrar s_registrar(&g_XBaseModule);

// Declared in start order among equal priorities.
HuxModuleStartRecord s_stringAlloc(&g_XBaseModule, "XStringAlloc", &HuxModuleNoOperation, &HuxModuleNoOperation,
                                   120);
HuxModuleStartRecord s_componentRegistry(&g_XBaseModule, "ComponentRegistry", nullptr, &HuxComponentRegistry::Clear, 10);
HuxModuleStartRecord s_storage(&g_XBaseModule, "Storage", nullptr, &ReleaseDefaultStorage, 10);
// Listed ahead of the converters at equal priority, so the holder is already following when they
// start.
HuxModuleStartRecord s_valueType(&g_XBaseModule, "ValueType", &XBase::ValueTypeInfo::StartTypeConverterHolder,
                                 &XBase::ValueTypeInfo::StopTypeConverterHolder, 0);
HuxModuleStartRecord s_baseTypeConverters(&g_XBaseModule, "BaseTypeConverters", &XTypeConverter::StartBaseConverters,
                                          &XTypeConverter::StopBaseConverters, 0);
HuxModuleStartRecord s_huxClass(&g_XBaseModule, "HuxClass", nullptr, &ReleaseClassObservers, 0);
HuxModuleStartRecord s_huxmo(&g_XBaseModule, "Huxmo", nullptr, &HuxModuleNoOperation, -100);
} // namespace
