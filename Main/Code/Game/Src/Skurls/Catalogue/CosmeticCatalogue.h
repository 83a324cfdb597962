// The cosmetic items a player picks for a team: speech banks, gravestones, the attachments worn on
// the head, the eyes or the mouth, victory dances and fanfares, each a manifest entry kept by its
// controller. The team screens list them (filtered by platform and reward), the creature poser
// takes gravestones and attachments by name, and the in-game team screens read them by index.
// Manifests limit an item, a fort or a scheme to the platforms they name ("NX", "STEAM", "GOG",
// "PC", "PS4", "XB1" or "ALL"); codes 5 (this platform) and 6 (every platform) are shown here.
#pragma once

#include <cstdint>

#include "Skurls/Catalogue/ResourceGroupController.h"
#include "WorldSystem/Ids/XID.h"
#include "XBase/XString.h"

// ---- the records: every one starts with IsReward and the id and ends with RewardID and Platform ----
struct SpeechBankStructDEF
{
    bool IsReward = false;
    const char* Id = nullptr;
    const char* Name = nullptr;
    const char* FileName = nullptr;
    const char* Desc = nullptr;
    const char* SpeechBankName = nullptr;
    const char* SpeechBankRadioName = nullptr;
    const char* ProgressRequired = nullptr;
    const char* RewardID = nullptr;
    uint32_t Platform = 6;
};

struct GravestonesStructDEF
{
    bool IsReward = false;
    const char* Id = nullptr;
    const char* Name = nullptr;
    const char* Desc = nullptr;
    const char* Resource = nullptr;
    const char* FEResource = nullptr;
    const char* MappedPath = nullptr;
    float FEScaleMultiplier = 1.0f;
    float FEOffset[3] = {};
    const char* ProgressRequired = nullptr;
    const char* RewardID = nullptr;
    uint32_t Platform = 6;
};

struct SkurlAttachmentsStructDEF
{
    bool IsReward = false;
    const char* Id = nullptr;
    const char* Name = nullptr;
    const char* Desc = nullptr;
    const char* Resource = nullptr; // empty or null: the item that means no attachment
    const char* FEResource = nullptr;
    const char* MappedPath = nullptr;
    const char* UGCTexResource = nullptr;
    const char* UGCMappedPath = nullptr;
    const char* Locator = nullptr;
    // Which part of the head the item takes, in this order of precedence.
    bool CoversHead = false;
    bool CoversEyes = false;
    bool CoversMouth = false;
    float FEScaleMultiplier = 1.0f;
    float FEOffset[3] = {};
    float FERotation[3] = {};
    const char* FEToyLocator = nullptr;
    const char* ProgressRequired = nullptr;
    const char* RewardID = nullptr;
    uint32_t Platform = 6;
};

struct VictoryDanceStructDEF
{
    bool IsReward = false;
    const char* Id = nullptr;
    const char* Name = nullptr;
    const char* Desc = nullptr;
    const char* AnimName = nullptr;
    const char* MappedPath = nullptr;
    const char* FrontendResource = nullptr;
    const char* ProgressRequired = nullptr;
    float FEScaleMultiplier = 1.0f;
    float FEOffset[3] = {};
    const char* RewardID = nullptr;
    uint32_t Platform = 6;
};

struct FanFareStructDEF
{
    bool IsReward = false;
    const char* Id = nullptr;
    const char* Name = nullptr;
    const char* Desc = nullptr;
    const char* SoundName = nullptr;
    const char* RewardID = nullptr;
    uint32_t Platform = 6;
};

// ---- the controllers: each reads its keys from a block of the entry, E_FAIL without it (the
// entry is stored all the same) ----
class RGSpeech final : public ResourceGroupController<SpeechBankStructDEF, 1>
{
protected:
    HRESULT ParseEntry(SpeechBankStructDEF& record, const ResourceGroupEntry& entry) override;
};

class RGGraveStone final : public ResourceGroupController<GravestonesStructDEF, 2>
{
public:
    // The name of the first entry named "Gravestone" (any case), as its manifest spells it; out
    // is left as it was when there is none.
    void GetDefaultName(XString* out) const;

protected:
    HRESULT ParseEntry(GravestonesStructDEF& record, const ResourceGroupEntry& entry) override;
};

class RGSkurlAttachment final : public ResourceGroupController<SkurlAttachmentsStructDEF, 5>
{
protected:
    HRESULT ParseEntry(SkurlAttachmentsStructDEF& record, const ResourceGroupEntry& entry) override;
};

class RGVictoryDance final : public ResourceGroupController<VictoryDanceStructDEF, 7>
{
protected:
    HRESULT ParseEntry(VictoryDanceStructDEF& record, const ResourceGroupEntry& entry) override;
};

class RGFanfare final : public ResourceGroupController<FanFareStructDEF, 27>
{
protected:
    HRESULT ParseEntry(FanFareStructDEF& record, const ResourceGroupEntry& entry) override;
};

// ---- platforms ----
// "PC" 0, "PS4" 1, "XB1" 2, "NX" 3, "STEAM" and "GOG" 7; null, empty, "ALL" and every other text 6.
// Letter case counts.
uint32_t GetPlatformCode(const char* name);
// True for 5 and 6.
bool IsPlatformCodeShown(uint32_t code);
// One of the seven names, letter case included, or the empty text (a list's empty piece means
// every platform).
bool IsPlatformName(const char* name);
// A manifest's comma-separated platform list: true when a piece is a platform name whose code is
// shown here. Pieces are not trimmed, so " ALL" is no name.
bool IsPlatformListShown(const XString& platforms);
// The same for the list an entry gives under key: false when the key is missing or empty. A key
// written with "?" in front may be missing without a report.
bool IsPlatformKeyShown(const HuxScript::Datum* entry, const char* key);

// ---- attachments ----
// Whether the item is offered: shown on this platform, and a reward item only with the rewards
// service up and its RewardID naming an unlocked reward. False for null.
bool IsSkurlAttachmentAvailable(const SkurlAttachmentsStructDEF* item);
// The order of attachment lists, over XIDs whose index is the entry's position + 1: XIDs naming no
// entry, then the items without attachment, then the others, each group by position. Equal
// positions, and two XIDs that both name no entry, answer 0.
int CompareSkurlAttachmentRefs(const XID* a, const XID* b);
