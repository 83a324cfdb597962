// XUniformProxy: stands for a uniform found by name in the render context at draw time. The
// uniform found is kept in "Uniform"; setting the proxy name marks the proxy changed so the
// next draw looks the name up again.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformProxy;

class XUniformProxy : public XUniform
{
public:
    static constexpr uint8_t kFieldCount = XUniform::kFieldCount + 2;

    // Finds a uniform of the render context by name; null when there is none.
    typedef XUniform* (*UniformLookup)(void* context, const char* name);

    static XContainerClass* GetStaticClass();

    // The uniform to handle for this draw: the one held while the proxy is unchanged, else the
    // one the name finds (kept, the changed flag cleared). Null when the name finds nothing;
    // the previous uniform and the changed flag are then kept.
    XUniform* Resolve(UniformLookup lookup, void* context);

    const XString& GetProxyName() const { return m_proxyName; }
    // Stores the name and marks the proxy changed.
    void SetProxyName(const XString& value);

    XString m_proxyName;
    HuxPtr<IXSerializable> m_uniform;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformProxy() = default;
    // The uniform and the name go before the uniform part.
    ~XUniformProxy() override;
};
