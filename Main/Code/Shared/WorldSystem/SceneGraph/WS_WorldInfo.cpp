/*
 * Fills a world's header from the "WS_WorldInfo" member of its document and keeps the fort data
 * gathered for each side. The stream form only unwraps a length-prefixed document and hands its
 * root to the same reader, which passes the theme name on to the setter that may swap the loaded
 * bundle. Fort locations, spawn rectangles and land objects are not read here: callers add them by
 * side index. An index out of range is ignored on writing and gets a fallback value on reading.
 */
#include "WorldSystem/SceneGraph/WS_WorldInfo.h"

#include <cstring>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Json/WSJsonStream.h"
#include "WorldSystem/Resources/WSRM_ThemeManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XCtr/XFloatConvert.h"

WS_WorldInfo::WS_WorldInfo()
    : m_ThemeName(kDefaultThemeName), m_AmbientImageName(kDefaultAmbientImage),
      m_DefaultThemeName(kDefaultThemeName)
{
    // Context 0 is also what a document without "m_uCurrentWorldContext" selects, so such a world
    // reads as "Generic".
    m_WorldContexts.push_back({0, "Generic"});
    m_WorldContexts.push_back({1, "Urban"});
}

bool WS_WorldInfo::SerialiseIn(const rapidjson::Value& world)
{
    const rapidjson::Value none;
    const rapidjson::Value& block = WSJson::get(world, "WS_WorldInfo", none);

    m_WorldName = WSJson::getCString(block, "m_WorldName", "");
    m_WorldUserDesc = WSJson::getCString(block, "m_WorldUserDesc", "");

    // The theme's name becomes a bundle path: one that could leave the bundle folder reads as
    // no name at all, which is the default theme. A value that is no text names no theme.
    const rapidjson::Value& theme = WSJson::get(block, "m_ThemeName", none);
    // HasMember may only be called on an object, so the type test has to come first.
    const bool named = block.IsObject() && block.HasMember("m_ThemeName");
    const char* themeName = WSJson::asCString(theme);
    if (!named || !WSRM_ThemeManager::IsSafeThemeName(themeName))
        themeName = m_DefaultThemeName;
    // Editor mode swaps the bundle here, during the read; otherwise only the name changes.
    SetThemeName(themeName, true);

    m_uCurrentWorldContext = WSJson::getUInt(block, "m_uCurrentWorldContext", 0);
    m_uSeed = WSJson::getUInt(block, "m_uSeed", 0);
    m_bIsCavern = WSJson::getBool(block, "m_bIsCavern", false);
    m_bIsCavernOverridden = WSJson::getBool(block, "m_bIsCavernOverridden", false);
    m_bIsUserCustomLandscape = WSJson::getBool(block, "m_bIsUserCustomLandscape", false);
    m_bIsFortMode = WSJson::getBool(block, "m_bIsFortMode", false);
    m_AmbientImageName = WSJson::getCString(block, "m_AmbientImageName", kDefaultAmbientImage);
    // The next world update installs this header's ambient image.
    m_bEnvironmentSetUp = false;
    return true;
}

// False means the document could not be read, and the header then keeps its previous values.
bool WS_WorldInfo::SerialiseInStream(IXSequentialStream* stream)
{
    WSJsonDocument document;
    if (!WSJson::ReadLengthPrefixedDocument(stream, document))
        return false;
    return SerialiseIn(document.GetRoot());
}

// Null counts as the empty name. Setting the current name again returns early, so a loaded bundle
// is not reloaded.
void WS_WorldInfo::SetThemeName(const char* name, bool swapBundle)
{
    const char* text = name != nullptr ? name : "";
    if (std::strcmp(text, m_ThemeName) == 0)
        return;
    if (swapBundle && WS_System::GetInstance()->isEditorMode())
    {
        // Unloading runs while m_ThemeName still holds the old name, loading once it holds the new
        // one.
        UnloadThemeBundle();
        m_ThemeName = text;
        LoadThemeBundle();
        return;
    }
    m_ThemeName = text;
}

void WS_WorldInfo::SetFortLocation(uint32_t location, uint8_t built, int32_t side)
{
    if (location >= kFortLocationCount)
        return;
    m_FortLocations[location].built = built;
    m_FortLocations[location].side = side;
}

int32_t WS_WorldInfo::GetFortLocationSide(uint32_t location) const
{
    return location < kFortLocationCount ? m_FortLocations[location].side : -1;
}

bool WS_WorldInfo::IsFortLocationBuilt(uint32_t location) const
{
    return location < kFortLocationCount && m_FortLocations[location].built != 0;
}

// Adds the stored bytes, so the sum is a number of locations only while each is 0 or 1: 1 and 0
// give 1.
uint32_t WS_WorldInfo::GetBuiltFortLocationCount() const
{
    return static_cast<uint32_t>(m_FortLocations[0].built) + m_FortLocations[1].built;
}

// Edges count as inside and y grows upward: with left 0, top 10, right 20, bottom 0, the point
// (20, 10) is in and (5, 11) is out.
bool WS_WorldInfo::IsInFortSide(uint32_t side, float x, float y) const
{
    if (side >= kFortLocationCount)
        return false;
    const XRect_T<float>& r = m_FortSideRects[side];
    return r.left <= x && x <= r.right && r.bottom <= y && y <= r.top;
}

WS_WorldInfo::FortSpawnRect WS_WorldInfo::GetFortSideRect(uint32_t side) const
{
    // An index out of range gets the rectangle of side 0, not an empty one.
    const XRect_T<float>& r = m_FortSideRects[side < kFortLocationCount ? side : 0];
    return {XFloatToInt32(r.left), XFloatToInt32(r.top), XFloatToInt32(r.right), XFloatToInt32(r.bottom)};
}

// Side rectangles and fort locations survive; only the gathered lists and the ready flag are
// reset.
void WS_WorldInfo::ClearFortData()
{
    m_bFortModeDataReady = false;
    for (uint32_t side = 0; side < kFortLocationCount; ++side)
    {
        m_FortSpawnRects[side].clear();
        m_FortLandObjects[side].clear();
    }
}

void WS_WorldInfo::AddFortSpawnRect(uint32_t side, float left, float top, float right, float bottom)
{
    if (side >= kFortLocationCount)
        return;
    // The bounds come from world documents: a NaN or a value past the int range must not be
    // undefined, so they saturate.
    m_FortSpawnRects[side].push_back(
        {XFloatToInt32(left), XFloatToInt32(top), XFloatToInt32(right), XFloatToInt32(bottom)});
}

// Null means a bad index, while a side without rectangles gives an empty list. The list belongs to
// this object, and adding or clearing can invalidate references to its elements.
const std::vector<WS_WorldInfo::FortSpawnRect>* WS_WorldInfo::GetFortSpawnRects(uint32_t side) const
{
    return side < kFortLocationCount ? &m_FortSpawnRects[side] : nullptr;
}

void WS_WorldInfo::AddFortLandObject(uint32_t side, const LandObjectData& record)
{
    if (side < kFortLocationCount)
        m_FortLandObjects[side].push_back(record);
}

const std::vector<LandObjectData>* WS_WorldInfo::GetFortLandObjects(uint32_t side) const
{
    return side < kFortLocationCount ? &m_FortLandObjects[side] : nullptr;
}
