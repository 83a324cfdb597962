#include "Skurls/Creature/SkurlServiceQueue.h"

#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Payload/PayloadMan.h"

#include <climits>

void SkurlServiceQueue::Add(const Entry& entry)
{
    if (m_count >= kCapacity)
    {
        // Damage is never lost to a full queue: it joins the damage already queued for its slot.
        for (uint32_t i = m_count; i-- > 0;)
        {
            Entry& queued = m_entries[i];
            if (entry.kind == kPendingDamage && queued.kind == kPendingDamage && queued.b == entry.b)
            {
                const int64_t sum = int64_t(queued.a) + int64_t(entry.a);
                queued.a = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
                return;
            }
        }
        ++m_dropped;
        return;
    }
    m_entries[m_count++] = entry;
}

void SkurlServiceQueue::Apply(Skurl& skurl)
{
    // An entry may queue nothing more (the logic thread calls the services at once), so the
    // count read here is the whole list.
    const uint32_t count = m_count;
    for (uint32_t i = 0; i < count; ++i)
        Run(skurl, m_entries[i]);
    m_count = 0;
}

void SkurlServiceQueue::Run(Skurl& skurl, const Entry& entry)
{
    switch (entry.kind)
    {
    case kActivityState:
        skurl.SetActivityState(entry.a != 0);
        break;
    case kActivityInterest:
        skurl.SetActivityInterest(entry.a);
        break;
    case kPoserAnimState:
        if (SkurlPoser* poser = skurl.GetPoser())
            poser->SetAnimState(entry.a);
        break;
    case kPoserCondition:
        if (SkurlPoser* poser = skurl.GetPoser())
            poser->SetConditionFlag(uint32_t(entry.a), entry.b != 0);
        break;
    case kPoserWalkSpeed:
        if (SkurlPoser* poser = skurl.GetPoser())
            poser->SetWalkSpeedFactor(entry.value);
        break;
    case kPendingDamage:
        skurl.AddPendingDamage(entry.a, uint32_t(entry.b));
        break;
    case kTurnEnd:
        // The creature that ended the turn goes with the trace point.
        NetGame::LogSyncPoint(entry.text, uint32_t(skurl.GetSkurlIndex()), nullptr);
        if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
            ender->SetResult(kFlowResult_Over);
        break;
    case kRetreat:
        if (PayloadMan* payloads = PayloadMan::Get())
            payloads->RequestRetreat(uint32_t(entry.a));
        break;
    }
}
