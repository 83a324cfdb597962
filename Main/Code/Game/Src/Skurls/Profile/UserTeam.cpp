/*
 * Keeps a player's team in memory and turns it into the datum the save stores and back again. Name
 * and cosmetic edits raise the changed flag, while verified and restricted names go in without
 * touching it. Writing flattens each name to the one form to be shown, so a reload brings that
 * form back as the raw name. Reading goes through the same setters as an edit, which fills the
 * previous name and the fort's hash and index along with the values.
 */
#include "Skurls/Profile/UserTeam.h"

#include <cstdio>
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Catalogue/FortData.h"
#include "Skurls/Catalogue/FortsMan.h"

using HuxScript::Datum;

namespace
{
// The keys of the saved form; mouth goes out before eyes, which the stored saves keep.
struct CosmeticField
{
    const char* key;
    UserTeam::CosmeticKey index;
};
// Each key is paired with its slot, so this order can differ from the enum's; writing and reading
// both walk this table.
constexpr CosmeticField kCosmeticFields[] = {
    {"SpeechBankGID", UserTeam::kSpeechBank},
    {"GravestonesGID", UserTeam::kGravestones},
    {"HeadAttachmentGID", UserTeam::kHeadAttachment},
    {"MouthAttachmentGID", UserTeam::kMouthAttachment},
    {"EyesAttachmentGID", UserTeam::kEyesAttachment},
    {"VictoryDanceGID", UserTeam::kVictoryDance},
    {"FanFareGID", UserTeam::kFanFare},
};

// An absent text key reads empty.
XString ReadText(const Datum* datum, const char* key)
{
    XString text;
    // On failure a fresh string is returned, so nothing a failed conversion left in text gets out.
    if (datum == nullptr || FAILED(HuxScript::ToString(datum, key, &text)))
        return XString();
    return text;
}

const FortsMan* Forts()
{
    return FortsMan::GetInstance();
}
} // namespace

UserTeam::UserTeam(const UserTeam& other) : UserTeam()
{
    *this = other;
    m_changed = false;
}

bool UserTeam::operator==(const UserTeam& other) const
{
    return m_owner == other.m_owner && std::strcmp(m_name, other.m_name) == 0;
}

void UserTeam::SetTeamName(const XString& name)
{
    // Setting "A" and then "B" leaves "A" as previous. Clearing the name and then setting "C"
    // still leaves "A", because an empty name is never remembered.
    if (!m_name.IsEmpty())
        m_previousName = m_name;
    m_name = name;
    if (m_previousName.IsEmpty())
        m_previousName = name;
    m_changed = true;
}

void UserTeam::SetSkurlName(uint32_t i, const XString& name)
{
    if (i >= kSkurlNameCount)
        return;
    m_skurlNames[i] = name;
    m_changed = true;
}

void UserTeam::SetVerifiedSkurlName(uint32_t i, const XString& name)
{
    if (i < kSkurlNameCount)
        m_verifiedSkurlNames[i] = name;
}

void UserTeam::SetSkurlNoUGCName(uint32_t i, const XString& name)
{
    if (i < kSkurlNameCount)
        m_noUGCSkurlNames[i] = name;
}

// The key is not range checked: callers pass a named enumerator or an index from the table above.
void UserTeam::SetCosmetic(CosmeticKey key, const XString& text)
{
    m_cosmetics[key] = text;
    m_changed = true;
}

const XString& UserTeam::GetCosmeticKey(CosmeticKey key) const
{
    // Static, so the returned reference outlives the call.
    static const XString s_none;
    return key < kCosmeticKeyCount ? m_cosmetics[key] : s_none;
}

void UserTeam::SetFortId(const XString& id)
{
    m_fortId = id;
    m_fortHash = static_cast<int32_t>(FortData::HashName(id));
    const FortsMan* forts = Forts();
    // The index is looked up only here; with no fort list yet it stays kNoFort until an id is set
    // again.
    m_fortIndex = forts != nullptr ? forts->FindFort(static_cast<uint32_t>(m_fortHash), id) : kNoFort;
}

HuxPtr<Datum> UserTeam::MakeDatum() const
{
    HuxPtr<Datum> team(Datum::Create());
    team->SetName("UserTeam");
    team->AddChild("TeamName", GetSavedTeamName());
    team->AddChild("NoUGCTeamName", m_noUGCName);
    for (const CosmeticField& field : kCosmeticFields)
        team->AddChild(field.key, m_cosmetics[field.index]);
    team->AddChild("Editable", m_editable ? "true" : "false");
    team->AddChild("FortID", m_fortId);
    // A number ("%u"), so that it reads back as one from the stored text.
    team->AddChild("FortExtraType", "");
    HuxScript::SetNumber(team.Get(), "FortExtraType", m_fortExtraType);
    Datum* skurls = team->AddChild("SkurlList", "");
    for (uint32_t i = 0; i < kSkurlNameCount; ++i)
    {
        Datum* skurl = skurls->AddChild("Skurl", "");
        // Raw "A" with verified "B" is stored as "B" and loads as raw "B" with no verified form.
        skurl->AddChild("Name", GetDisplaySkurlName(i));
        skurl->AddChild("NoUGCName", m_noUGCSkurlNames[i]);
    }
    return team;
}

UserTeam UserTeam::FromDatum(const Datum* datum)
{
    UserTeam team;
    if (datum == nullptr)
        return team;
    team.SetTeamName(ReadText(datum, "?TeamName"));
    team.SetNoUGCTeamName(ReadText(datum, "?NoUGCTeamName"));
    for (const CosmeticField& field : kCosmeticFields)
    {
        // The longest key has 18 characters, so with the prefix and terminator it takes 20 of the
        // 32.
        char key[32];
        std::snprintf(key, sizeof(key), "?%s", field.key);
        team.SetCosmetic(field.index, ReadText(datum, key));
    }
    if (const Datum* skurls = HuxScript::GetDatum(datum, "SkurlList"))
        for (uint32_t i = 0; i < kSkurlNameCount && i < skurls->GetChildCount(); ++i)
        {
            const Datum* skurl = skurls->GetChild(i);
            team.SetSkurlName(i, ReadText(skurl, "?Name"));
            team.SetSkurlNoUGCName(i, ReadText(skurl, "?NoUGCName"));
        }
    bool editable = true;
    if (FAILED(HuxScript::ToBool(datum, "?Editable", &editable)))
        editable = true;
    team.m_editable = editable;
    const FortsMan* forts = Forts();
    const FortData* first = forts != nullptr ? forts->GetFort(0) : nullptr;
    // The first fort stands in only when the stored id cannot be read; a stored id that is empty
    // still replaces it.
    XString fortId = first != nullptr ? first->GetName() : XString();
    XString stored;
    if (SUCCEEDED(HuxScript::ToString(datum, "?FortID", &stored)))
        fortId = stored;
    team.SetFortId(fortId);
    uint32_t extra = 0;
    if (FAILED(HuxScript::ToNumber(datum, "?FortExtraType", &extra)))
        extra = 0;
    team.m_fortExtraType = extra;
    return team;
}
