#include "Skurls/Landscape/LandscapeMan.h"

#include "WorldSystem/WS_System.h"

WS_Rect LandscapeMan::GetWorldBounds()
{
    return WS_System::GetInstance()->GetWorldBounds();
}

float LandscapeMan::GetDrowningLine(bool landscape)
{
    const WS_System* world = WS_System::GetInstance();
    const float line = world->GetWorldBounds().bottom - world->GetFloorDepth();
    return landscape ? -line : line;
}
