/*
 * Registers the data resource manager's class and makes its instances: the registrar asks for the
 * class record during static initialisation, and the record carries Create as its factory.
 */
#include "Xrm/XDataResourceManager.h"

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "Xrm/XrmModule.h"

const CLSID CLSID_XDataResourceManager = {
    0x5E02B9C7, 0xD483, 0x4175, {0x92, 0xAF, 0x3C, 0x61, 0x0E, 0xB8, 0x27, 0xD4}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XDataResourceManager",
                                            0,
                                            sizeof(XDataResourceManager),
                                            &CLSID_XDataResourceManager,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(XDataResourceManager::GetStaticClass());
} // namespace

HuxClass* XDataResourceManager::GetStaticClass()
{
    // Local to the function, so it is built on first use, whichever caller comes first. It takes
    // its own address, which is valid before construction ends.
    static HuxClass record(&kDescriptor, &record, &XDataResourceManager::Create);
    return &record;
}

IXUnknown* XDataResourceManager::Create()
{
    return static_cast<IXTypedObject*>(new XDataResourceManager);
}

XDataResourceManager::XDataResourceManager()
{
    // Enters each new object under its class record, whether or not Create made it.
    HuxClass::AddInstance(GetStaticClass(), this);
}

HRESULT XDataResourceManager::Initialise()
{
    m_initialised = true;
    return S_OK;
}
