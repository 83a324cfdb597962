// The trigger's document member ("WS_RSGNodeTrigger") and its snapshot record.
#include <cstdio>
#include <cstring>

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Utility/WS_JsonRead.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"

namespace
{
// Builds the member name of condition i in place, without allocating. The longest name, for i =
// 4294967295, takes 22 characters and a terminator, so it fits the 32 bytes.
struct ConditionKey
{
    explicit ConditionKey(uint32_t i) { std::snprintf(text, sizeof(text), "m_Messages[%u]", i); }
    char text[32];
};

// The order matches the indices of m_Color. ReadCondition and WriteCondition share it, so a colour
// value goes back into the channel it came from.
const char* const kColourKeys[4] = {"r", "g", "b", "a"};

// Assigns each stored field, falling back to zero, false or an empty name, so none of the
// condition's earlier settings survive. Run-time fields such as lastFired are left alone. The
// cached turn may stay, because ExactTest compares it with the turn worked out from the new
// m_Angle.
void ReadCondition(const rapidjson::Value& entry, RT_Message& condition)
{
    // Fallback for the lookups below. A lookup may hand it back by reference, so it has to outlive
    // block, box and colour.
    const rapidjson::Value none;
    const rapidjson::Value& block = WSJson::get(entry, "RT_Message", none);
    const rapidjson::Value& box = WSJson::get(block, "m_BoundingBox", none);
    condition.Top = WS_JsonRead::GetFloat(box, "Top", 0.0);
    condition.Bottom = WS_JsonRead::GetFloat(box, "Bottom", 0.0);
    condition.Left = WS_JsonRead::GetFloat(box, "Left", 0.0);
    condition.Right = WS_JsonRead::GetFloat(box, "Right", 0.0);
    condition.m_bDestroy = WSJson::getBool(block, "m_bDestroy", false);
    condition.m_MessageType = WSJson::getUInt(block, "m_MessageType", 0);
    condition.m_ReloadTime = WS_JsonRead::GetFloat(block, "m_ReloadTime", 0.0);
    condition.m_Angle = WS_JsonRead::GetFloat(block, "m_Angle", 0.0);
    condition.m_bEnabled = WSJson::getBool(block, "m_bEnabled", false);
    condition.SetName(WSJson::getCString(block, "m_Name", ""));
    condition.m_eEntityType = static_cast<int32_t>(WSJson::getUInt(block, "m_eEntityType", 0));
    // A missing colour reads as (0, 0, 0, 0), not the constructor's.
    const rapidjson::Value& colour = WSJson::get(block, "m_Color", none);
    for (int i = 0; i < 4; ++i)
        condition.m_Color[i] = WS_JsonRead::GetFloat(colour, kColourKeys[i], 0.0);
}

// Mirrors ReadCondition: member names and nesting must stay the same in both. Floats widen to
// double exactly, so narrowing them again gives the same float.
Json::Value WriteCondition(const RT_Message& condition)
{
    Json::Value out;
    Json::Value& block = out["RT_Message"];
    Json::Value& box = block["m_BoundingBox"];
    box["Top"] = Json::Value(static_cast<double>(condition.Top));
    box["Bottom"] = Json::Value(static_cast<double>(condition.Bottom));
    box["Left"] = Json::Value(static_cast<double>(condition.Left));
    box["Right"] = Json::Value(static_cast<double>(condition.Right));
    block["m_bDestroy"] = Json::Value(condition.m_bDestroy);
    block["m_MessageType"] = Json::Value(static_cast<Json::UInt>(condition.m_MessageType));
    block["m_ReloadTime"] = Json::Value(static_cast<double>(condition.m_ReloadTime));
    block["m_Angle"] = Json::Value(static_cast<double>(condition.m_Angle));
    block["m_bEnabled"] = Json::Value(condition.m_bEnabled);
    block["m_Name"] = Json::Value(static_cast<const char*>(condition.m_Name));
    block["m_eEntityType"] = Json::Value(static_cast<Json::Int>(condition.m_eEntityType));
    for (int i = 0; i < 4; ++i)
        block["m_Color"][kColourKeys[i]] = Json::Value(static_cast<double>(condition.m_Color[i]));
    return out;
}
} // namespace

