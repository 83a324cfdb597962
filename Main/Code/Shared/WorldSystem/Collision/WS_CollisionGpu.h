// WS_CollisionGpu: the collision pass's engine objects: the land-state texture (a copy of the
// baker's land info, one byte a pixel), the collision shader instance with its states and its
// two textures (the land state and the destruction surface), the full-screen quad and the shape
// "XCollisionShape" that the pass draws; and the read-back of the pass's target from the
// device. Made by the collision manager's CreateGeometry, released with the world.
#pragma once

#include <cstdint>

#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "XBase/HuxPtr.h"

class IXResourceInstance;
class XImage;
class XOglTextureMap;
class XPsGeoSet;
class XPsShape;
class XPsShaderInstance;

class WS_CollisionGpu
{
public:
    static constexpr const char* kLandStateName = "LandstateTexture";
    static constexpr const char* kLibraryName = "WSCollision";
    static constexpr const char* kShaderName = "CollisionShader";
    static constexpr const char* kShapeName = "XCollisionShape";
    static constexpr const char* kDamageSurfaceName = "DRS_FullSurfaceColor";

    WS_CollisionGpu();
    ~WS_CollisionGpu();
    WS_CollisionGpu(const WS_CollisionGpu&) = delete;
    WS_CollisionGpu& operator=(const WS_CollisionGpu&) = delete;

    // Every object, the land state copied from landInfo (8192 x 4096 bytes, row 0 the bottom of
    // the world; none: all free), the shape hung under the parent's root group when it has one.
    bool Create(const uint8_t* landInfo, IXResourceInstance* parent);
    bool HasShape() const { return m_pShape.Get() != nullptr; }
    bool HasLandState() const { return m_pLandState.Get() != nullptr; }
    XPsShape* GetShape() const { return m_pShape.Get(); }
    // The shape taken out of its parent's group.
    void Detach();

private:
    HuxPtr<XImage> m_pLandStateImage;
    HuxPtr<XOglTextureMap> m_pLandState;
    HuxPtr<XPsShaderInstance> m_pShader;
    HuxPtr<XPsGeoSet> m_pGeometry;
    HuxPtr<XPsShape> m_pShape;
    HuxPtr<IXResourceInstance> m_pParent;
};

// Reads the collision surface of the render context once the device's queue is idle.
class WS_CollisionDeviceReadback final : public WS_CollisionReadback
{
public:
    bool Read(uint8_t* out, uint32_t column, uint32_t row, uint32_t columns, uint32_t rows) override;
};
