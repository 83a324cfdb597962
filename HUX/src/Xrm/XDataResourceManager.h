// XDataResourceManager: the manager of data resources (text, string tables, tuning), made
// through the object registry by the task application base, which keeps it and initialises it
// once with the rendering.
#pragma once

#include "XBase/HuxObject.h"

extern const CLSID CLSID_XDataResourceManager;

class XDataResourceManager : public HuxObject<IXTypedObject, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XDataResourceManager)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override { return GetStaticClass(); }

    // Once; a second call does nothing.
    virtual HRESULT Initialise();
    bool IsInitialised() const { return m_initialised; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    XDataResourceManager();
    ~XDataResourceManager() override = default;

private:
    bool m_initialised = false;
};
