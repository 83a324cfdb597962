/*
 * Sends a geometry to the draw handler of its class, found by trying casts in turn; the first that
 * succeeds decides. The two functions go through the same five classes and must stay in step: a
 * class added only to the test would count as self-drawn and then get E_NOTIMPL from the dispatch.
 */
#include "XRender/world/XGirderSetDraw.h"
#include "XRender/world/XLandscapeSetDraw.h"
#include "XRender/world/XWaterSetDraw.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XRender/world/damage/XDamageSetDraw.h"
#include "XRender/world/particles/XParticleSetDraw.h"
#include "XS/core/XSClassKind.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/progeometry/XPsParticleSet.h"

bool XWorldIsSelfDrawnGeometry(const XContainer* geometry)
{
    // The const is dropped for the casts only; their results are compared with null and nothing is
    // written.
    auto* object = const_cast<XContainer*>(geometry);
    return XSCast<XLandscapeGeomSet>(object) != nullptr || XSCast<XWaterGeomSet>(object) != nullptr ||
           XSCast<XGirderGeomSet>(object) != nullptr || XSCast<XDamageGeomSet>(object) != nullptr ||
           XSCast<XPsParticleSet>(object) != nullptr;
}

HRESULT XWorldDrawGeometry(const XWorldDrawContext& context, XContainer* geometry)
{
    if (XLandscapeGeomSet* land = XSCast<XLandscapeGeomSet>(geometry))
        return XMetalDrawLandscapeSet(context, land);
    if (XWaterGeomSet* water = XSCast<XWaterGeomSet>(geometry))
        return XMetalDrawWaterSet(context, water);
    if (XGirderGeomSet* girders = XSCast<XGirderGeomSet>(geometry))
        return XMetalDrawGirderSet(context, girders);
    if (XDamageGeomSet* damage = XSCast<XDamageGeomSet>(geometry))
        return XMetalDrawDamageSet(context, damage);
    if (XPsParticleSet* particles = XSCast<XPsParticleSet>(geometry))
        return XMetalDrawParticleSet(context, particles);
    // Also the answer for a null geometry if the casts give null for it.
    return E_NOTIMPL;
}
