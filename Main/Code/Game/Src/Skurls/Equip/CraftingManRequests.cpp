// The crafting manager's requests: carried out here, or sent round a network match and applied
// on every machine at the frame the turn's owner stamps on them.
#include <cstring>
#include <vector>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Sound/SoundMan.h"

namespace
{
// The low byte goes out first whatever the machine's own byte order, so 0x00020005 is written as
// 05 00 02 00 and GetWord reads the same number back on any peer.
void PutWord(uint8_t* out, uint32_t value)
{
    for (uint32_t i = 0; i < 4; ++i)
        out[i] = uint8_t(value >> (8 * i));
}

uint32_t GetWord(const uint8_t* in)
{
    // Each byte is widened before its shift: a plain uint8_t promotes to a signed int, and a top
    // byte of 0x80 or more shifted by 24 would run into the sign bit.
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}
} // namespace

// Lays the record out as three words at offsets 0, 4 and 8, the action at 12 and three zero bytes.
// Decode reads the same offsets, so the two must change together.
void CraftingMan::Encode(const Request& request, uint8_t out[kRequestBytes])
{
    PutWord(out, request.team);
    PutWord(out + 4, request.requestId);
    PutWord(out + 8, request.equipment);
    out[12] = request.action;
    out[13] = out[14] = out[15] = 0;
}

bool CraftingMan::Decode(const uint8_t* bytes, uint32_t length, Request* out)
{
    // Only presence and length are tested here, and a refusal leaves *out untouched. The values
    // may still be out of range; Apply checks them before they index anything.
    if (bytes == nullptr || length < kQueuedBytes)
        return false;
    *out = Request{GetWord(bytes), GetWord(bytes + 4), GetWord(bytes + 8), bytes[12], {0, 0, 0}};
    return true;
}

// ---- the requests ----

void CraftingMan::Craft(uint32_t team, uint32_t equipment, bool fromNetwork)
{
    if (!InRange(team, equipment))
        return;
    // In a network match a local call only asks. The job starts when Apply calls back with
    // fromNetwork true, which also keeps the request from being sent round again.
    if (MatchSpec::IsNetworkGame() && !fromNetwork)
    {
        SendRequest(team, equipment, kAction_Craft);
        return;
    }
    Skurl* creature = nullptr;
    const XVector2f at = CraftingTask::FindEffectsPosition(team, &creature);
    if (creature != nullptr && creature->GetPoser() != nullptr)
        creature->GetPoser()->PlayCraftingClip();
    SoundMan::PlaySoundAt("Skurls/HUD/Crafting_Initiated", at);
    if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
        speech->OnCraftingInitiated(team);
    // Start does not look at the team's means or at a job already running; it overwrites the task.
    // Apply asks for the craft status first, and a local caller has to have done the same.
    m_block.tasks[team].Start(CraftingTask::kMode_Craft, m_recipes[equipment], false);
}

void CraftingMan::Dismantle(uint32_t team, uint32_t equipment, bool fromNetwork)
{
    if (!InRange(team, equipment))
        return;
    if (MatchSpec::IsNetworkGame() && !fromNetwork)
    {
        SendRequest(team, equipment, kAction_Dismantle);
        return;
    }
    Skurl* creature = nullptr;
    const XVector2f at = CraftingTask::FindEffectsPosition(team, &creature);
    // The last one leaves the hand of the team's creature that holds it.
    const TeamLogic* teams = TeamLogic::Get();
    // The count is read before Start takes one away: at 1 the creature would be left holding what
    // its team no longer has, at 2 it may keep it. The team test matters because the search can
    // fall back on another team's current creature.
    if (creature != nullptr && creature->GetTeamIndex() == int32_t(team) && teams != nullptr &&
        teams->GetAmmo(team, equipment) == 1 && creature->GetCurrentEquip() == int32_t(equipment))
        creature->RequestEquipNow(int32_t(kEquip_Nothing));
    SoundMan::PlaySoundAt("Skurls/HUD/Crafting_Dismantle_Initiated", at);
    m_block.tasks[team].Start(CraftingTask::kMode_Dismantle, m_recipes[equipment], false);
}

void CraftingMan::CancelTask(uint32_t team, bool fromNetwork)
{
    if (team >= kTeams)
        return;
    if (!MatchSpec::IsNetworkGame() || fromNetwork)
    {
        m_block.tasks[team].Cancel();
        return;
    }
    // A cancel names no equipment, so it carries kEquipCount, one past the last row, which Apply
    // accepts for this action alone.
    const Request request{team, NextRequestId(team), kEquipCount, kAction_Cancel, {0, 0, 0}};
    if (TeamLogic* teams = TeamLogic::Get())
    {
        // Reset also zeroes the request id, so the new id has to be set after it. The preview goes
        // at once, while the real task stays until the cancel comes back through Apply.
        m_prediction.Reset();
        m_prediction.SetRequestId(request.requestId);
        teams->ClearCraftPreview();
    }
    uint8_t bytes[kRequestBytes];
    Encode(request, bytes);
    NetGame::SendMatchBuffer(kForm, bytes, kRequestBytes);
}

