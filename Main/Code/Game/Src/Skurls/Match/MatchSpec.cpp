// The description's life: construction with every slot tracked, and the states with the tracking
// passes each runs.
#include "Skurls/Match/MatchSpec.h"

#include "Skurls/Match/MatchFields.h"
#include "Skurls/Match/MatchWalkContext.h"

MatchSpec g_Ms;

// Every slot of every array, in use or not, enters the table with state 0; the record holds
// zeros and empty texts, not the initialisers, until the first reset and validation.
MatchSpec::MatchSpec()
{
    ForEachMatchSlot(kMatchRecord, reinterpret_cast<uint8_t*>(&m_Match),
                     [this](uint8_t* slot, const MatchFieldDesc&, uint32_t)
                     { m_fieldStates.Insert(slot, 0); });
}

MatchSpec::~MatchSpec()
{
    for (StateHint& hint : m_hints)
        hint = {};
    ForEachMatchSlot(kMatchRecord, reinterpret_cast<uint8_t*>(&m_Match),
                     [this](uint8_t* slot, const MatchFieldDesc&, uint32_t) { m_fieldStates.Remove(slot); });
}

void MatchSpec::Invalidate()
{
    g_Ms.m_state = kState_Invalid;
}

// The reset's passes: phase closed and the mark mode over g_Ms, phase editing and the mark mode
// over m_Match, phase final and the mark mode over m_Final (no fields), phase closed and the
// clear-written mode over g_Ms. Together they leave every slot at the class bit of m_Match with
// its re-entry, absent and obsolete bits as they were, and mark the two text zooms obsolete
// again (each walk passes them); this one pass over the table gives the same states.
void MatchSpec::Reset()
{
    MatchWalkContext& walk = g_MatchWalk;
    const Match& match = g_Ms.m_Match;
    const void* zoomTexts[] = {&match.InitialCameraZoomText, &match.InitialCameraAnimationZoomText};
    const uint8_t obsolete = static_cast<uint8_t>(kField_Obsolete | MatchPhaseClassBit(walk.streamPhase));
    constexpr uint8_t kKept = kField_ReEntered | kField_Absent | kField_Obsolete;
    g_Ms.m_fieldStates.ForEachValue(
        [&](const void* field, unsigned char& state)
        {
            if (field == zoomTexts[0] || field == zoomTexts[1])
                state = obsolete;
            else
                state = static_cast<uint8_t>(kField_ClassMatch | (state & kKept));
        });
    walk.tracking = true;
    SetPhase(kPhase_Closed);
    SetVisitMode(kVisit_ClearWritten);
    g_Ms.m_state = kState_Reset;
    ClearRankCaches();
}

void MatchSpec::BeginEdit()
{
    SetPhase(kPhase_Editing);
    ClearRankCaches();
    g_Ms.m_state = kState_Editing;
}

// The walk of m_Match in mode none, whose only effect is to mark the two text zooms obsolete.
void MatchSpec::EndEdit()
{
    SetPhase(kPhase_Closed);
    SetVisitMode(kVisit_None);
    MarkField(&g_Ms.m_Match.InitialCameraZoomText, kField_Obsolete);
    MarkField(&g_Ms.m_Match.InitialCameraAnimationZoomText, kField_Obsolete);
    g_Ms.m_state = kState_Complete;
}

void MatchSpec::CloseFinal()
{
    BeginInternalWrite();
    SetVisitMode(kVisit_ClearWritten);
    WalkFinal();
    EndInternalWrite();
    g_Ms.m_state = kState_Complete;
}

void MatchSpec::ClearRankCaches()
{
    for (uint32_t t = 0; t < kMatchTeamCapacity; ++t)
    {
        g_Ms.m_rank1[t] = -1;
        g_Ms.m_rank5[t] = -1;
    }
}
