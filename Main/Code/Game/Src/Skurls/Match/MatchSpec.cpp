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
    ForEachMatchSlot(kMatchRecord, reinterpret_cast<uint8_t*>(&m_Match),
                     [this](uint8_t* slot, const MatchFieldDesc&, uint32_t) { m_fieldStates.Remove(slot); });
}

void MatchSpec::Invalidate()
{
    g_Ms.m_state = kState_Invalid;
}

// Afterwards every field carries the class bit of m_Match with its written bit clear; the
// absent and obsolete bits stay.
void MatchSpec::Reset()
{
    SetPhase(kPhase_Closed);
    SetVisitMode(kVisit_Mark);
    WalkAll();
    SetPhase(kPhase_Editing);
    WalkMatch();
    SetPhase(kPhase_Final);
    WalkFinal();
    SetPhase(kPhase_Closed);
    SetVisitMode(kVisit_ClearWritten);
    WalkAll();
    g_Ms.m_state = kState_Reset;
    ClearRankCaches();
}

void MatchSpec::BeginEdit()
{
    SetPhase(kPhase_Editing);
    ClearRankCaches();
    g_Ms.m_state = kState_Editing;
}

// The walk in mode none only marks the obsolete text fields.
void MatchSpec::EndEdit()
{
    SetPhase(kPhase_Closed);
    SetVisitMode(kVisit_None);
    WalkMatch();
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
