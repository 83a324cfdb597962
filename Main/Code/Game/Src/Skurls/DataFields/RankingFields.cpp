/*
 * Answers the ranking screens' fields: tier and bracket names, icons and rows, the player's world
 * rank and tier progress, and the two sides of a ranked match. A context id is resolved to a
 * record of the rank service, and the handler copies that record's text, texture or id into the
 * request. World rank and progress come from the local ranked-match record instead, and the match
 * sides from the platform's current session. An answer of 0 generally means that the data is not
 * there yet or the id names no record.
 */
#include "Skurls/DataFields/RankingFields.h"

#include <algorithm>
#include <vector>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/XString.h"
#include "XCtr/XFloatConvert.h"
#include "ui/DataBinding/cNDS_ID_Store.h"

namespace
{
// The lobby's game type of a ranked match of two.
constexpr uint32_t kRankedDuel = 1;

XID ContextId(const cNDS_FieldRequest& request)
{
    return XID(static_cast<uint16_t>(request.m_InID >> 16), static_cast<uint16_t>(request.m_InID & 0xFFFFu));
}

// Index 0 is refused even when the type fits, since it stands for no record.
bool IsIdOf(XID id, uint16_t type)
{
    return id.GetType() == type && id.GetIndex() != 0;
}

// Folds a missing service and one whose tables are not ready into a single null, so callers need
// one test.
const RankInfoMan* ReadyRanks()
{
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    return ranks != nullptr && ranks->IsReady() ? ranks : nullptr;
}

// The id a record of one of the rank service's tables has: its place in the table.
template <class Record> XID IdInTable(const std::vector<Record>& table, const Record* record, uint16_t type)
{
    // The record must lie inside this very table: a pointer to a copy or into another table gives
    // the empty id. The range is checked before the subtraction below, which has meaning only
    // within one array.
    if (record == nullptr || table.empty() || record < table.data() || record >= table.data() + table.size())
        return XID();
    // The offset is used as it is, with no 1 added: the record at position 2 gets index 2.
    return XID(type, static_cast<uint16_t>(record - table.data()));
}

void ShowNumber(cNDS_FieldRequest& request, uint32_t number)
{
    XString text;
    text.Format("%u", number);
    SetText(request, text);
}

uint32_t TextureOf(XID texture)
{
    return texture.GetFull();
}

// Names a tier or a bracket. The casts below are unchecked, so the type test before each one is
// what makes it valid. An id of another type, or one without an object, still answers 1 and leaves
// the text alone.
uint32_t Name(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const XID id = ContextId(*request);
    if (IsIdOf(id, g_XIDTypeNumbers.GAME_RANKING))
    {
        if (const auto* tier = static_cast<const RankInfoMan::Tier*>(id.GetObject()))
            SetText(*request, tier->displayName);
    }
    else if (IsIdOf(id, g_XIDTypeNumbers.GAME_RANKING_BRACKET))
    {
        if (const auto* bracket = static_cast<const RankInfoMan::Bracket*>(id.GetObject()))
            SetText(*request, bracket->displayName);
    }
    return 1;
}

uint32_t TierList(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const RankInfoMan* ranks = ReadyRanks();
    // Checked before the list is begun, so a request without a store or with unready ranks never
    // starts one.
    if (request->m_pStore == nullptr || ranks == nullptr)
        return 0;
    cNDS_ID_Store* ids = BeginIdList(*request, 1);
    if (ids == nullptr)
        return 0;
    ranks->FillTierList(*ids);
    return 1;
}

uint32_t NextTier(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    // Cleared before the checks, so a failed lookup can't leave an earlier tier's id in the
    // answer.
    request->m_OutID = 0;
    const XID id = ContextId(*request);
    const RankInfoMan* ranks = ReadyRanks();
    if (!IsIdOf(id, g_XIDTypeNumbers.GAME_RANKING) || ranks == nullptr)
        return 0;
    request->m_OutID = ranks->GetNextTierId(id).GetFull();
    return 1;
}

// The tier the context names (a tier, a player, a row), with the request answering with it.
const RankInfoMan::Tier* BeginTier(cNDS_FieldRequest& request)
{
    CopyContext(request);
    // GetDataObject is asked for the tier behind the id, so the context may be something other
    // than a tier; Name, by contrast, accepts only direct ids. The result may be null and each
    // caller tests it.
    return static_cast<const RankInfoMan::Tier*>(ContextId(request).GetDataObject(g_XIDTypeNumbers.GAME_RANKING));
}

uint32_t Threshold(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const RankInfoMan::Tier* tier = BeginTier(*request);
    if (tier == nullptr)
        return 0;
    ShowNumber(*request, tier->threshold);
    return 1;
}

// One body serves both icon fields. The member is a template argument, so each instance is a plain
// function that fits the field table: 672 reads icon and 686 reads iconLarge.
template <XID RankInfoMan::Tier::*Icon> uint32_t TierIcon(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const RankInfoMan::Tier* tier = BeginTier(*request);
    // Set before the null test, so a missing tier shows the default picture although the answer is
    // 0.
    request->SetDefaultTexture();
    if (tier == nullptr)
        return 0;
    request->SetTexture(TextureOf(tier->*Icon));
    return 1;
}

uint32_t TierRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const RankInfoMan::Tier* tier = BeginTier(*request);
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    if (tier == nullptr || ranks == nullptr)
    {
        // Text and texture are both reset, because a reused row would otherwise keep the previous
        // tier's name and icon.
        BlankText(*request);
        request->SetDefaultTexture();
        return 0;
    }
    // The id is built from the tier's place in the table, so the row answers with a tier id even
    // when the context was a player or another row.
    request->m_OutID = IdInTable(ranks->GetTiers(), tier, g_XIDTypeNumbers.GAME_RANKING).GetFull();
    SetText(*request, tier->displayName);
    request->SetTexture(TextureOf(tier->icon));
    return 1;
}

