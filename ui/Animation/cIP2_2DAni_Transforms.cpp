/*
 * Carries each step's key values between its record and its owner item. Reading a record fills the
 * base step first, then the keys; applying the step takes a value from those keys, eased or ramped
 * by time or used as it stands, and hands it to the owner; writing puts the keys back under the
 * same names. Reader and writer share those names, so a change to one must be made in the other.
 * Without an owner item a step changes no item, and each Apply answers Continue.
 */
#include "ui/Animation/cIP2_2DAni_Transforms.h"

#include <rapidjson/document.h>

#include "ui/Items/cIP2_2DP.h"

namespace
{
// Takes only the triple that starts at zeros; the unit triple is a separate type, which is why
// SetScale writes its fields itself. The names must come in x, y, z order.
void WriteTriple(Json::Value& record, const char* const keys[3], const cIP2_AniTripleKeys& v)
{
    record[keys[0]] = static_cast<double>(v.x);
    record[keys[1]] = static_cast<double>(v.y);
    record[keys[2]] = static_cast<double>(v.z);
}

// A template because two unrelated key structs share the fields x, y and z. All three are
// assigned, so their starting values do not outlive a read.
template <class Triple> void ReadTriple(const rapidjson::Value& record, const char* const keys[3], Triple& v)
{
    v.x = cIP2_AniReadFloat(record, keys[0]);
    v.y = cIP2_AniReadFloat(record, keys[1]);
    v.z = cIP2_AniReadFloat(record, keys[2]);
}

const char* const kRotationKeys[3] = {"m_rotx", "m_roty", "m_rotz"};
const char* const kScaleKeys[3] = {"m_scalex", "m_scaley", "m_scalez"};
} // namespace

// Move, Rotate and Scale all write through here, so they share one record layout. Scale's keys
// pass as their base struct, which holds every field written.
void cIP2_AniWriteEased3(Json::Value& record, const cIP2_AniEased3Keys& keys)
{
    record["m_max_vel_in_time"] = static_cast<double>(keys.velocityIn);
    record["m_max_vel_out_time"] = static_cast<double>(keys.velocityOut);
    for (int i = 0; i < 3; ++i)
        record[cIP2_AniStartKeys[i]] = static_cast<double>(keys.start[i]);
    for (int i = 0; i < 3; ++i)
        record[cIP2_AniTargetKeys[i]] = static_cast<double>(keys.target[i]);
}

void cIP2_AniReadEased3(const rapidjson::Value& record, cIP2_AniEased3Keys& keys)
{
    keys.velocityIn = cIP2_AniReadFloat(record, "m_max_vel_in_time");
    keys.velocityOut = cIP2_AniReadFloat(record, "m_max_vel_out_time");
    for (int i = 0; i < 3; ++i)
        keys.start[i] = cIP2_AniReadFloat(record, cIP2_AniStartKeys[i]);
    for (int i = 0; i < 3; ++i)
        keys.target[i] = cIP2_AniReadFloat(record, cIP2_AniTargetKeys[i]);
}

// The local array starts uninitialised and ValueAt3 says whether it was filled, so that test must
// come before the position is set. On false the item keeps its place.
int cIP2_2DAni_Move::Apply(float time, float)
{
    float value[3];
    cIP2_2DP* owner = GetOwnerItem();
    if (owner != nullptr && ValueAt3(value, time))
        owner->SetPositionVec2(value);
    return kAniResult_Continue;
}

int cIP2_2DAni_Rotate::Apply(float time, float)
{
    float value[3];
    cIP2_2DP* owner = GetOwnerItem();
    if (owner != nullptr && ValueAt3(value, time))
        owner->SetAngle(value[2]);
    return kAniResult_Continue;
}

int cIP2_2DAni_Scale::Apply(float time, float)
{
    float value[3];
    cIP2_2DP* owner = GetOwnerItem();
    if (owner != nullptr && ValueAt3(value, time))
        owner->SetScale(value[0], value[1], value[2]);
    return kAniResult_Continue;
}

