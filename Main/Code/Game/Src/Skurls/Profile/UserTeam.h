// UserTeam: a team a player made and keeps in the profile: its name (and the verified form the
// online service approved, and the form shown where player-made text is restricted), four
// creature names in the same three forms, its look and sound choices and the rewards it
// has earned. The match description names and dresses a player's team from it.
#pragma once

#include <cstdint>

#include "Skurls/Rewards/RewardSlots.h"
#include "XBase/XString.h"

class UserTeam
{
public:
    static constexpr uint32_t kSkurlNameCount = 4;

    void SetTeamName(const XString& name) { m_name = name; }
    void SetVerifiedTeamName(const XString& name) { m_verifiedName = name; }
    const XString& GetTeamName() const { return m_name; }
    // The verified name when there is one, else the name.
    const XString& GetDisplayTeamName() const { return m_verifiedName.IsEmpty() ? m_name : m_verifiedName; }

    // The names shown where player-made text is restricted.
    void SetNoUGCTeamName(const XString& name) { m_noUGCName = name; }
    const XString& GetNoUGCTeamName() const { return m_noUGCName; }

    // An index above 3 names the fourth creature.
    void SetSkurlName(uint32_t i, const XString& name) { m_skurlNames[Skurl(i)] = name; }
    void SetVerifiedSkurlName(uint32_t i, const XString& name) { m_verifiedSkurlNames[Skurl(i)] = name; }
    const XString& GetSkurlName(uint32_t i) const { return m_skurlNames[Skurl(i)]; }
    void SetNoUGCSkurlName(uint32_t i, const XString& name) { m_noUGCSkurlNames[Skurl(i)] = name; }
    const XString& GetNoUGCSkurlName(uint32_t i) const { return m_noUGCSkurlNames[Skurl(i)]; }
    const XString& GetDisplaySkurlName(uint32_t i) const
    {
        const XString& verified = m_verifiedSkurlNames[Skurl(i)];
        return verified.IsEmpty() ? m_skurlNames[Skurl(i)] : verified;
    }

    // The look and sound choices, by kind.
    enum Choice : uint32_t
    {
        kChoice_SpeechBank,
        kChoice_Gravestone,
        kChoice_HeadAttachment,
        kChoice_EyesAttachment,
        kChoice_MouthAttachment,
        kChoice_VictoryDance,
        kChoice_FanFare,
        kChoiceCount
    };
    void SetChoice(Choice kind, const XString& text) { m_choices[kind] = text; }
    const XString& GetChoice(Choice kind) const { return m_choices[kind]; }

    // The team's fort (an index of the fort list) and its fort extra: 0 none, 1 vehicle,
    // 2 sentry gun, 3 magnet, 4 health crate.
    uint32_t GetFortIndex() const { return m_fortIndex; }
    void SetFortIndex(uint32_t index) { m_fortIndex = index; }
    int32_t GetFortExtraType() const { return m_fortExtraType; }
    void SetFortExtraType(int32_t type) { m_fortExtraType = type; }

    RewardSlots& GetRewards() { return m_rewards; }
    const RewardSlots& GetRewards() const { return m_rewards; }

    // A rename the team-name screens hold until the team is saved, and the byte they keep
    // while the name is being typed.
    void SetPendingRename(bool on) { m_pendingRename = on; }
    bool HasPendingRename() const { return m_pendingRename; }
    void SetRenameInProgress(uint8_t on) { m_renameInProgress = on; }
    uint8_t GetRenameInProgress() const { return m_renameInProgress; }

    // Whether the player may edit the team (the teams the player makes may be).
    void SetEditable(bool on) { m_editable = on; }
    bool IsEditable() const { return m_editable; }
    // Raised by an edit the team screens have not committed yet.
    void SetChanged(bool on) { m_changed = on; }
    bool IsChanged() const { return m_changed; }

private:
    static uint32_t Skurl(uint32_t i) { return i < kSkurlNameCount ? i : kSkurlNameCount - 1; }

    XString m_name;
    XString m_verifiedName;
    XString m_noUGCName;
    XString m_skurlNames[kSkurlNameCount];
    XString m_verifiedSkurlNames[kSkurlNameCount];
    XString m_noUGCSkurlNames[kSkurlNameCount];
    XString m_choices[kChoiceCount];
    RewardSlots m_rewards;
    uint32_t m_fortIndex = 0;
    int32_t m_fortExtraType = 0;
    bool m_pendingRename = false;
    uint8_t m_renameInProgress = 0;
    bool m_editable = false;
    bool m_changed = false;
};
