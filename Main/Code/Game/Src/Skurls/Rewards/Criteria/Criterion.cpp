/*
 * Holds a criterion's completion flags and progress pair, and moves them to and from the gamer's
 * save data. LoadCommon looks up the saved datum by group, owner and save name, keeps the two path
 * names and restores the completion flag. SaveCommon builds a new datum under the same path, so it
 * relies on LoadCommon having run first. A completion restored or forced here leaves the confirmed
 * flag alone, which is how IsComplete tells it from one made by play.
 */
#include "Skurls/Rewards/Criteria/Criterion.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/Criteria/CriterionTypes.h"
#include "Skurls/Rewards/FormatBuffer.h"

using HuxScript::Datum;

Criterion::Criterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID)
    : m_Gamer(gamer), m_CriterionID(criterionID), m_MissionID(missionID)
{
}

void Criterion::GetStateCells(CriteriaArg* current, CriteriaArg* target) const
{
    // The cells point at this object's own flags, so they follow later changes and must not
    // outlive the criterion.
    if (current != nullptr)
        *current = CriteriaArg(&m_bComplete, kCriteriaArg_Bool);
    if (target != nullptr)
        *target = CriteriaArg(&m_bTarget, kCriteriaArg_Bool);
}

void Criterion::GetProgress(uint32_t* count, uint32_t* target) const
{
    if (count != nullptr)
        *count = m_Progress;
    if (target != nullptr)
        *target = m_ProgressTarget;
}

bool Criterion::IsComplete(bool requireConfirmed) const
{
    return requireConfirmed ? m_bComplete && m_bConfirmed : m_bComplete;
}

void Criterion::ForceComplete()
{
    if (m_bComplete)
        return;
    m_bComplete = true;
    m_bDirty = true;
}

void Criterion::ResetProgress()
{
    m_bDirty = true;
    m_bComplete = false;
    m_Progress = 0;
}

void Criterion::SetComplete(bool value)
{
    if (value != m_bComplete)
        m_bDirty = true;
    m_bComplete = value;
}

void Criterion::SetProgress(uint32_t count, uint32_t target)
{
    // Does not set the dirty flag; a caller whose count must be saved sets it itself.
    m_Progress = count;
    m_ProgressTarget = target;
}

XString Criterion::GetSaveName() const
{
    // "%s%d" of a type name (at most 27 characters) and an id fits the short buffer.
    char name[64];
    FormatBuffer64(name, "%s%d", GetCriterionTypeName(GetType()), int32_t(m_CriterionID));
    return XString(name);
}

HuxPtr<Datum> Criterion::LoadCommon(const char* groupName, const char* ownerName)
{
    const XString saveName = GetSaveName();
    HuxPtr<Datum> saved =
        SaveData::GetProgressDatum(m_Gamer.GetGamerCode(), groupName, ownerName, static_cast<const char*>(saveName));
    m_GroupName = groupName != nullptr ? groupName : "";
    m_OwnerName = ownerName != nullptr ? ownerName : "";
    // With no saved datum the completion flag stays as it was, but the path is already kept for
    // the first save.
    if (!saved)
        return saved;
    bool completed = false;
    HuxScript::ToBool(saved.Get(), "+Completed", &completed);
    SetComplete(completed);
    return saved;
}

void Criterion::SaveCommon(SaveOrder order)
{
    HuxPtr<Datum> saved = Datum::Create();
    saved->SetName(static_cast<const char*>(GetSaveName()));
    if (order == kSave_CompletedFirst)
        saved->AddChild("Completed", IsCompleteFlag() ? "true" : "false");
    // The order only places "Completed" before or after the class's own keys; kSave_NoCompleted
    // writes neither.
    AddSaveKeys(saved.Get());
    if (order == kSave_CompletedLast)
        saved->AddChild("Completed", IsCompleteFlag() ? "true" : "false");
    SaveData::SetProgressDatum(m_Gamer.GetGamerCode(), m_GroupName, m_OwnerName, saved.Get());
}
