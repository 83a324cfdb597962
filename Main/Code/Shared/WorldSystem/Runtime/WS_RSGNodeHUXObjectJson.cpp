// The engine-object node's document member ("WS_RSGNodeHUXObject") and snapshot record.
#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_ResponseJson.h"
#include "WorldSystem/Utility/WS_JsonRead.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"

namespace
{
// The fall-backs repeat the defaults of HuxEventDef (no name, both flags false, multiplier 10), so
// the two should be changed together.
void ReadDefinition(const rapidjson::Value& value, HuxEventDef& definition)
{
    const rapidjson::Value none;
    const rapidjson::Value& block = WSJson::get(value, "HuxEventDef", none);
    definition.m_HUXAnimationName = WSJson::getCString(block, "m_HUXAnimationName", "");
    definition.m_bDetachFromFatherNode = WSJson::getBool(block, "m_bDetachFromFatherNode", false);
    definition.m_bUseComputedGravity = WSJson::getBool(block, "m_bUseComputedGravity", false);
    definition.m_fGravityMultiplier = static_cast<float>(WSJson::getReal(block, "m_fGravityMultiplier", 10.0));
}

// Nests the same block and keys that ReadDefinition looks up; a key renamed in one must be renamed
// in the other.
void WriteDefinition(const HuxEventDef& definition, Json::Value& out)
{
    Json::Value& block = out["HuxEventDef"];
    block["m_HUXAnimationName"] = Json::Value(static_cast<const char*>(definition.m_HUXAnimationName));
    block["m_bDetachFromFatherNode"] = Json::Value(definition.m_bDetachFromFatherNode);
    block["m_bUseComputedGravity"] = Json::Value(definition.m_bUseComputedGravity);
    block["m_fGravityMultiplier"] = Json::Value(static_cast<double>(definition.m_fGravityMultiplier));
}
} // namespace

bool WS_RSGNodeHUXObject::SerialiseIn(const rapidjson::Value& object)
{
    // The trigger part's answer does not stop this one.
    WS_RSGNodeTrigger::SerialiseIn(object);
    // Emptied first, so that responses from an earlier read cannot stay beside those of this
    // document.
    m_Actions.clear();
    WS_ResponseJson::ReadResponder(object, "WS_RSGNodeHUXObject", "m_IdleAnimation", "m_Actions", m_IdleAnimation,
                                   m_Actions, &ReadDefinition, /*unsignedCount=*/true, /*nullIsText=*/true);
    const rapidjson::Value none;
    const rapidjson::Value* found = WS_NodeJson::FindMember(object, "WS_RSGNodeHUXObject");
    // Without the member the null value stands in for it and the settings below are read with
    // their fall-backs, so the node does not keep the values of an earlier read. Visibility is the
    // exception.
    const rapidjson::Value& block = found != nullptr ? *found : none;
    // Goes through the setter and not straight to m_Filename, because the mirrored name is made
    // there too.
    SetHUXFilename(WSJson::getCString(block, "m_Filename", ""));
    m_bEnviromentalInfluenceOnIdle = WSJson::getBool(block, "m_bEnviromentalInfluenceOnIdle", false);
    m_Scale = WS_JsonRead::GetVector3(WSJson::get(block, "m_HUXObjectScale", none), 1.0);
    m_RTGlobalAngle = static_cast<float>(WSJson::getReal(block, "m_RTGlobalAngle", 0.0));
    m_bCollidable = WSJson::getBool(block, "m_bCollidable", false);
    // Has no fall-back: only a value that is present changes the visibility, and it then sets the
    // start value along with the current one.
    const rapidjson::Value& visible = WSJson::get(block, "m_bIsVisible", none);
    if (!WSJson::isNull(visible))
        m_bIsVisible = m_bVisibleAtStart = WSJson::asBool(visible);
    return true;
}

