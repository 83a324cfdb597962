// CommentaryMan: the match commentary, short lines of text shown as the match goes (a turn
// starts, a creature or a team is lost, time runs short). The round logic makes it by class id
// and attaches it; while it exists it is published. A line of a kind is one of the kind's text
// variants chosen at random, with tokens the caller fills. Until the commentary is built it has
// no texts and shows nothing.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/XString.h"

extern const CLSID CLSID_CommentaryMan;

// The kinds of commentary lines (those the match flow names).
enum : uint32_t
{
    kCommentary_TurnStart = 0,
    kCommentary_TeamOut = 3,
    // 4 to 13: one to ten kills in a turn.
    kCommentary_SkurlKill1 = 4,
    kCommentary_DelayOver = 19,
    kCommentary_ThreeMinutesLeft = 20,
    kCommentary_SuddenDeath = 21,
    kCommentary_ReplayComments = 26,
    // The rope's re-fires left ("NumRopes").
    kCommentary_RopesLeft = 27,
};

class CommentaryMan : public BaseManager, public PublishedInstance<CommentaryMan>
{
public:
    // The localised text of a random variant of the kind, tokens still in it; empty for now.
    virtual XString GetRandomText(uint32_t kind);
    // The localised text of the kind's first variant, tokens still in it; empty for now.
    virtual XString GetText(uint32_t kind);
    // Queues a line; with flush it replaces the current one at once.
    virtual void AddMessage(const XString& text, bool flush);
    // Shows a line at once, ahead of the queue, with the priority for the seconds.
    virtual void SetPriorityMessage(const XString& text, int32_t priority, float seconds);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CommentaryMan(HuxClass* record = GetStaticClass());
    ~CommentaryMan() override = default;
};
