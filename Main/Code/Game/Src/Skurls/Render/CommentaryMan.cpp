/*
 * Turns a kind number into translated text and holds finished lines until a reader takes them.
 * GetRandomText picks a variant and GetText builds and translates its key; neither queues
 * anything, so the caller passes the result to AddMessage or SetPriorityMessage. The queue is a
 * ring: m_head is the oldest line, m_tail the next slot to write, and m_count tells full from
 * empty, since head equals tail in both.
 */
#include "Skurls/Render/CommentaryMan.h"

#include <cstdio>

#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CommentaryMan = {
    0xA4E16C4C, 0xC1A7, 0x4458, {0x8F, 0xFE, 0x19, 0x1E, 0x6A, 0xAC, 0xFF, 0x14}};

HUX_GAME_CLASS_RECORD(CommentaryMan, XEntityClass, BaseManager)

namespace
{
struct Kind
{
    const char* prefix;
    uint32_t variants;
};

// Indexed by kind, so rows must keep the enum's order. The one-variant rows (16, 18 and 27 to 34)
// are exactly the bits set in kFixedKinds; change both together.
constexpr Kind kKinds[kCommentary_KindCount] = {
    {"Com.TurnStart.", 10},         {"Com.LandDeath.", 17},          {"Com.WaterDeath.", 19},
    {"Com.TeamDeath.", 20},         {"Com.SkurlKill1.", 12},         {"Com.SkurlKill2.", 10},
    {"Com.SkurlKill3.", 7},         {"Com.SkurlKill4.", 6},          {"Com.SkurlKill5.", 6},
    {"Com.SkurlKill6.", 6},         {"Com.SkurlKill7.", 5},          {"Com.SkurlKill8.", 5},
    {"Com.SkurlKill9.", 5},         {"Com.SkurlKill10.", 3},         {"Com.CrateDrop.", 7},
    {"Com.WeaponsCrateDrop.", 4},   {"Com.CraftCrateDrop.", 1},      {"Com.HealthDrop.", 10},
    {"Com.VehicleDrop.", 1},        {"Com.DelayOver.", 5},           {"Com.3MinutesLeft.", 6},
    {"Com.SuddenDeath.", 12},       {"Com.GameDrawn.", 6},           {"Com.TeamWin.", 11},
    {"Com.TeamCrafting.", 5},       {"Com.VehicleDestroyed.", 3},    {"Com.ReplayComments.", 10},
    {"Comm.RopesLeft.", 1},         {"Com.BaseballBat.", 1},         {"Com.NoUpgradeSlots.", 1},
    {"Com.NotEnoughAmmo.", 1},      {"Com.MissingIngredients.", 1},  {"Com.CraftingInProgress.", 1},
    {"Com.DismantleInProgress.", 1}, {"Com.WeaponDelayed.", 1},
};
} // namespace

IXUnknown* CommentaryMan::Create()
{
    return static_cast<IXSerializable*>(new CommentaryMan);
}

CommentaryMan::CommentaryMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    // In a constructor this virtual call runs this class's version, even when a derived object is
    // being built.
    Initialise();
}

const char* CommentaryMan::GetPrefix(uint32_t kind)
{
    return kind < kCommentary_KindCount ? kKinds[kind].prefix : nullptr;
}

uint32_t CommentaryMan::GetVariantCount(uint32_t kind)
{
    return kind < kCommentary_KindCount ? kKinds[kind].variants : 0;
}

void CommentaryMan::Initialise()
{
    m_count = m_head = m_tail = 0;
    m_priorityPending = 0;
    // Stored only on success, so a failed lookup keeps the time already held.
    float seconds = m_defaultDisplayTime;
    if (SUCCEEDED(GameVars::ToFloat("?DefaultCommentaryDisplayTime", &seconds)))
        m_defaultDisplayTime = seconds;
}

XString CommentaryMan::GetRandomText(uint32_t kind)
{
    if (kind >= kCommentary_KindCount)
        return XString();
    // The draw comes before GetText tests for a simulation, so the random sequence advances there
    // too although the text comes back empty.
    const uint32_t variant = IsFixed(kind) ? 0 : LogicalRandom::GetInt(kKinds[kind].variants);
    return GetText(kind, variant);
}

XString CommentaryMan::GetText(uint32_t kind)
{
    return GetText(kind, 0);
}

XString CommentaryMan::GetText(uint32_t kind, uint32_t variant)
{
    if (kind >= kCommentary_KindCount || IsSimulated() != 0)
        return XString();
    char key[256];
    // Variants count from 0, keys from 1: kind 4, variant 0 gives "Com.SkurlKill1.1".
    std::snprintf(key, sizeof(key), "%s%u", kKinds[kind].prefix, variant + 1);
    return Gui::Translate(key);
}

void CommentaryMan::AddMessage(const XString& text, bool flush)
{
    AddMessageWithTime(text, flush, m_defaultDisplayTime);
}

void CommentaryMan::AddMessageWithTime(const XString& text, bool flush, float seconds)
{
    if (IsSimulated() != 0)
        return;
    if (flush)
    {
        m_count = 0;
        m_head = m_tail;
    }
    // When full, m_tail points at the oldest line, so the head must step off it before the write.
    // With head and tail at 1, head becomes 2, slot 1 is overwritten and the count returns to 4.
    if (m_count == kQueueSize)
    {
        m_head = (m_head + 1) % kQueueSize;
        --m_count;
    }
    m_queue[m_tail] = Message{text, seconds};
    m_tail = (m_tail + 1) % kQueueSize;
    ++m_count;
}

void CommentaryMan::SetPriorityMessage(const XString& text, int32_t interrupts, float seconds)
{
    if (IsSimulated() != 0)
        return;
    m_priorityText = text;
    m_priorityTime = seconds;
    m_priorityPending = 1;
    m_priorityInterrupts = interrupts != 0 ? 1 : 0;
}

CommentaryMan::Message CommentaryMan::TakeMessage()
{
    if (m_count == 0)
        return Message{};
    Message taken = m_queue[m_head];
    m_head = (m_head + 1) % kQueueSize;
    --m_count;
    return taken;
}

// Clears only the flags: the text stays, so without a pending line this returns the last one
// again. Check HasPriorityMessage first.
CommentaryMan::Message CommentaryMan::TakePriorityMessage()
{
    m_priorityPending = 0;
    m_priorityInterrupts = 0;
    return Message{m_priorityText, m_priorityTime};
}
