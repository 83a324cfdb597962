// XMusicInstance: a placeholder engine object for music, which the game plays as ordinary
// events; made through the object registry by whoever wants one, and doing nothing.
#pragma once

#include "XBase/HuxObject.h"
#include "XSound/IXMusicInstance.h"

class HuxClass;

extern const CLSID CLSID_XMusicInstance;

class XMusicInstance final : public HuxObject<IXMusicInstance, HUX::OnHeap>
{
public:
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XMusicInstance)
    HUX_INTERFACE_ENTRY(IXMusicInstance)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXMusicInstance)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override;

    HRESULT Reserved0() override { return E_FAIL; }
    HRESULT Reserved1() override { return E_FAIL; }
    HRESULT Reserved2() override { return E_FAIL; }
    HRESULT Reserved3() override { return E_FAIL; }
    HRESULT Reserved4() override { return S_OK; }
    HRESULT Reserved5() override { return S_OK; }

private:
    XMusicInstance() = default;
    ~XMusicInstance() override = default;
    friend IXUnknown* XMusicInstanceFactory();
};
