#include "ui/Animation/cIP2_2DEvent.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonConvert.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"

namespace
{
const rapidjson::Value* Member(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() ? &found->value : nullptr;
}

bool ReadBool(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = Member(object, key);
    return value != nullptr && value->IsTrue();
}

float ReadFloat(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = Member(object, key);
    if (value == nullptr || !value->IsNumber())
        return 0.0f;
    const double number = value->GetDouble();
    if (std::fabs(number) > FLT_MAX)
        return std::signbit(number) ? -HUGE_VALF : HUGE_VALF;
    return static_cast<float>(number);
}

uint32_t ReadU32(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* value = Member(object, key);
    return value != nullptr && value->IsNumber() ? cNDS_JsonLow32(*value) : 0u;
}

bool IsEmptyEntry(const rapidjson::Value& value)
{
    return value.IsNull() || (value.IsArray() && value.Empty()) || (value.IsObject() && value.ObjectEmpty());
}
} // namespace

int cIP2_2DEvent::Update(double, float delta)
{
    m_scenelength_dirty = false;
    if (m_steps.size() >= 2)
        m_sorted = true;
    const float current = m_time_offset;
    if (current >= static_cast<float>(m_scene_length))
    {
        m_time_offset = m_last_time = 0.0f;
        m_active = false;
        return kResult_Abort;
    }
    m_last_time = current;
    const float next = current + delta;
    m_time_offset = next > 0.0f ? next : 0.0f;
    return kResult_Continue;
}

void cIP2_2DEvent::Reset()
{
    *this = cIP2_2DEvent();
}

cIP2_2DEvent* cIP2_2DEvent::Clone() const
{
    cIP2_2DEvent* copy = new cIP2_2DEvent();
    copy->m_event_type = m_event_type;
    copy->m_time_offset = m_time_offset;
    copy->m_last_time = m_last_time;
    copy->m_scene_length = m_scene_length;
    copy->m_editor_name = m_editor_name;
    copy->m_scenelength_dirty = m_scenelength_dirty;
    copy->m_steps = m_steps;
    return copy;
}

int cIP2_2DEvent::SerialiseOut(Json::Value& record) const
{
    record["m_active"] = m_active;
    record["m_sorted"] = m_sorted;
    record["m_scenelength_dirty"] = m_scenelength_dirty;
    record["m_paused"] = m_paused;
    record["m_event_type"] = static_cast<Json::Int>(m_event_type);
    record["m_time_offset"] = static_cast<double>(m_time_offset);
    record["m_last_time"] = static_cast<double>(m_last_time);
    record["m_scene_length"] = static_cast<Json::UInt>(m_scene_length);
    record["loopMax"] = static_cast<Json::Int>(m_steps.size());
    record["m_viewed_pos"] = static_cast<double>(m_viewed_pos);
    if (m_editor_name.IsSet())
        record["m_editor_name"] = m_editor_name.GetString();
    Json::Value& list = record["list"];
    list = Json::Value(Json::objectValue);
    for (size_t i = 0; i < m_steps.size(); ++i)
    {
        if (m_steps[i].isNull())
            continue;
        char name[16];
        std::snprintf(name, sizeof(name), "%d", static_cast<int>(i));
        list[name] = m_steps[i];
    }
    return 1;
}

int cIP2_2DEvent::SerialiseIn(const rapidjson::Value& record)
{
    m_active = ReadBool(record, "m_active");
    m_sorted = ReadBool(record, "m_sorted");
    m_scenelength_dirty = ReadBool(record, "m_scenelength_dirty");
    m_paused = ReadBool(record, "m_paused");
    m_event_type = static_cast<int32_t>(ReadU32(record, "m_event_type"));
    m_time_offset = ReadFloat(record, "m_time_offset");
    m_last_time = ReadFloat(record, "m_last_time");
    m_scene_length = ReadU32(record, "m_scene_length");
    m_viewed_pos = ReadFloat(record, "m_viewed_pos");
    if (const rapidjson::Value* label = Member(record, "m_editor_name"))
    {
        if (label->IsString())
            m_editor_name.Set(label->GetString());
        else if (!IsEmptyEntry(*label))
            m_editor_name.Clear();
    }
    m_steps.clear();
    const rapidjson::Value* loopMax = Member(record, "loopMax");
    if (loopMax == nullptr || !loopMax->IsNumber())
        return 1;
    const rapidjson::Value* list = Member(record, "list");
    if (list == nullptr || !list->IsObject())
        return 1;
    // Only the members the list holds are visited: a huge count costs nothing.
    const int64_t count =
        loopMax->IsInt64() ? loopMax->GetInt64() : static_cast<int64_t>(loopMax->GetDouble());
    for (const auto& member : list->GetObject())
    {
        char* end = nullptr;
        const long index = std::strtol(member.name.GetString(), &end, 10);
        if (end == member.name.GetString() || *end != '\0' || index < 0 || index >= count || index > 4096)
            continue;
        if (!member.value.IsObject() || member.value.ObjectEmpty())
            continue;
        if (static_cast<size_t>(index) >= m_steps.size())
            m_steps.resize(static_cast<size_t>(index) + 1);
        m_steps[static_cast<size_t>(index)] = cIPB_ToJsonCpp(member.value);
    }
    return 1;
}