uint32_t BracketRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const auto* bracket = static_cast<const RankInfoMan::Bracket*>(
        ContextId(*request).GetDataObject(g_XIDTypeNumbers.GAME_RANKING_BRACKET));
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    if (bracket == nullptr || ranks == nullptr)
    {
        BlankText(*request);
        return 0;
    }
    // As in TierRow, the answer is the bracket's own id rather than the context's.
    request->m_OutID = IdInTable(ranks->GetBrackets(), bracket, g_XIDTypeNumbers.GAME_RANKING_BRACKET).GetFull();
    SetText(*request, bracket->displayName);
    return 1;
}

uint32_t WorldRank(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const RankedMatchResult& record = RankedMatchResult::Obtain();
    // Value and text are reset before the early returns, so neither a wrong type nor an unread
    // rank shows an old position.
    request->m_Value = 0;
    BlankText(*request);
    if (ContextId(*request).GetType() != g_XIDTypeNumbers.GAME_USER)
        return 1;
    // Not read from the rank-points board yet: the item asks again.
    const uint32_t position = record.GetWorldRank();
    if (position == 0)
        return 0;
    // The value field is signed, so a position above 2147483647 is held at that limit, while the
    // text prints it in full.
    request->m_Value = static_cast<int32_t>(std::min<uint32_t>(position, INT32_MAX));
    ShowNumber(*request, position);
    return 1;
}

uint32_t TierProgress(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const RankInfoMan* ranks = ReadyRanks();
    if (ranks == nullptr)
        return 0;
    const float progress = ranks->GetTierProgress(RankedMatchResult::Obtain().GetPoints());
    // A progress of 0.25 gives 25 and the text 25%; one of 1.5 gives 150 and is held at 100. The
    // clamp also keeps a negative progress at 0.
    const int32_t percent = std::clamp(XFloatToInt32(100.0f * progress), 0, 100);
    request->m_Value = percent;
    request->m_MaxValue = 0;
    XString text;
    text.Format("%i%%", percent);
    SetText(*request, text);
    return 1;
}

// The match's rival rows whose participant plays here (or not): the last one wins.
uint32_t PickRival(cNDS_FieldRequest& request, bool local)
{
    const HuxPlatform::Confab confab = Platform::GetConfab();
    if (!confab.IsActive())
        return 1;
    const std::vector<HuxPlatform::Rival> rivals = confab.GetRivals();
    // Rival ids are one-based, so position 0 becomes index 1. The bound keeps i + 1 within 16
    // bits; one step further would wrap to 0, the index of no row. With no matching rival the out
    // id stays untouched.
    for (size_t i = 0; i < rivals.size() && i < 0xFFFFu; ++i)
    {
        const HuxPlatform::Rival& rival = rivals[i];
        const bool isLocal = rival.IsLocal();
        if (isLocal == local)
            request.m_OutID = XID(g_XIDTypeNumbers.GAME_RIVAL, static_cast<uint16_t>(i + 1)).GetFull();
    }
    return 1;
}

uint32_t LocalParticipant(cNDS_FieldRequest* request)
{
    // The lobby is only tested for existence here; the participants themselves come from the
    // platform's session.
    if (request == nullptr || NetSetup::GetInstance() == nullptr)
        return 0;
    return PickRival(*request, true);
}

uint32_t Opponent(cNDS_FieldRequest* request)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    // Outside a ranked match of two no opponent is picked: the request is served with its out id
    // unchanged.
    if (lobby->GetGameType() != kRankedDuel)
        return 1;
    return PickRival(*request, false);
}

constexpr DataFieldRow kFields[] = {
    {668, &Name},
    {669, &TierList},
    {670, &NextTier},
    {671, &Threshold},
    {672, &TierIcon<&RankInfoMan::Tier::icon>},
    {673, &TierRow},
    {674, &BracketRow},
    {678, &WorldRank},
    {679, &TierProgress},
    {682, &LocalParticipant},
    {683, &Opponent},
    {686, &TierIcon<&RankInfoMan::Tier::iconLarge>},
};
} // namespace

bool RegisterRankingFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
