// CommentaryMan: the match commentary, short lines of text shown as the match goes (a turn
// starts, a creature or a team is lost, crates drop, time runs short, crafting is refused). The
// round logic makes it by class id and attaches it; while it exists it is published. A kind
// names a key prefix and a count of variants; a line is the translated key of one variant
// ("Com.TurnStart.3"), chosen at random unless the kind has one fixed text. Lines queue (four
// at most, the oldest dropped) with their display times; one priority line waits beside the
// queue, and the in-game display takes it first. Nothing is added inside a simulation.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/XString.h"

extern const CLSID CLSID_CommentaryMan;

// The kinds of commentary lines (those the game names).
enum : uint32_t
{
    kCommentary_TurnStart = 0,
    kCommentary_LandDeath = 1,
    kCommentary_WaterDeath = 2,
    kCommentary_TeamOut = 3,
    // 4 to 13: one to ten kills in a turn.
    kCommentary_SkurlKill1 = 4,
    kCommentary_DelayOver = 19,
    kCommentary_ThreeMinutesLeft = 20,
    kCommentary_SuddenDeath = 21,
    kCommentary_VehicleDestroyed = 25,
    kCommentary_ReplayComments = 26,
    // The rope's re-fires left ("NumRopes").
    kCommentary_RopesLeft = 27,
    kCommentary_KindCount = 35,
};

class CommentaryMan : public BaseManager, public PublishedInstance<CommentaryMan>
{
public:
    static constexpr uint32_t kQueueSize = 4;
    static constexpr float kDefaultDisplayTime = 2.0f;
    // The kinds whose one text is fixed (variant 1, no random draw), one bit per kind.
    static constexpr uint64_t kFixedKinds = 0x7F8050000ull;

    struct Message
    {
        XString text;
        float time = 0.0f;
    };

    // The kind's key prefix and variant count; null and 0 outside the kinds.
    static const char* GetPrefix(uint32_t kind);
    static uint32_t GetVariantCount(uint32_t kind);
    static bool IsFixed(uint32_t kind) { return kind < kCommentary_KindCount && ((kFixedKinds >> kind) & 1u) != 0; }

    void Initialise() override;

    // The translated text of a random variant (variant 1 of a fixed kind); one logical random
    // draw for the others, even inside a simulation.
    virtual XString GetRandomText(uint32_t kind);
    // The translated text of the kind's first variant.
    virtual XString GetText(uint32_t kind);
    // The translated text of the variant (0-based); empty inside a simulation or outside the
    // kinds.
    XString GetText(uint32_t kind, uint32_t variant);

    // Queues a line for the default display time; with flush the queue is emptied first.
    virtual void AddMessage(const XString& text, bool flush);
    void AddMessageWithTime(const XString& text, bool flush, float seconds);
    // Replaces the priority line; with interrupts set it replaces a line being shown.
    virtual void SetPriorityMessage(const XString& text, int32_t interrupts, float seconds);

    bool HasMessages() const { return m_count != 0; }
    // The queued lines, oldest first, left in the queue (index below GetMessageCount).
    uint32_t GetMessageCount() const { return m_count; }
    const Message& PeekMessage(uint32_t index) const { return m_queue[(m_head + index) % kQueueSize]; }
    // The oldest line; the caller checks HasMessages first.
    Message TakeMessage();
    bool HasPriorityMessage() const { return m_priorityPending != 0; }
    uint8_t GetPriorityInterrupts() const { return m_priorityInterrupts; }
    Message TakePriorityMessage();
    float GetDefaultDisplayTime() const { return m_defaultDisplayTime; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CommentaryMan(HuxClass* record = GetStaticClass());
    ~CommentaryMan() override = default;

private:
    Message m_queue[kQueueSize];
    XString m_priorityText;
    float m_priorityTime = 0.0f;
    uint32_t m_count = 0;
    uint32_t m_head = 0;
    uint32_t m_tail = 0;
    float m_defaultDisplayTime = kDefaultDisplayTime;
    uint8_t m_priorityPending = 0;
    uint8_t m_priorityInterrupts = 0;
};
