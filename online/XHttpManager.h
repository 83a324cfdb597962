// XHttpManager: the game's client of the maker's HTTP services (sign-in, signed requests,
// encrypted envelopes), made through the object registry by the task application base from
// the game's HTTP configuration. The application updates it every frame with the elapsed
// milliseconds and shuts it down with the task application.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

extern const CLSID CLSID_XHttpManager;

class XHttpManager : public HuxObject<IXTypedObject, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XHttpManager)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override { return GetStaticClass(); }

    // From the configuration datum (may be null: no services configured).
    virtual HRESULT Initialise(const HuxScript::Datum* config);
    // Once per frame, with the frame's step in whole milliseconds.
    virtual HRESULT Update(uint32_t elapsedMs);
    virtual HRESULT Shutdown();
    // The application the services see: its name and its build ("462"). Answers 0.
    virtual HRESULT RegisterApplication(const char* name, const char* build);

    bool IsInitialised() const { return m_initialised; }
    const XString& GetApplicationName() const { return m_applicationName; }
    const XString& GetApplicationBuild() const { return m_applicationBuild; }
    uint64_t GetElapsedMs() const { return m_elapsedMs; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    XHttpManager();
    ~XHttpManager() override = default;

private:
    bool m_initialised = false;
    uint64_t m_elapsedMs = 0;
    XString m_applicationName;
    XString m_applicationBuild;
};
