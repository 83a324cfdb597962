#include "Skurls/Landscape/LandscapeMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_LandscapeMan = {
    0xC5AE8EEE, 0x7D3D, 0x4ADA, {0xA2, 0x34, 0x78, 0xB7, 0x6E, 0x68, 0x74, 0x11}};

HUX_GAME_CLASS_RECORD(LandscapeMan, XEntityClass, BaseManager)

IXUnknown* LandscapeMan::Create()
{
    return static_cast<IXSerializable*>(new LandscapeMan);
}

LandscapeMan::LandscapeMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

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

void LandscapeMan::GetWorldBounds(float (&bounds)[4])
{
    const WS_Rect rect = GetWorldBounds();
    bounds[0] = rect.left;
    bounds[1] = rect.top;
    bounds[2] = rect.right;
    bounds[3] = rect.bottom;
}

bool LandscapeMan::RayCast(float, float, float, float)
{
    return false;
}

bool LandscapeMan::IsCavern() const
{
    return false;
}

bool LandscapeMan::FindPlacement(const PlacementRequest&, XVector2f*, uint8_t*, const char*, const PlacementArea*)
{
    return false;
}

float LandscapeMan::GetGroundHeight(const XVector2f&, float)
{
    float bounds[4];
    GetWorldBounds(bounds);
    // The bottom in landscape coordinates.
    return -bounds[3];
}
