/*
 * Answers the inspector's requests by turning the row id in the request's context back into a live
 * creature and writing its data as text and, for numbers and the position, as values. The list
 * field hands out the ids; the detail fields resolve the id again on each request, so no creature
 * pointer is held between two requests. A creature that no longer resolves leads to a fallback
 * text and the answer 0, one that is found to the answer 1.
 */
#include "Skurls/DataFields/SkurlInspectorFields.h"

#include <cmath>
#include <cstdio>

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Match/MatchSpec.h"
#include "WorldSystem/Ids/XID.h"

namespace
{
// The creature the context names, after the context was copied; null when it is gone.
Skurl* ContextCreature(cNDS_FieldRequest& request)
{
    CopyContext(request);
    const uint32_t context = request.m_InID;
    const XID id(static_cast<uint16_t>(context >> 16), static_cast<uint16_t>(context & 0xFFFFu));
    // Creature rows start at index 1, so an id with either half 0 names no creature and is not
    // looked up.
    if (id.GetType() == 0 || id.GetIndex() == 0)
        return nullptr;
    // The resolver hands the creature manager's entity back untyped.
    auto* entity = static_cast<BaseEntity*>(id.GetObject(g_XIDTypeNumbers.GAME_SKURL));
    // The checked cast gives null for a null entity as well as for one that is not a Skurl, so
    // callers have a single case to test.
    return dynamic_cast<Skurl*>(entity);
}

// A coordinate as a whole number cut toward zero; 0 where no 32-bit number stands for it.
int32_t Truncated(float coordinate)
{
    // -2147483904 is the next float below -2147483648, so the smallest 32-bit number still passes,
    // while 2147483648 is already one too large. The cast below is undefined outside this range.
    // 12.9 becomes 12, -3.7 becomes -3.
    if (!std::isfinite(coordinate) || coordinate <= -2147483904.0f || coordinate >= 2147483648.0f)
        return 0;
    return static_cast<int32_t>(coordinate);
}

// Writes the text only, so m_Value stays as it was, and hands back the 0 that the field answers
// with.
uint32_t Fallback(cNDS_FieldRequest& request, const char* text)
{
    SetText(request, text);
    return 0;
}

void SetNumber(cNDS_FieldRequest& request, int32_t number)
{
    // The longest text, "-2147483648", takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", number);
    SetText(request, text);
    request.m_Value = number;
}

uint32_t InspectorSkurlList(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    SkurlMan* skurls = SkurlMan::GetInstance();
    const uint32_t count = skurls != nullptr ? skurls->GetCount() : 0u;
    return FillIdList(*request, g_XIDTypeNumbers.GAME_SKURL, count, count);
}

uint32_t InspectorSkurlName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    Skurl* creature = ContextCreature(*request);
    if (creature == nullptr)
        return Fallback(*request, "0");
    // A creature with a negative team index has no name to look up; it is shown as one space, like
    // an empty name, and the field still answers 1.
    const int32_t team = creature->GetTeamIndex();
    const uint32_t member = static_cast<uint32_t>(creature->GetTeamMemberIndex());
    const XString name = team >= 0 ? MatchSpec::GetSkurlName(static_cast<uint32_t>(team), member) : XString();
    SetText(*request, name.GetLength() > 0 ? static_cast<const char*>(name) : " ");
    return 1;
}

// A whole number of the creature as text and value; "-1" when the creature is gone.
uint32_t CreatureNumber(cNDS_FieldRequest* request, int32_t (DestructibleEntity::*number)() const)
{
    if (request == nullptr)
        return 0;
    const Skurl* creature = ContextCreature(*request);
    if (creature == nullptr)
        return Fallback(*request, "-1");
    SetNumber(*request, (creature->*number)());
    return 1;
}

uint32_t InspectorSkurlHealth(cNDS_FieldRequest* request)
{
    return CreatureNumber(request, &DestructibleEntity::GetHealth);
}

uint32_t InspectorSkurlPendingDamage(cNDS_FieldRequest* request)
{
    return CreatureNumber(request, &DestructibleEntity::GetPendingDamage);
}

uint32_t InspectorSkurlPosition(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    Skurl* creature = ContextCreature(*request);
    if (creature == nullptr)
        return Fallback(*request, "0, 0");
    const XVector2f at = creature->GetWorldPosition();
    SetInspectorPosition(*request, at.x, at.y);
    return 1;
}

uint32_t InspectorReserved(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {71, &InspectorSkurlList},     {72, &InspectorSkurlName},          {73, &InspectorSkurlHealth},
    {74, &InspectorSkurlPosition}, {75, &InspectorSkurlPendingDamage}, {76, &InspectorReserved},
};
} // namespace

void SetInspectorPosition(cNDS_FieldRequest& request, float x, float y)
{
    request.m_Value = Truncated(x);
    request.m_MaxValue = Truncated(y);
    // "%f" of the largest float is 47 characters; two of them and the comma fit.
    char text[128];
    // The text keeps what the numbers lose: 12.75 and -3.5 give 12 and -3 but read "12.750000,
    // -3.500000", and a coordinate that is not finite gives 0 but prints as such.
    std::snprintf(text, sizeof(text), "%f, %f", static_cast<double>(x), static_cast<double>(y));
    SetText(request, text);
}

bool RegisterSkurlInspectorFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
