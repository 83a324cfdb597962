/*
 * Draws the zone's quad; the plain path heeds the editor's marker switch, while the coloured path
 * does not.
 */
#include "WorldSystem/Nodes/WS_SGNodeZone.h"

#include "WorldSystem/Utility/WS_NodeDraw.h"

bool WS_SGNodeZone::Render()
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    return DrawZone();
}

bool WS_SGNodeZone::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    return DrawZoneWithColour(colour, useTier3Layer, recurse);
}
