// UserTeam: a team a player made and keeps in the profile: its name (and the verified form the
// online service approved, and the form shown where player-made text is restricted), four
// creature names in the same three forms, its seven look and sound keys, the rewards it wears,
// its fort and a few flags. The team list owns the teams of every local user; the team screens
// work on copies and hand them back; the save keeps each as a "UserTeam" datum.
#pragma once

#include <cstdint>

#include "Skurls/Rewards/RewardSlots.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

class UserTeam
{
public:
    static constexpr uint32_t kSkurlNameCount = 4;
    static constexpr uint32_t kNoFort = 0xFFFFFFFFu;

    // The look and sound keys (content GIDs) in the record's order.
    enum CosmeticKey : uint32_t
    {
        kSpeechBank,
        kGravestones,
        kHeadAttachment,
        kEyesAttachment,
        kMouthAttachment,
        kVictoryDance,
        kFanFare,
        kCosmeticKeyCount
    };

    UserTeam() = default;
    // A copy starts unchanged: the edits it shows are the original's to save.
    UserTeam(const UserTeam& other);
    // Assignment takes the changed flag with the rest: the list's slot keeps the edit's mark.
    UserTeam& operator=(const UserTeam& other) = default;
    ~UserTeam() = default;

    // The same team: the raw names equal byte for byte (case counts) and the same owner.
    bool operator==(const UserTeam& other) const;
    bool operator!=(const UserTeam& other) const { return !(*this == other); }

    // ---- the team name ----
    // The name in place becomes the previous name (a first name is its own previous name);
    // marks the team changed.
    void SetTeamName(const XString& name);
    // These two leave the changed flag alone.
    void SetVerifiedTeamName(const XString& name) { m_verifiedName = name; }
    void SetNoUGCTeamName(const XString& name) { m_noUGCName = name; }
    const XString& GetTeamName() const { return m_name; }
    const XString& GetPreviousName() const { return m_previousName; }
    const XString& GetVerifiedTeamName() const { return m_verifiedName; }
    const XString& GetNoUGCTeamName() const { return m_noUGCName; }
    // The verified name when there is one, else the raw name.
    const XString& GetDisplayTeamName() const { return m_verifiedName.IsEmpty() ? m_name : m_verifiedName; }

    // ---- the creature names ----
    // The setters ignore an index above 3; only the raw name marks the team changed.
    void SetSkurlName(uint32_t i, const XString& name);
    void SetVerifiedSkurlName(uint32_t i, const XString& name);
    void SetSkurlNoUGCName(uint32_t i, const XString& name);
    // The getters read any index above 3 as creature 3.
    const XString& GetSkurlName(uint32_t i) const { return m_skurlNames[Clamp(i)]; }
    const XString& GetSkurlNoUGCName(uint32_t i) const { return m_noUGCSkurlNames[Clamp(i)]; }
    const XString& GetDisplaySkurlName(uint32_t i) const
    {
        const XString& verified = m_verifiedSkurlNames[Clamp(i)];
        return verified.IsEmpty() ? m_skurlNames[Clamp(i)] : verified;
    }

    // ---- the look and sound keys; each setter marks the team changed ----
    void SetSpeechBankGID(const XString& key) { SetCosmetic(kSpeechBank, key); }
    void SetGravestonesGID(const XString& key) { SetCosmetic(kGravestones, key); }
    void SetHeadAttachmentGID(const XString& key) { SetCosmetic(kHeadAttachment, key); }
    void SetEyesAttachmentGID(const XString& key) { SetCosmetic(kEyesAttachment, key); }
    void SetMouthAttachmentGID(const XString& key) { SetCosmetic(kMouthAttachment, key); }
    void SetVictoryDanceGID(const XString& key) { SetCosmetic(kVictoryDance, key); }
    void SetFanFareGID(const XString& key) { SetCosmetic(kFanFare, key); }
    // An unknown key reads empty.
    const XString& GetCosmeticKey(CosmeticKey key) const;

    // ---- rewards, fort and flags ----
    RewardSlots& GetRewards() { return m_rewards; }
    const RewardSlots& GetRewards() const { return m_rewards; }
    const RewardSlots& GetRewardsConst() const { return m_rewards; }

    // The fort by name (a fort file section name), that name's hash and the fort's index.
    // Taking an id looks its hash and index up in the fort list (kNoFort when it has none).
    void SetFortId(const XString& id);
    const XString& GetFortId() const { return m_fortId; }
    int32_t GetFortHash() const { return m_fortHash; }
    uint32_t GetFortIndex() const { return m_fortIndex; }
    // 0 none, 1 vehicle, 2 sentry gun, 3 magnet, 4 health crate, 5 all; kept as given.
    uint32_t GetFortExtraType() const { return m_fortExtraType; }
    void SetFortExtraType(uint32_t type) { m_fortExtraType = type; }

    uint32_t GetOwner() const { return m_owner; }
    void SetOwner(uint32_t user) { m_owner = user; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool on) { m_selected = on; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool on) { m_editable = on; }
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool on) { m_changed = on; }
    // A rename the team screens hold until the list is saved.
    bool HasPendingRename() const { return m_renamePending; }
    void SetPendingRename(bool on) { m_renamePending = on; }
    const XString& GetPendingName() const { return m_pendingName; }
    void SetPendingName(const XString& name) { m_pendingName = name; }
    // The saved form: the pending name goes out as the name while a rename waits.
    const XString& GetSavedTeamName() const { return m_renamePending ? m_pendingName : GetDisplayTeamName(); }

    // ---- the "UserTeam" datum of the save ----
    HuxPtr<HuxScript::Datum> MakeDatum() const;
    // A team read from a datum (null: a default team); no rewards, no owner.
    static UserTeam FromDatum(const HuxScript::Datum* datum);

private:
    static uint32_t Clamp(uint32_t i) { return i < kSkurlNameCount ? i : kSkurlNameCount - 1; }
    void SetCosmetic(CosmeticKey key, const XString& text);

    XString m_name;
    XString m_previousName;
    XString m_verifiedName;
    XString m_noUGCName;
    XString m_cosmetics[kCosmeticKeyCount];
    XString m_skurlNames[kSkurlNameCount];
    XString m_verifiedSkurlNames[kSkurlNameCount];
    XString m_noUGCSkurlNames[kSkurlNameCount];
    uint32_t m_owner = 0;
    RewardSlots m_rewards;
    bool m_selected = false;
    bool m_editable = true;
    bool m_changed = false;
    bool m_renamePending = false;
    XString m_pendingName;
    XString m_fortId;
    uint32_t m_fortExtraType = 0;
    int32_t m_fortHash = 0;
    uint32_t m_fortIndex = kNoFort;
};
