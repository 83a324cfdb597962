/*
 * Shows one resource instance at a node. Reading the JSON fills the file name, scale and
 * identifier, InitialiseInstance makes the instance in the layer of the node's tier, and both
 * update passes move it to the node's current angle and position. m_bLoaded keeps the result of
 * the last attempt, from which Render decides on the cross. Scale is applied when an instance is
 * made, not in the updates.
 */
#include "WorldSystem/Runtime/WS_RSGNodeEntity.h"

#include <json/value.h>

#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Utility/WS_JsonRead.h"

WS_RSGNodeEntity::WS_RSGNodeEntity() : WS_SGNodeMarker(kIconTexture)
{
    ResetEntity();
}

void WS_RSGNodeEntity::Reset()
{
    ResetEntity();
}

void WS_RSGNodeEntity::ResetEntity()
{
    WS_SGNodeMarker::Reset();
    m_Object.Release();
    // True although nothing is held: no load has failed yet, so a fresh node shows no cross.
    m_bLoaded = true;
    m_bInstanceMade = false;
    m_Filename = "";
    m_Scale = {1.0f, 1.0f, 1.0f};
    SetColour(40.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 0.5f);
}

bool WS_RSGNodeEntity::CreateInstance(const char* layer)
{
    // An empty name counts as a failure, so InitialiseInstance on a node without a file sets
    // m_bLoaded to false.
    if (m_Filename.IsEmpty() || !m_Object.Create(m_Filename, layer))
        return false;
    PlaceInstance();
    m_Object.SetScale(m_Scale);
    return true;
}

void WS_RSGNodeEntity::PlaceInstance() const
{
    // Node angles are in degrees and the instance takes radians: 90 becomes about 1.5708.
    m_Object.SetRotationZ(GetGlobalAngle() * 3.1415927f / 180.0f);
    m_Object.SetPosition(GetFinalPos());
}

void WS_RSGNodeEntity::InitialiseInstance()
{
    WS_System* world = WS_System::GetInstance();
    // Without the null test, a node in no graph would match a world system that has no graph
    // either. m_bLoaded keeps its value on this return.
    if (GetSceneGraph() == nullptr || GetSceneGraph() != world->GetSceneGraph())
        return;
    m_bLoaded = CreateInstance(WS_RSGEngineObject::LandscapeTierLayer(GetTier()));
    if (m_bLoaded && m_Object.Get() != nullptr)
    {
        m_Object.SetScale(m_Scale);
        m_bInstanceMade = true;
    }
}

void WS_RSGNodeEntity::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                   float parentAngle)
{
    WS_SGNodeMarker::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    PlaceInstance();
    SetRenderPriority(kRenderPriority, false);
}

void WS_RSGNodeEntity::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                   float parentAngle)
{
    WS_SGNodeMarker::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    PlaceInstance();
    SetRenderPriority(kRenderPriority, false);
}

void WS_RSGNodeEntity::SetTier(uint32_t tier)
{
    WS_SGNodeMarker::SetTier(tier);
    // A node without an instance makes none here; InitialiseInstance reads the tier when it runs.
    // If the creation fails, the old instance stays in its old layer.
    if (m_Object.Get() != nullptr)
        m_bLoaded = CreateInstance(WS_RSGEngineObject::LandscapeTierLayer(tier));
}

bool WS_RSGNodeEntity::Render()
{
    if (!TakeIdAndIcon())
        return false;
    const uint32_t layer = GetTierLayer();
    const int32_t key = static_cast<int32_t>(GetRenderPriority());
    DrawIconAtCorner(layer, key, &GetColour().x, nullptr);
    if (!m_bLoaded)
        WS_RSGEngineObject::DrawFailedCross(GetWorldBounds(), layer, key);
    return true;
}

bool WS_RSGNodeEntity::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    return DrawCornerIconWithColour(colour, useTier3Layer, recurse);
}

bool WS_RSGNodeEntity::SerialiseIn(const rapidjson::Value& object)
{
    WS_SGNodeMarker::SerialiseIn(object);
    // Stands in for a missing block, so the reads below give their defaults: empty strings and a
    // scale of 1 on each axis.
    const rapidjson::Value none;
    const rapidjson::Value* found = WS_NodeJson::FindMember(object, "WS_RSGNodeEntity");
    const rapidjson::Value& block = found != nullptr ? *found : none;
    m_Filename = WSJson::getCString(block, "m_Filename", "");
    m_Scale = WS_JsonRead::GetVector3(WSJson::get(block, "m_HUXObjectScale", none), 1.0);
    m_StringIdentifier = WSJson::getCString(block, "m_StringIdentifier", "");
    // Comes last because the instance is made from the file name and scale just read.
    if (WS_System::GetInstance()->isEditorMode())
        InitialiseInstance();
    return true;
}

bool WS_RSGNodeEntity::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_RSGNodeEntity");
    if (block == nullptr)
        return false;
    Json::Value& out = *block;
    out["m_Filename"] = Json::Value(static_cast<const char*>(m_Filename));
    out["m_HUXObjectScale"]["x"] = Json::Value(static_cast<double>(m_Scale.x));
    out["m_HUXObjectScale"]["y"] = Json::Value(static_cast<double>(m_Scale.y));
    out["m_HUXObjectScale"]["z"] = Json::Value(static_cast<double>(m_Scale.z));
    out["m_StringIdentifier"] = Json::Value(static_cast<const char*>(m_StringIdentifier));
    return true;
}
