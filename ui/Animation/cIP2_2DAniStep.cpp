/*
 * Moves the values of a step between its JSON record and its keys, so that the step classes share
 * one rule for missing members. The single-value readers pass the record on to the JSON helpers,
 * while the corner pair reads and writes four numbers as one nested object.
 */
#include "ui/Animation/cIP2_2DAniStep.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Items/IP2_JsonRead.h"

float cIP2_AniReadFloat(const rapidjson::Value& record, const char* key)
{
    return cIPB_JsonFloat(&record, key);
}

int32_t cIP2_AniReadInt(const rapidjson::Value& record, const char* key)
{
    // Keeps the bit pattern, so 0xFFFFFFFF reads as -1.
    return static_cast<int32_t>(cIP2_AniReadU32(record, key));
}

uint32_t cIP2_AniReadU32(const rapidjson::Value& record, const char* key)
{
    return IP2_JsonU32(&record, key);
}

void cIP2_AniReadText(const rapidjson::Value& record, const char* key, cIPB_String& text)
{
    IP2_JsonTextIfPresent(&record, key, text);
}

void cIP2_AniReadCorners(const rapidjson::Value& record, const char* key, float out[4])
{
    const rapidjson::Value* corners = cIPB_JsonMember(record, key);
    for (int corner = 0; corner < 4; ++corner)
    {
        // Corner 2 gives the member name "2".
        const char name[2] = {static_cast<char>('0' + corner), '\0'};
        out[corner] = cIPB_JsonFloat(corners, name);
    }
}

void cIP2_AniWriteCorners(Json::Value& record, const char* key, const float values[4])
{
    Json::Value& corners = record[key];
    for (int corner = 0; corner < 4; ++corner)
    {
        char name[12];
        std::snprintf(name, sizeof(name), "%d", corner);
        corners[name] = static_cast<double>(values[corner]);
    }
}
