// AIMoveScoring: ranks the movement search's nodes (and where a candidate shot leaves the
// creature) by weighted sums of dangers, shelter, rewards and costs, the weights those of the
// current level's character. Every term is kept in the node's details at its weight's position
// so a chosen destination can be explained. The turn processor picks the scoring for the phase
// (safety, retreat, shot, crate walk), then asks the search for the best node.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIMoveCharacter.h"
#include "Skurls/AI/AIPlanRecords.h"
#include "XMath/XVector.h"

class AIMoveSearch;
class BaseVehicle;
class Skurl;
struct AIShot;

class AIMoveScoring
{
public:
    static constexpr float kFloodHorizonSecs = 480.0f;
    static constexpr float kFloodSecsPerRise = 15.0f;
    static constexpr uint32_t kCoverSamples = 15;
    static constexpr float kCoverHalfWidth = 21.0f;
    static constexpr float kCoverReach = 100.0f;

    // The creature whose turn it is (null: the match's current one).
    AIMoveScoring(AIMoveSearch& search, Skurl* creature = nullptr);

    // ---- the node scorings (each node's total and details reset first) ----
    void ScoreNodesForSafety();
    void ScoreNodesForRetreat();
    void ScoreNodesForShot();
    void ScoreCrateWalk();

    // ---- the terms ----
    // How soon the flood reaches height y: 0 (not within 8 minutes) to 1.
    static float GetFloodRisk(float y);
    void AddHazardTerms(float* total, AIMoveScoreDetails& details, const AIMoveCharacter& c, uint32_t hazards,
                        int32_t nearestSkurl, float risk, float drowning, float falling, float closeness) const;
    // Land overhead around the point, 0..1.
    float GetOverheadCover(float x, float y) const;
    // The crate terms for the bits.
    float AddCrateTerms(float* total, AIMoveScoreDetails* details, const AIMoveCharacter& c, uint32_t bits) const;
    // The blast and vehicle terms every node takes, for a shot or not.
    void AddBlastAndVehicleTerms(AIMoveNode& n, const AIMoveCharacter& c, float height, bool forShot);
    void AddVehicleRiskTerms(float* total, AIMoveScoreDetails& details, const AIMoveCharacter& c, int32_t vehicle,
                             const XVector2f& point) const;
    void AddVehicleSafetyTerms(float* total, AIMoveScoreDetails& details, const AIMoveCharacter& c, int32_t vehicle,
                               const XVector2f& point, bool bonusOnly) const;
    void GetUsedEquipScores(int32_t node, float* parachute, float* jetPack) const;
    // The planned shot's closeness set on each node its blast may reach (see SetPlannedShot).
    void PrepareExplosionCloseness();
    // 0..1: how close the point is to where the planned shot comes to rest.
    float GetExplosionRisk(const XVector2f& point) const;
    // The shot whose explosion the retreat and shot scorings keep away from (null none), with
    // its enemy and vehicle damage totals.
    void SetPlannedShot(const AIShot* shot, float damage) { m_pShot = shot, m_shotDamage = damage; }

    // ---- the shot ----
    // Where the shot leaves the creature: its total, its terms in the details; the shot takes
    // the level it was scored at.
    float ScoreShot(AIShot& shot, AIMoveScoreDetails& details) const;

    // ---- the creature choice ----
    // The team member the creature-select tool should pick among the targets given; the current
    // creature's index when none scores better (-1 without a creature or targets).
    int32_t ChooseSkurl(const XVector2f* targets, uint32_t targetCount) const;
    // One member's creature-choice score.
    float ScoreSkurlChoice(Skurl& member, const XVector2f* targets, uint32_t targetCount) const;

private:
    // Keeps the term in the details, one float per weight, and adds it to the total.
    static void AddTerm(float* total, AIMoveScoreDetails& details, AIMoveCharacterKey key, float term)
    {
        details.values[key] = term;
        *total += term;
    }
    void ResetNode(AIMoveNode& node) const;
    void AddUsedEquipTerms(int32_t node, AIMoveNode& n, const AIMoveCharacter& c) const;
    float GetBlastTerm(const AIMoveCharacter& c, const XVector2f& point) const;
    // The shot scoring's gadget terms: the meteor strike weighed by how much of our side land
    // shelters, and the tunnel's darkness at the place.
    float GetArmageddonTerm(const AIMoveCharacter& c) const;
    float GetDarksideTerm(const AIMoveCharacter& c, const XVector2f& point) const;
    Skurl* GetCreature() const;

    AIMoveSearch& m_search;
    Skurl* m_pCreature;
    const AIShot* m_pShot = nullptr;
    float m_shotDamage = 0.0f;
};