// Reads the base part first, then this class's own member. Without that member ReadConditions gets
// a null value, which leaves the event id at 0 and no conditions, and the read still counts as a
// success.
bool WS_RSGNodeTrigger::SerialiseIn(const rapidjson::Value& object)
{
    const rapidjson::Value* block = WS_NodeJson::ReadBaseThenMember(*this, object, "WS_RSGNodeTrigger");
    const rapidjson::Value none;
    ReadConditions(block != nullptr ? WSJson::get(*block, "m_Messages", none) : none);
    return true;
}

void WS_RSGNodeTrigger::ReadConditions(const rapidjson::Value& block)
{
    const rapidjson::Value none;
    m_ESID.SetFull(WSJson::getUInt(block, "m_ESID", 0));
    uint32_t count = WSJson::getUInt(block, "m_uLastMessageIndex", 0);
    // The writer never stores more than the table holds; a larger count reads the first 20.
    if (count > kMaxMessages)
        count = kMaxMessages;
    m_Count = count;
    // A count of 3 with only "m_Messages[0]" present still gives three conditions; the last two
    // hold defaults, with m_bEnabled false.
    for (uint32_t i = 0; i < count; ++i)
        ReadCondition(WSJson::get(block, ConditionKey(i).text, none), m_Messages[i]);
}

// Gives false when WriteBaseThenMember returns no block, and then adds no conditions. Otherwise
// exactly m_Count conditions are written, so the stored count and the entries agree.
bool WS_RSGNodeTrigger::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_RSGNodeTrigger");
    if (block == nullptr)
        return false;
    Json::Value messages(Json::objectValue);
    messages["m_ESID"] = Json::Value(static_cast<Json::UInt>(m_ESID.GetFull()));
    messages["m_uLastMessageIndex"] = Json::Value(static_cast<Json::UInt>(m_Count));
    for (uint32_t i = 0; i < m_Count; ++i)
        messages[ConditionKey(i).text] = WriteCondition(m_Messages[i]);
    (*block)["m_Messages"] = messages;
    return true;
}

// ---- snapshot ----

bool WS_RSGNodeTrigger::WriteState(StreamWriter* writer)
{
    if (writer == nullptr)
        return true;
    // The history goes out as raw bytes, so the layout of WS_WorldMessage and the value of
    // kHistorySize are part of the record.
    writer->Write(m_History, sizeof(m_History));
    writer->WriteValue(&m_HistoryPosition, 4);
    // ReadState picks these out by index, so the order here and there must change together.
    const uint8_t flags[6] = {m_bDestroyed, m_bDisabled, m_bTouched, m_bOccupied, m_bEntryPending, m_Spare};
    for (const uint8_t flag : flags)
        writer->WriteValue(&flag, 1);
    return true;
}

bool WS_RSGNodeTrigger::ReadState(StreamReader* reader)
{
    // No reader counts as success and leaves the node untouched, just as WriteState accepts a null
    // writer.
    if (reader == nullptr)
        return true;
    // Read whole before anything changes: a record cut short or naming a history position
    // past the table leaves the node as it was.
    WS_WorldMessage history[kHistorySize];
    uint32_t position = 0;
    uint8_t flags[6] = {};
    if (FAILED(reader->Read(history, sizeof(history))) || FAILED(reader->ReadValue(&position, 4)))
        return false;
    for (uint8_t& flag : flags)
        if (FAILED(reader->ReadValue(&flag, 1)))
            return false;
    // PassesMessageRule keeps the position modulo kHistorySize, so a record it led to holds 0 to
    // kHistorySize - 1.
    if (position >= kHistorySize)
        return false;
    std::memcpy(m_History, history, sizeof(m_History));
    m_HistoryPosition = position;
    // Any non-zero byte reads as true, while m_Spare takes its byte as it is.
    m_bDestroyed = flags[0] != 0;
    m_bDisabled = flags[1] != 0;
    m_bTouched = flags[2] != 0;
    m_bOccupied = flags[3] != 0;
    m_bEntryPending = flags[4] != 0;
    m_Spare = flags[5];
    return true;
}