uint32_t CraftingMan::NextRequestId(uint32_t team)
{
    // The team fills the bits above the low 16 and the counter the rest: team 2 with the counter
    // at 5 gives 0x20005. Requests for different teams so get different ids while the counter
    // stays below 65536.
    return team << 16 | m_requestCounter++;
}

void CraftingMan::SendRequest(uint32_t team, uint32_t equipment, uint8_t action)
{
    const Request request{team, NextRequestId(team), equipment, action, {0, 0, 0}};
    if (TeamLogic* teams = TeamLogic::Get())
    {
        m_prediction.SetRequestId(request.requestId);
        m_prediction.SetTeam(team);
        // Started without effects, the prediction copies mode, recipe and turns but takes nothing
        // from the team; payment waits for Apply. With no team logic the preview is skipped and
        // the request still goes out.
        m_prediction.Start(action == kAction_Dismantle ? CraftingTask::kMode_Dismantle : CraftingTask::kMode_Craft,
                           m_recipes[equipment], true);
        teams->SetCraftPreview(team, equipment, uint32_t(teams->FindFreeCraftSlot(team)));
    }
    uint8_t bytes[kRequestBytes];
    Encode(request, bytes);
    NetGame::SendMatchBuffer(kForm, bytes, kRequestBytes);
}

// ---- the frame ----

float CraftingMan::Update(float gameTime)
{
    const float delay = BaseManager::Update(gameTime);
    if (!MatchSpec::IsNetworkGame())
        return delay;
    // One message a frame; only the turn's owner relays it, to every machine at one frame.
    std::vector<uint8_t> bytes;
    // Taking the message comes first in the test, so a machine that does not own the turn still
    // removes and drops it instead of relaying it later, when the turn has become its own.
    if (NetGame::TakeMatchBuffer(kForm, &bytes) && NetGame::IsLocalTurn())
    {
        if (bytes.size() >= kRequestBytes)
        {
            NetGame::SendCraftingData(bytes.data(), kRequestBytes);
            Enqueue(bytes.data(), kRequestBytes);
        }
        else
            GameLogWarning("CraftingMan: a request message of %u bytes is refused", uint32_t(bytes.size()));
    }
    // Runs after the relay, so it covers both the record just queued above and those QueueRequest
    // has added since the last update.
    ApplyQueue();
    return delay;
}

void CraftingMan::QueueRequest(const uint8_t* bytes, uint32_t length)
{
    if (bytes == nullptr || length == 0)
        return;
    if (length < kRequestBytes)
    {
        GameLogWarning("CraftingMan: a crafting event of %u bytes is refused", length);
        return;
    }
    Enqueue(bytes, length);
}

void CraftingMan::Enqueue(const uint8_t* bytes, uint32_t length)
{
    (void)length;
    // A full queue drops the newcomer and keeps the earlier records. The length is not looked at,
    // because both callers have already refused anything shorter than kRequestBytes.
    if (m_queued >= kMaxQueued)
    {
        GameLogWarning("CraftingMan: more than %u crafting requests in one frame; one is lost", kMaxQueued);
        return;
    }
    std::memcpy(m_queue[m_queued++], bytes, kQueuedBytes);
}

void CraftingMan::ApplyQueue()
{
    // Records are applied in the order they were queued, so a second request of a team is judged
    // against what the first has left it.
    const uint32_t count = m_queued;
    m_queued = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        Request request;
        if (Decode(m_queue[i], kQueuedBytes, &request))
            Apply(request);
    }
}

// A record reaches every machine from a peer: each checks it the same way at the same frame,
// so all of them apply it or all drop it.
void CraftingMan::Apply(const Request& request)
{
    // Done before any check, so the requester's preview disappears even when its request is then
    // dropped.
    if (request.requestId == m_prediction.GetRequestId())
    {
        m_prediction.Reset();
        if (TeamLogic* teams = TeamLogic::Get())
            teams->ClearCraftPreview();
    }
    const bool cancel = request.action == kAction_Cancel;
    const bool known = request.action == kAction_Craft || request.action == kAction_Dismantle || cancel;
    const uint32_t equipmentEnd = cancel ? kEquipCount + 1 : kEquipCount;
    if (request.team >= kTeams || !known || request.equipment >= equipmentEnd)
    {
        GameLogWarning("CraftingMan: a crafting request (team %u, equipment %u, action %u) is dropped", request.team,
                       request.equipment, uint32_t(request.action));
        return;
    }
    if (cancel)
    {
        CancelTask(request.team, true);
        return;
    }
    // The requester's check was made on its own machine frames ago: the state now decides.
    const bool craft = request.action == kAction_Craft;
    const uint16_t status = craft ? GetCraftStatus(request.team, request.equipment)
                                  : GetDismantleStatus(request.team, request.equipment);
    // The kStatus_Closed bit alone does not stop a request; any other bit does.
    if ((status & ~kStatus_Closed) != 0)
    {
        GameLogWarning("CraftingMan: a crafting request (team %u, equipment %u, action %u) cannot be met now "
                       "(status 0x%x); it is dropped",
                       request.team, request.equipment, uint32_t(request.action), uint32_t(status));
        return;
    }
    if (craft)
        Craft(request.team, request.equipment, true);
    else
        Dismantle(request.team, request.equipment, true);
}
