// XUniformLightData: the data of one light (chosen by index or name) as shader uniforms. The
// renderer caches the parameter slots it found for that data in the runtime handle array;
// reloading shader programs empties it so the slots are looked up again.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformLightData;

class XUniformLightData : public XUniform
{
public:
    static constexpr uint8_t kFieldCount = XUniform::kFieldCount + 6;

    static XContainerClass* GetStaticClass();

    // Empties the slot cache: a private array keeps its block with count 0, a shared one is
    // replaced by an empty one of its own. Answers false when memory ran out.
    bool ClearLightDataHandles();

    HuxArrayRef<HuxArray> m_lightDataHandles; // Uint32; runtime
    bool m_lightDataHandlesValid = false;     // runtime
    uint32_t m_lightIndex = 0;
    XString m_lightName;
    uint32_t m_lightNameHash = 0; // runtime; nothing here sets it

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformLightData() = default;
    ~XUniformLightData() override = default;
};