// Ignores the time it is given and writes the same x and y on each call. The z key goes through
// the record but is not placed. CloseShortWindow runs with or without an owner.
int cIP2_2DAni_SetPos::Apply(float, float)
{
    if (cIP2_2DP* owner = GetOwnerItem())
        owner->SetPosition(m_keys.x, m_keys.y);
    CloseShortWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_SetPos::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    WriteTriple(record, cIP2_AniPositionKeys, m_keys);
    return true;
}

bool cIP2_2DAni_SetPos::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    ReadTriple(record, cIP2_AniPositionKeys, m_keys);
    return true;
}

// Only z reaches the item, as its angle; x and y are kept for the record.
int cIP2_2DAni_SetRot::Apply(float, float)
{
    if (cIP2_2DP* owner = GetOwnerItem())
        owner->SetAngle(m_keys.z);
    CloseShortWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_SetRot::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    WriteTriple(record, kRotationKeys, m_keys);
    return true;
}

bool cIP2_2DAni_SetRot::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    ReadTriple(record, kRotationKeys, m_keys);
    return true;
}

int cIP2_2DAni_SetScale::Apply(float, float)
{
    if (cIP2_2DP* owner = GetOwnerItem())
        owner->SetScale(m_keys.x, m_keys.y, m_keys.z);
    CloseShortWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_SetScale::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record[kScaleKeys[0]] = static_cast<double>(m_keys.x);
    record[kScaleKeys[1]] = static_cast<double>(m_keys.y);
    record[kScaleKeys[2]] = static_cast<double>(m_keys.z);
    return true;
}

bool cIP2_2DAni_SetScale::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    ReadTriple(record, kScaleKeys, m_keys);
    return true;
}

int cIP2_2DAni_SetColour::Apply(float, float)
{
    if (cIP2_2DP* owner = GetOwnerItem())
    {
        // A local copy: the item sees nothing of the loops until SetColours hands all four corners
        // back at once.
        cIP2_ColourQuad colours = owner->GetColours();
        for (int corner = 0; corner < 4; ++corner)
            for (int k = 0; k < 4; ++k)
                colours.c[corner][k] = m_keys.colour[corner][k];
        owner->SetColours(colours);
        // Marked even when nothing changed, as the step has always done.
        owner->SetFlag(cIP2_2DP::kDirty_Colour);
        owner->SetFlag(cIP2_2DP::kDirty_Redraw);
    }
    CloseShortWindow();
    return kAniResult_Continue;
}

// The pointer leads into this step's keys, so it lives as long as the step and shows later
// changes. Callers must allow for null, the answer for a corner outside 0 to 3.
const float* cIP2_2DAni_SetColour::GetStartCorner(int corner) const
{
    return corner >= 0 && corner < 4 ? m_keys.colour[corner] : nullptr;
}

// Reads four floats before the corner is checked, so rgba must be valid even for a corner that is
// then ignored.
void cIP2_2DAni_SetColour::SetStartCorner(int corner, const float* rgba)
{
    SetStartCornerRGBA(corner, rgba[0], rgba[1], rgba[2], rgba[3]);
}

void cIP2_2DAni_SetColour::SetStartCornerRGBA(int corner, float r, float g, float b, float a)
{
    if (corner < 0 || corner >= 4)
        return;
    float* c = m_keys.colour[corner];
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

bool cIP2_2DAni_SetColour::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    for (int k = 0; k < 4; ++k)
    {
        // The record groups by component, the keys by corner, so the table is turned on its side:
        // k = 1 gathers colour[0][1], colour[1][1], colour[2][1] and colour[3][1] under
        // cIP2_AniStartKeys[1].
        const float component[4] = {m_keys.colour[0][k], m_keys.colour[1][k], m_keys.colour[2][k],
                                    m_keys.colour[3][k]};
        cIP2_AniWriteCorners(record, cIP2_AniStartKeys[k], component);
    }
    return true;
}

bool cIP2_2DAni_SetColour::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    for (int k = 0; k < 4; ++k)
    {
        float component[4];
        cIP2_AniReadCorners(record, cIP2_AniStartKeys[k], component);
        // Turns the table back: component[2] read for k = 1 lands in colour[2][1].
        for (int corner = 0; corner < 4; ++corner)
            m_keys.colour[corner][k] = component[corner];
    }
    return true;
}

