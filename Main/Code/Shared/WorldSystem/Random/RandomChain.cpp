/*
 * Reads one chain from a rapidjson block and writes it through JsonCpp, both sides building the
 * step keys with the same helper so that what one writes the other finds. Mirroring is not part of
 * the stored form, so each step reads back unflipped.
 */
#include "WorldSystem/Random/RandomChain.h"

#include <cstdio>

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Utility/WS_JsonRead.h"
#include "XMath/XMathFunctions.h"

namespace
{
struct StepKey
{
    // Step 12 gives "Node_[12]"; the text lives only as long as the temporary, so it must be used
    // within the same expression.
    explicit StepKey(uint32_t i) { std::snprintf(text, sizeof(text), "Node_[%d]", static_cast<int>(i)); }
    char text[24];
};
} // namespace

bool RandomChain::SerialiseIn(const rapidjson::Value& block)
{
    const rapidjson::Value none;
    const rapidjson::Value& direction = WSJson::get(block, "m_vDirection", none);
    float x = WS_JsonRead::GetFloat(direction, "x", 0.0);
    float y = WS_JsonRead::GetFloat(direction, "y", 0.0);
    const float lengthSquared = x * x + y * y;
    // (3, 4) has squared length 25 and becomes (0.6, 0.8); a near-zero vector stays as read, which
    // avoids dividing by zero.
    if (lengthSquared > 1e-9f)
    {
        const float length = XMath::Sqrt(lengthSquared);
        x /= length;
        y /= length;
    }
    m_vDirection = {x, y};
    m_Name = WSJson::getCString(block, "m_Name", "");
    m_Enabled = WSJson::getBool(block, "m_Enabled", false);
    m_MaxAngleVariation = static_cast<int32_t>(WSJson::getUInt(block, "m_MaxAngleVariation", 0));

    // The count comes from a file: one asking for more than any chain holds is refused before
    // anything is allocated for it.
    const uint32_t count = WSJson::getUInt(block, "NumberOfChainSteps", 0);
    // A refusal here leaves the earlier steps in place beside the direction, name, flag and angle
    // just read.
    if (count > kMaxSteps)
        return false;
    m_Steps.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const rapidjson::Value& step = WSJson::get(block, StepKey(i).text, none);
        const rapidjson::Value& def = WSJson::get(step, "RandomResourceDef", none);
        m_Steps[i].m_Filename = WSJson::getCString(def, "m_Filename", "NoName");
        m_Steps[i].m_SpawnProbability = WS_JsonRead::GetFloat(def, "m_SpawnProbability", 1.0);
        // Resizing keeps the old elements, so a second read must set every field of a step again.
        m_Steps[i].m_bFlipped = false;
    }
    return true;
}

void RandomChain::SerialiseOut(Json::Value& block) const
{
    block["m_vDirection"]["x"] = Json::Value(static_cast<double>(m_vDirection.x));
    block["m_vDirection"]["y"] = Json::Value(static_cast<double>(m_vDirection.y));
    block["m_Name"] = Json::Value(static_cast<const char*>(m_Name));
    block["m_Enabled"] = Json::Value(m_Enabled);
    block["NumberOfChainSteps"] = Json::Value(static_cast<Json::UInt>(m_Steps.size()));
    block["m_MaxAngleVariation"] = Json::Value(static_cast<Json::UInt>(m_MaxAngleVariation));
    for (uint32_t i = 0; i < m_Steps.size(); ++i)
    {
        Json::Value& def = block[StepKey(i).text]["RandomResourceDef"];
        def["m_Filename"] = Json::Value(static_cast<const char*>(m_Steps[i].m_Filename));
        def["m_SpawnProbability"] = Json::Value(static_cast<double>(m_Steps[i].m_SpawnProbability));
    }
}
