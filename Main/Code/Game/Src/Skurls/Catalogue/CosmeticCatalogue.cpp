/*
 * Fills the cosmetic records from manifest entries and decides which items are shown. Each
 * ParseEntry override finds its block through RecordKeys, fails without one, copies the keys and
 * ends in ReadRewardAndPlatform, which turns the platform name into a code. The availability test
 * later reads that code and the reward fields. Entries that carry a platform list instead of a
 * single name go through the list functions, which share the same name table. The attachment
 * comparison works on the controller's records, so its order depends on the manifests loaded at
 * that moment.
 */
#include "Skurls/Catalogue/CosmeticCatalogue.h"

#include <cstring>
#include <string>
#include <vector>

#include "HuxScript/DatumConvert.h"
#include "HuxScript/Token.h"
#include "Skurls/Catalogue/RecordKeys.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Rewards/RewardsMan.h"

using HuxScript::Datum;
using RecordKeys::Bool;
using RecordKeys::Number;
using RecordKeys::Text;
using RecordKeys::Vector3;

namespace
{
// One row of the name table. Find compares exactly, so "pc" is not "PC"; two names may share a
// code, as "STEAM" and "GOG" do.
struct PlatformName
{
    const char* name;
    uint32_t code;
};
constexpr PlatformName kNames[] = {
    {"PC", 0}, {"PS4", 1}, {"XB1", 2}, {"NX", 3}, {"STEAM", 7}, {"GOG", 7}, {"ALL", 6},
};
constexpr uint32_t kThisPlatform = 5;
constexpr uint32_t kAllPlatforms = 6;

const PlatformName* Find(const char* name)
{
    for (const PlatformName& entry : kNames)
        if (name != nullptr && std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}

// What every cosmetic record ends with. The platform is read at every parse, so a replacing
// entry without the key returns the item to every platform.
template <class Record> void ReadRewardAndPlatform(const Datum* block, Record& record)
{
    // Read first because it decides whether "RewardID" is read at all. For an item that is no
    // reward, RewardID is not touched and may hold an older value, so readers have to check
    // IsReward before using it.
    Bool(block, "IsReward", &record.IsReward);
    if (record.IsReward)
        Text(block, "RewardID", &record.RewardID);
    // Starts as null so that a missing key reaches GetPlatformCode as null and gives the code for
    // every platform.
    const char* platform = nullptr;
    Text(block, "?ExclusiveToPlatform", &platform);
    record.Platform = GetPlatformCode(platform);
}
} // namespace

// ---- parsing: the id first, then the block ----
HRESULT RGSpeech::ParseEntry(SpeechBankStructDEF& record, const ResourceGroupEntry& entry)
{
    const Datum* block = RecordKeys::IdThenBlock(entry.datum.Get(), "Speech", record);
    // Leaves before any of the keys below is read, so a failed parse does not mix this entry's
    // fields into the record.
    if (block == nullptr)
        return E_FAIL;
    Text(block, "Name", &record.Name);
    Text(block, "?FileName", &record.FileName);
    Text(block, "Desc", &record.Desc);
    Text(block, "SpeechBankName", &record.SpeechBankName);
    Text(block, "SpeechBankRadioName", &record.SpeechBankRadioName);
    Text(block, "?ProgressRequired", &record.ProgressRequired);
    ReadRewardAndPlatform(block, record);
    return S_OK;
}

HRESULT RGGraveStone::ParseEntry(GravestonesStructDEF& record, const ResourceGroupEntry& entry)
{
    const Datum* block = RecordKeys::IdThenBlock(entry.datum.Get(), "Gravestone", record);
    if (block == nullptr)
        return E_FAIL;
    Text(block, "Name", &record.Name);
    Text(block, "Desc", &record.Desc);
    Text(block, "Resource", &record.Resource);
    Text(block, "FEResource", &record.FEResource);
    Text(block, "MappedPath", &record.MappedPath);
    Number(block, "FEScaleMultiplier", &record.FEScaleMultiplier);
    Vector3(block, "FEOffset", record.FEOffset);
    Text(block, "?ProgressRequired", &record.ProgressRequired);
    ReadRewardAndPlatform(block, record);
    return S_OK;
}

HRESULT RGSkurlAttachment::ParseEntry(SkurlAttachmentsStructDEF& record, const ResourceGroupEntry& entry)
{
    const Datum* block = RecordKeys::IdThenBlock(entry.datum.Get(), "Attachment", record);
    if (block == nullptr)
        return E_FAIL;
    // Cleared first so that a record parsed a second time cannot keep its earlier name if the read
    // below writes nothing.
    record.Name = nullptr;
    Text(block, "Name", &record.Name);
    Text(block, "Desc", &record.Desc);
    Text(block, "Resource", &record.Resource);
    Text(block, "FEResource", &record.FEResource);
    Text(block, "MappedPath", &record.MappedPath);
    Text(block, "?UGCTexResource", &record.UGCTexResource);
    Text(block, "?UGCMappedPath", &record.UGCMappedPath);
    Text(block, "Locator", &record.Locator);
    Bool(block, "CoversHead", &record.CoversHead);
    Bool(block, "CoversEyes", &record.CoversEyes);
    Bool(block, "CoversMouth", &record.CoversMouth);
    Number(block, "FEScaleMultiplier", &record.FEScaleMultiplier);
    Vector3(block, "FEOffset", record.FEOffset);
    Vector3(block, "?FERotation", record.FERotation);
    Text(block, "FEToyLocator", &record.FEToyLocator);
    Text(block, "?ProgressRequired", &record.ProgressRequired);
    ReadRewardAndPlatform(block, record);
    return S_OK;
}

// ---- parsing: the block first, the id only with it ----
HRESULT RGVictoryDance::ParseEntry(VictoryDanceStructDEF& record, const ResourceGroupEntry& entry)
{
    // Uses BlockThenId where speech, gravestones and attachments use IdThenBlock; the two differ
    // in whether the id is taken when the block is missing.
    const Datum* block = RecordKeys::BlockThenId(entry.datum.Get(), "VictoryDance", record);
    if (block == nullptr)
        return E_FAIL;
    Text(block, "Name", &record.Name);
    Text(block, "Desc", &record.Desc);
    Text(block, "AnimName", &record.AnimName);
    Text(block, "MappedPath", &record.MappedPath);
    Text(block, "FrontendResource", &record.FrontendResource);
    Text(block, "?ProgressRequired", &record.ProgressRequired);
    Number(block, "FEScaleMultiplier", &record.FEScaleMultiplier);
    Vector3(block, "FEOffset", record.FEOffset);
    ReadRewardAndPlatform(block, record);
    return S_OK;
}

HRESULT RGFanfare::ParseEntry(FanFareStructDEF& record, const ResourceGroupEntry& entry)
{
    const Datum* block = RecordKeys::BlockThenId(entry.datum.Get(), "FanFare", record);
    if (block == nullptr)
        return E_FAIL;
    Text(block, "Name", &record.Name);
    Text(block, "Desc", &record.Desc);
    Text(block, "SoundName", &record.SoundName);
    ReadRewardAndPlatform(block, record);
    return S_OK;
}

void RGGraveStone::GetDefaultName(XString* out) const
{
    if (out == nullptr)
        return;
    // Compares name hashes, which ignore letter case, and hands out the text of the entry itself,
    // so the manifest's own spelling is what the caller gets.
    const uint32_t hash = HuxScript::Hash("Gravestone");
    for (uint32_t i = 0; i < GetCount(); ++i)
    {
        const Datum* datum = GetEntry(i)->datum.Get();
        if (datum->GetNameHash() == hash)
        {
            *out = datum->GetNameText();
            return;
        }
    }
}

// ---- platforms ----
uint32_t GetPlatformCode(const char* name)
{
    const PlatformName* entry = Find(name);
    // An unknown name falls back to the code for every platform, so this answer alone cannot tell
    // "ALL" from a misspelling; IsPlatformName can.
    return entry != nullptr ? entry->code : kAllPlatforms;
}

bool IsPlatformCodeShown(uint32_t code)
{
    return code == kThisPlatform || code == kAllPlatforms;
}

bool IsPlatformName(const char* name)
{
    // Null is no name, but the empty text is, which lets an empty list piece through to
    // GetPlatformCode and its code 6.
    return name != nullptr && (name[0] == '\0' || Find(name) != nullptr);
}

bool IsPlatformListShown(const XString& platforms)
{
    std::vector<std::string> pieces;
    platforms.Split(',', &pieces);
    // One shown piece is enough: in "PC,ALL" the first piece gives 0, which is not shown, and the
    // second gives 6, which is. The name test has to come first, because GetPlatformCode answers 6
    // for unknown text and a misspelled piece would otherwise show the item everywhere.
    for (const std::string& piece : pieces)
        if (IsPlatformName(piece.c_str()) && IsPlatformCodeShown(GetPlatformCode(piece.c_str())))
            return true;
    return false;
}

bool IsPlatformKeyShown(const Datum* entry, const char* key)
{
    // An empty list is turned down before it is split, since an empty piece would count as every
    // platform.
    XString platforms;
    return entry != nullptr && SUCCEEDED(HuxScript::ToString(entry, key, &platforms)) && !platforms.IsEmpty() &&
           IsPlatformListShown(platforms);
}

// ---- attachments ----
bool IsSkurlAttachmentAvailable(const SkurlAttachmentsStructDEF* item)
{
    if (item == nullptr || !IsPlatformCodeShown(item->Platform))
        return false;
    // Items that are no reward are settled here, so they stay available while the rewards service
    // is down.
    if (!item->IsReward)
        return true;
    const RewardsMan* rewards = RewardsMan::GetInstance();
    // A reward that cannot be looked up counts as locked, not as free.
    if (rewards == nullptr || item->RewardID == nullptr)
        return false;
    return rewards->IsRewardUnlocked(rewards->FindReward(item->RewardID));
}

int CompareSkurlAttachmentRefs(const XID* a, const XID* b)
{
    const RGSkurlAttachment* items = ResourceGroupMan::GetSkurlAttachments();
    const uint32_t count = items != nullptr ? items->GetCount() : 0;
    // Indices are position + 1, so 1 to count are valid and 0 names nothing. Without a controller
    // count is 0, both XIDs fail this test, and items is never dereferenced below.
    const auto names = [count](const XID* id)
    { return id != nullptr && id->GetType() != 0 && id->GetIndex() != 0 && id->GetIndex() <= count; };
    const bool hasA = names(a);
    const bool hasB = names(b);
    // Two XIDs that name nothing are alike: a sort needs one answer both ways.
    if (!hasA || !hasB)
        return hasA == hasB ? 0 : hasA ? 1 : -1;
    const bool emptyA = RecordKeys::IsEmpty(items->GetRecord(a->GetIndex() - 1u).Resource);
    const bool emptyB = RecordKeys::IsEmpty(items->GetRecord(b->GetIndex() - 1u).Resource);
    // An empty Resource marks the item that means no attachment, and this outranks position: such
    // an item at index 3 sorts before an ordinary one at index 1, giving -1.
    if (emptyA != emptyB)
        return emptyA ? -1 : 1;
    if (a->GetIndex() == b->GetIndex())
        return 0;
    return a->GetIndex() > b->GetIndex() ? 1 : -1;
}
