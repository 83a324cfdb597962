// LandLayerGeometry: what draws one baked land layer, one textured quad per land tile through
// the engine's landscape geometry set, with the layer's water line and, in the foreground, the
// fades of buildings 1 to 7. Each land tile grid carries one. Until the layer geometry is built
// nobody gives it a geometry set, so it draws nothing and takes no water level.
#pragma once

#include "XBase/HuxPtr.h"

class XLandscapeGeomSet;

class LandLayerGeometry
{
public:
    LandLayerGeometry();
    ~LandLayerGeometry();
    LandLayerGeometry(const LandLayerGeometry&) = delete;
    LandLayerGeometry& operator=(const LandLayerGeometry&) = delete;

    // The water manager's normalised level into the geometry set, once it is built.
    void UpdateWaterLevel();
    // The quads of the layer (null until the layer's set-up makes them).
    XLandscapeGeomSet* GetGeometrySet() const { return m_pGeometrySet.Get(); }
    // Holds the set the layer's set-up made (a reference is taken).
    void SetGeometrySet(XLandscapeGeomSet* set);

private:
    HuxPtr<XLandscapeGeomSet> m_pGeometrySet;
};
