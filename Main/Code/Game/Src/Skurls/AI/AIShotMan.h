// AIShotMan: the computer player's judge of tried shots. Here so far: it hears of each explosion
// in a simulation world, which the shot's scoring will read, and keeps the turn's shot phase;
// its table of best shots and its crafting are empty. While it exists it is published, and the
// turn processor reaches it through the publication.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Skurls/AI/AIShot.h"
#include "Skurls/AI/AIShotCharacter.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class DestructibleEntity;
class Skurl;
namespace HuxScript
{
class Datum;
}
struct AIShotScoringContext;
class AIShotSimData;
class ExplosionDesc;

extern const CLSID CLSID_AIShotMan;

class AIShotMan : public BaseManager, public PublishedInstance<AIShotMan>
{
public:
    // Nothing yet.
    virtual void OnSimulatedExplosion(const ExplosionDesc& description);
    // A body of a simulation world reached by one of its explosions; nothing yet.
    virtual void OnSimulatedExplosionHit(const ExplosionDesc& description, DestructibleEntity* entity);

    // The shot phase: 0 the turn's first shot, 1 and 2 follow-up shots, 3 the retreat.
    void SetShotPhase(uint32_t phase) { m_shotPhase = phase; }
    uint32_t GetShotPhase() const { return m_shotPhase; }
    // The level's turn time left below which searching and testing stop.
    virtual float GetTimeOutSecsLeft() const { return 0.0f; }
    // The computer player's crafting for the team, and its crafting tokens given back.
    virtual void PerformCrafting(int32_t team) { (void)team; }
    virtual void ResetCrafting() {}
    // The crafting step on the chosen shot; nothing until the computer player crafts.
    virtual void TryCraftForShot(AIShot& shot) { (void)shot; }
    // The values melee tests pick their candidates from (none until the tester fills them).
    void SetMeleeCandidateValues(std::vector<float> values) { m_meleeValues = std::move(values); }
    const std::vector<float>& GetMeleeCandidateValues() const { return m_meleeValues; }

    // ---- the best-shot table and the shot choice ----
    static constexpr uint32_t kTableSize = 16;
    // Files the scored shot: the table, the friendly-fire or the low-score slot, or nowhere.
    bool StoreShot(const AIShot& shot);
    // Descending by score: -1 when entry a scores higher than entry b, 1 when lower, else 0.
    int32_t ShotCmp(uint32_t a, uint32_t b) const;
    // Chooses the shot to take: weight set 1 the best, any other a rank drawn for the level.
    virtual void PickShot(uint32_t weightSet);
    // The table, both side slots and the chosen shot emptied for a new search.
    virtual void ResetShots();
    const AIShot* GetShotTable() const { return m_shots; }
    uint32_t GetShotCount() const { return m_shotCount; }
    int32_t GetChosenShotIndex() const { return m_chosenShot; }
    // The private copy of the chosen shot; null while none is chosen.
    AIShot* GetChosenShot() { return m_chosenEntry >= 0 ? &m_chosenCopy : nullptr; }
    const AIShot& GetFriendlyFireShot() const { return m_friendlyFireShot; }
    const AIShot& GetLowScoreShot() const { return m_lowScoreShot; }
    uint32_t GetBestShotIndex() const { return m_bestShot; }
    uint32_t GetWorstShotIndex() const { return m_worstShot; }
    // The chosen shot's launch node in the first-shot phase, when it moves the creature; else -1.
    int32_t GetChosenShotNode() const;
    // Whether any of the 16 entries holds the equipment, whatever the count.
    virtual bool IsEquipInTable(uint32_t equip) const;
    float GetAverageScore() const;
    // Whether the table holds enough shots good enough for the level to stop testing.
    bool HasEnoughGoodShots() const;
    bool NoShotFound() const;

    // ---- the shot scoring ----
    // Scores a finished test and files the shot; a shot already scored is left alone.
    virtual void ScoreShot(AIShotSimData& data, AIShot& shot);
    // One creature's part of the hits: for a friend its share of harm (negative), for an enemy
    // the damage and each bonus it earns; every part also kept in its term.
    float ScoreCreatureHit(AIShot& shot, bool friendly, Skurl* creature, Skurl* bully, float damage);
    // The score from the outcome's subtotals and the movement subtotal.
    static float CombineScore(uint32_t equip, float score, float movement);
    // The equipment's "Gadget" section the scoring reads its values from (null none).
    virtual const HuxScript::Datum* GetGadgetSection(uint32_t equip) const;
    // The shot's feature bits raised to the simulation manager for the turn processor.
    void ReportShotFlags(uint32_t flags);
    // The enemies the shots aim at (a stand-in count until the tester builds its list).
    uint32_t GetTargetCount() const { return m_targetCount; }
    void AddTarget(Skurl* creature, const XVector2f& position) { (void)creature, (void)position, ++m_targetCount; }
    // The level's shot weights (levels past the last read the middle one); tests write them.
    const AIShotCharacter& GetCharacter(uint32_t level) const { return m_characters[level < 5 ? level : 2]; }
    AIShotCharacter& GetCharacterRecord(uint32_t level) { return m_characters[level < 5 ? level : 2]; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIShotMan(HuxClass* record = GetStaticClass());
    ~AIShotMan() override = default;

private:
    uint32_t m_shotPhase = 0;

    // ---- the scoring's steps ----
    void ScoreLandVolume(AIShotScoringContext& x, const AIShotSimData& data, AIShot& shot);
    void ScoreArcs(AIShotScoringContext& x, const AIShot& shot);
    void ScoreEquipmentTerms(AIShotScoringContext& x, const AIShotSimData& data, AIShot& shot);
    void ScoreMagnet(AIShotScoringContext& x, AIShot& shot);
    void ScoreRecordedHits(AIShotScoringContext& x, const AIShotSimData& data, AIShot& shot);
    void ScoreSkurlHit(AIShotScoringContext& x, AIShot& shot, Skurl& creature, float damage);
    void ScoreFollowUp(AIShotScoringContext& x, AIShotSimData& data, AIShot& shot);
    void ScoreMovement(AIShotScoringContext& x, AIShot& shot);
    uint32_t m_targetCount = 0;

    // ---- the best-shot table's fields ----
    // Every entry, slot and copy starts reset; the constructor resets them.
    void RecountTable();
    AIShot m_shots[kTableSize];
    uint32_t m_shotCount = 0;
    uint32_t m_worstShot = 0;
    uint32_t m_bestShot = 0;
    int32_t m_chosenShot = -1;
    uint32_t m_sortIndex[kTableSize] = {};
    // The entry the chosen shot was taken from (-1 none): an index, so a copied tester stays whole.
    int32_t m_chosenEntry = -1;
    AIShot m_chosenCopy;
    AIShot m_friendlyFireShot;
    AIShot m_lowScoreShot;
    AIShot m_resetShot;
    AIShotCharacter m_characters[AIShotCharacter::kLevels];
    std::vector<float> m_meleeValues;
};
