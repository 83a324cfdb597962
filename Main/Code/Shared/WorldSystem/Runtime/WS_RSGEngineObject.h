// WS_RSGEngineObject: the one engine object (a counted mesh instance) that an engine-object or an
// entity node holds, and the render layer it was last bound to. The holder owns one reference;
// a copy of a node starts without an instance, which its first-use initialisation creates.
#pragma once

#include <cstdint>

class IXUnknown;

class WS_RSGEngineObject
{
public:
    WS_RSGEngineObject() = default;
    ~WS_RSGEngineObject() { Release(); }
    WS_RSGEngineObject(const WS_RSGEngineObject&) = delete;
    WS_RSGEngineObject& operator=(const WS_RSGEngineObject&) = delete;

    // Takes over the caller's reference, releasing the one held before.
    void Set(IXUnknown* object);
    IXUnknown* Get() const { return m_pObject; }
    // One reference given back and the pointer cleared; nothing when none is held.
    void Release();
    // Binds the held instance to the layer again (after the renderer's resources were rebuilt);
    // nothing without one.
    void Rebind(uint32_t layer);
    // The layer of the last binding; 0 when never bound.
    uint32_t GetBoundLayer() const { return m_layer; }

private:
    IXUnknown* m_pObject = nullptr;
    uint32_t m_layer = 0;
};
