// WS_RSGEngineObject: the one engine object (a counted mesh instance from the graphical
// resource manager) that an engine-object or an entity node holds, and the layer it was made in.
// The holder owns one reference; a copy of a node starts without an instance, which its first-use
// initialisation creates. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "XMath/XRect.h"
#include "XMath/XVector.h"

class IXResourceInstance;
class XMeshInstance;

class WS_RSGEngineObject
{
public:
    WS_RSGEngineObject() = default;
    ~WS_RSGEngineObject() { Release(); }
    WS_RSGEngineObject(const WS_RSGEngineObject&) = delete;
    WS_RSGEngineObject& operator=(const WS_RSGEngineObject&) = delete;

    // An instance of the named resource in the layer in place of the one held; false (the held
    // one kept) for an empty name, no resource manager, a failed query or no instance.
    bool Create(const char* file, const char* layer);
    // Takes over the caller's reference, releasing the one held before.
    void Set(IXResourceInstance* instance);
    IXResourceInstance* Get() const { return m_pInstance; }
    // The held instance when it is a mesh, else null.
    XMeshInstance* GetMesh() const;
    // One reference given back and the pointer cleared; nothing when none is held.
    void Release();
    // The layer of the last creation; empty when never made.
    const std::string& GetLayer() const { return m_layer; }

    // Each does nothing without an instance.
    void SetPosition(const XVector3f& position) const;
    // Rotation (0, 0, radians).
    void SetRotationZ(float radians) const;
    void SetScale(const XVector3f& scale) const;
    void SetVisible(bool visible) const;
    bool IsShown() const;

    // The landscape layer of a node tier (1 to 3; the game's front layer for any other): where
    // entities show, and where the editor's tier layers are (the game runs no editor).
    static const char* LandscapeTierLayer(uint32_t tier);
    // The editor's mark of an object that failed to load: two red lines corner to corner of the
    // bounds, 5 wide, by key.
    static void DrawFailedCross(const XRect_T<float>& bounds, uint32_t layer, int32_t key);

private:
    IXResourceInstance* m_pInstance = nullptr;
    std::string m_layer;
};