int cIP2_2DAni_SetColourSingle::Apply(float, float)
{
    if (cIP2_2DP* owner = GetOwnerItem())
        owner->SetColour(m_keys.colour);
    CloseShortWindow();
    return kAniResult_Continue;
}

void cIP2_2DAni_SetColourSingle::SetStart4RGBA(float r, float g, float b, float a)
{
    m_keys.colour[0] = r, m_keys.colour[1] = g, m_keys.colour[2] = b, m_keys.colour[3] = a;
}

bool cIP2_2DAni_SetColourSingle::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    for (int k = 0; k < 4; ++k)
        record[cIP2_AniStartKeys[k]] = static_cast<double>(m_keys.colour[k]);
    return true;
}

bool cIP2_2DAni_SetColourSingle::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    for (int k = 0; k < 4; ++k)
        m_keys.colour[k] = cIP2_AniReadFloat(record, cIP2_AniStartKeys[k]);
    return true;
}

namespace
{
// Pairs a record name with its field. Writing and reading walk the same table, so an entry added
// there is handled in both directions.
struct SaturateKey
{
    const char* name;
    float cIP2_AniSaturateKeys::*field;
};
const SaturateKey kSaturateKeys[] = {
    {"m_DesatStart", &cIP2_AniSaturateKeys::desatStart},
    {"m_DesatEnd", &cIP2_AniSaturateKeys::desatEnd},
    {"m_ToneStart", &cIP2_AniSaturateKeys::toneStart},
    {"m_ToneEnd", &cIP2_AniSaturateKeys::toneEnd},
};
const char* const kPaperKeys[4] = {"m_PaperToneR", "m_PaperToneG", "m_PaperToneB", "m_PaperToneA"};
const char* const kStainKeys[4] = {"m_StainToneR", "m_StainToneG", "m_StainToneB", "m_StainToneA"};
} // namespace

// Does not close its window, so the branch is chosen afresh from the time on each call. With a
// start of 100, a length of 50 and the default keys, time 125 gives f = 0.5, desaturation 0.25 and
// tone 0.5; time 160 gives 0.5 and 1.
int cIP2_2DAni_Saturate::Apply(float time, float)
{
    cIP2_2DP* owner = GetOwnerItem();
    if (owner == nullptr)
        return kAniResult_Continue;
    const cIP2_AniSaturateKeys& k = m_keys;
    float desaturation = 0.0f;
    float tone = 0.0f;
    // Both amounts stay 0 here, so going back before the window also removes the desaturation.
    // Past the end the toned flag is left as it was.
    if (time < m_time_start)
        owner->SetToned(false);
    else if (time > m_time_start + m_length)
        desaturation = k.desatEnd, tone = k.toneEnd;
    else
    {
        // A window of no length is at its end as soon as it starts: the ramp would divide by 0.
        const float f = m_length > 0.0f ? (time - m_time_start) / m_length : 1.0f;
        desaturation = k.desatStart + f * (k.desatEnd - k.desatStart);
        tone = k.toneStart + f * (k.toneEnd - k.toneStart);
        owner->SetToned(true);
    }
    owner->SetDesaturation(desaturation);
    owner->SetTone(tone);
    owner->SetPaperTone(k.paper);
    owner->SetStainTone(k.stain);
    return kAniResult_Continue;
}

bool cIP2_2DAni_Saturate::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    for (const SaturateKey& key : kSaturateKeys)
        record[key.name] = static_cast<double>(m_keys.*key.field);
    for (int i = 0; i < 4; ++i)
        record[kPaperKeys[i]] = static_cast<double>(m_keys.paper[i]);
    for (int i = 0; i < 4; ++i)
        record[kStainKeys[i]] = static_cast<double>(m_keys.stain[i]);
    return true;
}

bool cIP2_2DAni_Saturate::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    for (const SaturateKey& key : kSaturateKeys)
        m_keys.*key.field = cIP2_AniReadFloat(record, key.name);
    for (int i = 0; i < 4; ++i)
        m_keys.paper[i] = cIP2_AniReadFloat(record, kPaperKeys[i]);
    for (int i = 0; i < 4; ++i)
        m_keys.stain[i] = cIP2_AniReadFloat(record, kStainKeys[i]);
    return true;
}