bool WS_RSGNodeHUXObject::SerialiseOut(Json::Value& object) const
{
    // The trigger part is written first. If it fails, the problem is reported and nothing of this
    // node's own member is added.
    if (!WS_RSGNodeTrigger::SerialiseOut(object))
    {
        ReportSaveProblem();
        return false;
    }
    WS_ResponseJson::WriteResponder(object, "WS_RSGNodeHUXObject", "m_IdleAnimation", "m_Actions", m_IdleAnimation,
                                    m_Actions, &WriteDefinition);
    // Indexing a Json::Value by name finds the member or makes it, so these settings join the idle
    // and the responses under one name.
    Json::Value& out = object["WS_RSGNodeHUXObject"];
    out["m_Filename"] = Json::Value(GetHUXFilename());
    out["m_bEnviromentalInfluenceOnIdle"] = Json::Value(m_bEnviromentalInfluenceOnIdle);
    out["m_HUXObjectScale"]["x"] = Json::Value(static_cast<double>(m_Scale.x));
    out["m_HUXObjectScale"]["y"] = Json::Value(static_cast<double>(m_Scale.y));
    out["m_HUXObjectScale"]["z"] = Json::Value(static_cast<double>(m_Scale.z));
    // In radians, as FollowNode computes it from the node's angle. FollowNode overwrites the value
    // on every update, so one read from a document lasts until the first of them.
    out["m_RTGlobalAngle"] = Json::Value(static_cast<double>(m_RTGlobalAngle));
    out["m_bCollidable"] = Json::Value(m_bCollidable);
    out["m_bIsVisible"] = Json::Value(m_bIsVisible);
    return true;
}

// The record has no tags or lengths: three values of 4 bytes, three of 1 and three of 4 make 12 +
// 3 + 12 = 27, the figure in kStateBytes. ReadState must take them in this order, so a new field
// has to go into both methods and the constant.
bool WS_RSGNodeHUXObject::WriteState(StreamWriter* writer)
{
    if (!WS_RSGNodeTrigger::WriteState(writer))
        return false;
    if (writer == nullptr)
        return true;
    // Copied into bytes first, so each flag takes exactly one byte in the record whatever the size
    // of bool.
    const uint8_t loaded = m_bLoaded, gravity = m_bUseGravity, detach = m_bDetach;
    writer->WriteValue(&m_AnimTime, 4);
    writer->WriteValue(&m_LastTime, 4);
    writer->WriteValue(&m_CurrentAnim, 4);
    writer->WriteValue(&loaded, 1);
    writer->WriteValue(&gravity, 1);
    writer->WriteValue(&detach, 1);
    writer->WriteValue(&m_Drop, 4);
    writer->WriteValue(&m_FallTime, 4);
    writer->WriteValue(&m_FallTimeStamp, 4);
    return true;
}

bool WS_RSGNodeHUXObject::ReadState(StreamReader* reader)
{
    if (!WS_RSGNodeTrigger::ReadState(reader))
        return false;
    // A null reader counts as success once the trigger part has accepted it, matching WriteState.
    if (reader == nullptr)
        return true;
    // Everything is read into locals and taken over only after all nine reads succeed. A record
    // that ends early leaves this class's fields as they were, though the trigger part has already
    // been read.
    float animTime = 0, lastTime = 0, drop = 0, fallTime = 0, stamp = 0;
    int32_t current = -1;
    uint8_t loaded = 0, gravity = 0, detach = 0;
    if (FAILED(reader->ReadValue(&animTime, 4)) || FAILED(reader->ReadValue(&lastTime, 4)) ||
        FAILED(reader->ReadValue(&current, 4)) || FAILED(reader->ReadValue(&loaded, 1)) ||
        FAILED(reader->ReadValue(&gravity, 1)) || FAILED(reader->ReadValue(&detach, 1)) ||
        FAILED(reader->ReadValue(&drop, 4)) || FAILED(reader->ReadValue(&fallTime, 4)) ||
        FAILED(reader->ReadValue(&stamp, 4)))
        return false;
    m_AnimTime = animTime;
    // Comes back together with m_AnimTime, since the update adds the game time passed since it.
    // With 1.5 and 40.0 restored, an update at 40.1 moves the animation to 1.6.
    m_LastTime = lastTime;
    m_CurrentAnim = current;
    m_bLoaded = loaded != 0;
    m_bUseGravity = gravity != 0;
    m_bDetach = detach != 0;
    m_Drop = drop;
    m_FallTime = fallTime;
    m_FallTimeStamp = stamp;
    return true;
}
