/*
 * Answers the fields that show and change the look of the edited team: cosmetics, creature names
 * and fort. List fields fill the request's store with row ids, and value fields turn the id in
 * m_InID back into a record and write its text, model or picture into the request. A cosmetic row
 * id carries the catalogue position + 1, so filtering or sorting a list does not change which
 * record a row names. A set writes straight into the working copy held by NUI_Cache and then locks
 * the modified group; no save is asked for here.
 */
#include "Skurls/DataFields/TeamLookFields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "Skurls/Catalogue/CosmeticCatalogue.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Catalogue/RecordKeys.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/TeamListFields.h"
#include "Skurls/DataFields/TeamNameKeyboard.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
using Key = UserTeam::CosmeticKey;

// One scene serves all the dances; DanceModel picks the animation inside it by the record's Id.
constexpr const char* kDanceScene = "SkurlUI.xDesc";
// Played on a gravestone's model, whichever gravestone it is.
constexpr const char* kModelAnimation = "Go";
constexpr const char* kHeadsPart = "Heads";

// The instance is asked for before the global table is read and its result is dropped, so the call
// stands for its effect alone. Read the numbers through here to keep that order.
const XID_TypeNumbers& Types()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers;
}

// Position 0 becomes index 1 and position 4 index 5, which leaves index 0 free to mean no row. The
// position must stay below 65535, or the + 1 would run into the type half.
uint32_t RecordRow(uint32_t position)
{
    return static_cast<uint32_t>(Types().GAME_USER_TEAM) << 16 | (position + 1);
}

// A null text counts as an empty one, so a record without an Id matches a team whose key is empty.
bool SameText(const char* a, const char* b, bool anyCase)
{
    const std::string left = a != nullptr ? a : "";
    const std::string right = b != nullptr ? b : "";
    if (!anyCase)
        return left == right;
    // The sizes are compared first because std::equal reads as many characters from right as left
    // has. The casts are needed since tolower is undefined for negative char values.
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A reward record is listed once its reward is unlocked; one naming no reward is listed.
template <class Record> bool IsListed(const Record& record, const RewardsMan& rewards)
{
    // The platform filter comes first and holds for rewards and plain records alike.
    if (!IsPlatformCodeShown(record.Platform))
        return false;
    if (!record.IsReward || RecordKeys::IsEmpty(record.RewardID))
        return true;
    return rewards.IsRewardUnlocked(rewards.FindReward(record.RewardID));
}

// A cosmetic catalogue's rows (platform and reward filters, manifest order), the cursor on the
// record whose Id is the edited team's key. The row count; -1 when the cache, the rewards
// service or the store is missing.
template <class Controller>
int32_t ListCatalogue(cNDS_FieldRequest& request, const Controller* items, Key key, bool anyCase)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (cache == nullptr || rewards == nullptr || request.m_pStore == nullptr)
        return -1;
    // A reference into the cache's team, not a copy; nothing in the loop may change that key.
    const XString& chosen = cache->EditedTeam.GetCosmeticKey(key);
    std::vector<uint32_t> rows;
    int32_t selected = -1;
    // A missing catalogue counts as an empty one: the store is still filled, with no rows, and the
    // answer is 0 rather than -1.
    const uint32_t count = items != nullptr ? items->GetCount() : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const auto& record = items->GetRecord(i);
        if (!IsListed(record, *rewards))
            continue;
        // The cursor counts listed rows, not catalogue positions. If position 1 is filtered out
        // and position 2 is the chosen one, selected is 1 while that row's id has index 3. A
        // chosen record that is itself filtered out leaves -1, and of several matches the last one
        // wins.
        if (SameText(record.Id, chosen, anyCase))
            selected = static_cast<int32_t>(rows.size());
        rows.push_back(RecordRow(i));
    }
    return static_cast<int32_t>(FillRows(request, rows.data(), static_cast<uint32_t>(rows.size()), selected));
}

template <class Controller, Controller* (*Items)(), Key ChosenKey, bool AnyCase, bool AnswerCount>
uint32_t CatalogueRows(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    // Items runs at each request, so no catalogue pointer is kept between calls.
    const int32_t rows = ListCatalogue(*request, Items(), ChosenKey, AnyCase);
    if (rows < 0)
        return 0;
    // With AnswerCount an empty list answers 0, just as a failure does; without it an empty list
    // still answers 1.
    return AnswerCount ? static_cast<uint32_t>(rows) : 1u;
}

// The record the in-XID names: a user-team id whose index - 1 is a position of the catalogue.
template <class Controller> const auto* ContextRecord(const cNDS_FieldRequest& request, const Controller* items)
{
    using Record = std::decay_t<decltype(items->GetRecord(0))>;
    // Undoes RecordRow: index 5 gives position 4. A negative row or one past the catalogue ends as
    // a null record, which OnRecord skips.
    const int32_t row = ContextRow(request, Types().GAME_USER_TEAM);
    return items != nullptr && row >= 0 && static_cast<uint32_t>(row) < items->GetCount()
               ? &items->GetRecord(static_cast<uint32_t>(row))
               : static_cast<const Record*>(nullptr);
}

// Points into the cache, which keeps ownership. Writes through it change the working copy at once,
// and null means that there is no cache.
UserTeam* EditedTeam()
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    return cache != nullptr ? &cache->EditedTeam : nullptr;
}

// The placeholder start every value field shares.
void StartValue(cNDS_FieldRequest& request)
{
    CopyContext(request);
    BlankText(request);
}

// Each cosmetic has its own setter, so a new key needs a case here before a set can store it.
void StoreChoice(cNDS_FieldRequest& request, Key key, const char* id)
{
    if (UserTeam* team = EditedTeam())
    {
        // A null id is stored as an empty key.
        const XString value(id != nullptr ? id : "");
        switch (key)
        {
        case UserTeam::kSpeechBank:
            team->SetSpeechBankGID(value);
            break;
        case UserTeam::kGravestones:
            team->SetGravestonesGID(value);
            break;
        case UserTeam::kHeadAttachment:
            team->SetHeadAttachmentGID(value);
            break;
        case UserTeam::kVictoryDance:
            team->SetVictoryDanceGID(value);
            break;
        case UserTeam::kFanFare:
            team->SetFanFareGID(value);
            break;
        // Leaves before the lock, so a key without a setter does not mark the group as modified.
        default:
            return;
        }
    }
    LockModifiedGroup(request);
}

// The scene resource of the name, or 0.
uint32_t FindScene(const char* name)
{
    // Each missing link (service, name, resource or its id) ends in 0, which the callers read as
    // no model to show.
    cRM_System* resources = cRM_System::GetInstance();
    const cRM_Resource* resource =
        resources != nullptr && name != nullptr ? resources->GetResourceByName(name, cRM_System::kType_Scene) : nullptr;
    return resource != nullptr && resource->GetID() != nullptr ? resource->GetID()->GetFull() : 0u;
}

// "<resource>.xDesc" as a scene resource, or 0.
uint32_t FindDescScene(const char* resource)
{
    if (RecordKeys::IsEmpty(resource))
        return 0;
    char name[256];
    const int written = std::snprintf(name, sizeof(name), "%s.xDesc", resource);
    // snprintf returns the length it wanted, so a cut name shows as 256 or more. The suffix takes
    // 6 characters: a resource name of 249 makes 255 and fits, while one of 250 makes 256 and
    // answers 0 instead of looking up a shortened name.
    return written > 0 && static_cast<size_t>(written) < sizeof(name) ? FindScene(name) : 0u;
}

// A catalogue value field: the placeholder, then the body with the record the in-XID names.
template <class Controller, Controller* (*Items)(), class Body> uint32_t OnRecord(cNDS_FieldRequest* request, Body body)
{
    if (request == nullptr)
        return 0;
    // Comes before the lookup, so a row that names no record still answers 1 and keeps the
    // placeholder.
    StartValue(*request);
    if (const auto* record = ContextRecord(*request, Items()))
        body(*request, *record);
    return 1;
}

// Speech banks and fanfares: a set stores (not while only previewing); both play the preview.
void StoreOrPreview(cNDS_FieldRequest& request, Key key, const char* id, uint32_t kind, const std::string& sound)
{
    if (request.m_bSet && !request.m_bPreview)
        StoreChoice(request, key, id);
    // With neither flag set nothing plays, so merely drawing a row stays silent.
    if (request.m_bSet || request.m_bPreview)
        SoundMan::PlayPreview(kind, sound.c_str());
}

// The creature a row names: the low byte of the in-XID's index, less one, in 8 bits (the team's
// getter keeps it to the four creatures).
uint32_t CreatureSlot(const cNDS_FieldRequest& request)
{
    // Index 1 gives slot 0 and index 4 gives slot 3. Index 0 wraps to 255, not to a negative
    // number.
    return static_cast<uint8_t>((request.m_InID & 0xFFu) - 1u);
}

// Makes the request's store an id store and returns its typed part, which stays the store's. The
// downcast relies on Create having just succeeded for kType_ID, so the two must name the same
// kind.
cNDS_ID_Store* IdStore(cNDS_FieldRequest& request)
{
    if (request.m_pStore == nullptr || !request.m_pStore->Create(cNDS_Store::kType_ID))
        return nullptr;
    return static_cast<cNDS_ID_Store*>(request.m_pStore->GetTyped());
}

// The fort lists: the fort service fills the store; the cursor on the edited team's value.
template <int32_t (FortsMan::*Fill)(cNDS_ID_Store&) const>
uint32_t FortList(cNDS_FieldRequest* request, uint32_t (UserTeam::*chosen)() const)
{
    if (request == nullptr)
        return 0;
    const FortsMan* forts = FortsMan::GetInstance();
    cNDS_ID_Store* ids = IdStore(*request);
    const UserTeam* team = EditedTeam();
    if (forts == nullptr || ids == nullptr)
        return 0;
    const int32_t rows = (forts->*Fill)(*ids);
    // Without an edited team the value is the largest unsigned number, which the test below turns
    // away like any other value outside the list.
    const uint32_t value = team != nullptr ? (team->*chosen)() : 0xFFFFFFFFu;
    // The value doubles as a row number: with 5 rows, 4 moves the cursor there, while 5 leaves
    // m_SelectedRow as it was. This needs the fill to list its entries in value order from 0.
    if (value < static_cast<uint32_t>(rows))
        ids->m_SelectedRow = static_cast<int32_t>(value);
    return static_cast<uint32_t>(rows);
}

const FortData* ContextFort(const cNDS_FieldRequest& request)
{
    const FortsMan* forts = FortsMan::GetInstance();
    XID id;
    id.SetFull(request.m_InID);
    // The type is checked before the lookup, so an id of another kind gives null rather than a
    // fort that shares its index.
    return forts != nullptr && id.GetType() == Types().GAME_FORT_DATA ? forts->GetFortByXid(id) : nullptr;
}
} // namespace

namespace TeamLookFields
{
// Unlike the other cosmetic lists this one is sorted, so a cursor noted while collecting would
// point at the wrong row. The wanted row's id is remembered instead and looked for once the order
// is final.
uint32_t HatRows(cNDS_FieldRequest* request)
{
    if (request == nullptr || NUI_Cache::GetInstance() == nullptr || request->m_pStore == nullptr)
        return 0;
    const RGSkurlAttachment* items = ResourceGroupMan::GetSkurlAttachments();
    if (items == nullptr)
        return 1;
    // EditedTeam() can be used unchecked because the cache was tested at the top.
    const XString& chosen = EditedTeam()->GetCosmeticKey(UserTeam::kHeadAttachment);
    std::vector<XID> rows;
    uint32_t matched = 0;
    uint32_t lastBare = 0;
    for (uint32_t i = 0; i < items->GetCount(); ++i)
    {
        const SkurlAttachmentsStructDEF& record = items->GetRecord(i);
        if (!IsSkurlAttachmentAvailable(&record))
            continue;
        rows.emplace_back(Types().GAME_USER_TEAM, static_cast<uint16_t>(i + 1));
        // The first match is kept, and 0 can stand for none because a row id has an index of at
        // least 1.
        if (matched == 0 && SameText(record.Id, chosen, false))
            matched = RecordRow(i);
        // The last available hat without a Resource is remembered as the fallback cursor for a
        // team whose key matches no listed hat.
        if (RecordKeys::IsEmpty(record.Resource))
            lastBare = RecordRow(i);
    }
    // A stable sort keeps hats that compare equal in catalogue order, so the list does not shuffle
    // between requests.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const XID& a, const XID& b) { return CompareSkurlAttachmentRefs(&a, &b) < 0; });
    const uint32_t wanted = matched != 0 ? matched : lastBare;
    std::vector<uint32_t> ids;
    int32_t selected = -1;
    for (const XID& row : rows)
    {
        // With neither a match nor a fallback, wanted is 0 and the cursor stays at -1.
        if (wanted != 0 && row.GetFull() == wanted)
            selected = static_cast<int32_t>(ids.size());
        ids.push_back(row.GetFull());
    }
    const uint32_t listed = FillRows(*request, ids.data(), static_cast<uint32_t>(ids.size()), selected);
    // Fewer rows taken than offered is logged, yet the field still answers 1.
    if (listed < ids.size())
        cIPB_LogError("%s", kFilterIndexError);
    return 1;
}

uint32_t SpeechRows(cNDS_FieldRequest* request)
{
    return CatalogueRows<RGSpeech, &ResourceGroupMan::GetSpeeches, UserTeam::kSpeechBank, false, false>(request);
}

uint32_t DanceRows(cNDS_FieldRequest* request)
{
    return CatalogueRows<RGVictoryDance, &ResourceGroupMan::GetVictoryDances, UserTeam::kVictoryDance, false, false>(
        request);
}

// The one catalogue list that answers its row count; speech, dance and gravestone rows answer 1.
uint32_t FanfareRows(cNDS_FieldRequest* request)
{
    return CatalogueRows<RGFanfare, &ResourceGroupMan::GetFanfares, UserTeam::kFanFare, false, true>(request);
}

// The one catalogue list that matches the team's key without regard to case.
uint32_t GravestoneRows(cNDS_FieldRequest* request)
{
    return CatalogueRows<RGGraveStone, &ResourceGroupMan::GetGraveStones, UserTeam::kGravestones, true, false>(
        request);
}

uint32_t CreatureRows(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    // Creature rows borrow the user-team type, with indexes 1 to 4 for slots 0 to 3; CreatureName
    // checks that type and CreatureSlot takes the 1 off again. The list has no cursor.
    const uint32_t ids[] = {RecordRow(0), RecordRow(1), RecordRow(2), RecordRow(3)};
    return FillRows(*request, ids, 4, -1);
}

uint32_t FortRows(cNDS_FieldRequest* request)
{
    return FortList<&FortsMan::FillFortList>(request, &UserTeam::GetFortIndex);
}

uint32_t FortExtraRows(cNDS_FieldRequest* request)
{
    return FortList<&FortsMan::FillExtraTypeList>(request, &UserTeam::GetFortExtraType);
}

uint32_t Hat(cNDS_FieldRequest* request)
{
    return OnRecord<RGSkurlAttachment, &ResourceGroupMan::GetSkurlAttachments>(
        request, [](cNDS_FieldRequest& r, const SkurlAttachmentsStructDEF& record) {
            ShowTextID(r, record.Name);
            if (r.m_bSet)
                StoreChoice(r, UserTeam::kHeadAttachment, record.Id);
        });
}

uint32_t Speech(cNDS_FieldRequest* request)
{
    return OnRecord<RGSpeech, &ResourceGroupMan::GetSpeeches>(
        request, [](cNDS_FieldRequest& r, const SpeechBankStructDEF& record) {
            ShowTextID(r, record.Name);
            // Joined as group, slash and Id; a null Id leaves the group and the slash.
            const std::string sound = std::string(kSpeechPreviewGroup) + "/" + (record.Id != nullptr ? record.Id : "");
            StoreOrPreview(r, UserTeam::kSpeechBank, record.Id, kSpeechPreviewKind, sound);
        });
}

uint32_t Dance(cNDS_FieldRequest* request)
{
    return OnRecord<RGVictoryDance, &ResourceGroupMan::GetVictoryDances>(
        request, [](cNDS_FieldRequest& r, const VictoryDanceStructDEF& record) {
            r.m_TextID.Set("");
            ShowTextID(r, record.Name);
            if (r.m_bSet)
                StoreChoice(r, UserTeam::kVictoryDance, record.Id);
        });
}

uint32_t Fanfare(cNDS_FieldRequest* request)
{
    return OnRecord<RGFanfare, &ResourceGroupMan::GetFanfares>(
        request, [](cNDS_FieldRequest& r, const FanFareStructDEF& record) {
            ShowTextID(r, record.Name);
            // The key stored is the Id but the sound played is SoundName, whereas a speech bank
            // uses its Id for both.
            StoreOrPreview(r, UserTeam::kFanFare, record.Id, kFanfarePreviewKind,
                           record.SoundName != nullptr ? record.SoundName : "");
        });
}

uint32_t Gravestone(cNDS_FieldRequest* request)
{
    return OnRecord<RGGraveStone, &ResourceGroupMan::GetGraveStones>(
        request, [](cNDS_FieldRequest& r, const GravestonesStructDEF& record) {
            // One field serves several kinds of item: texts and selectors get the name, a model
            // item gets the scene. Without an item the type is 0.
            const uint16_t type = r.m_pItem != nullptr ? r.m_pItem->GetType() : 0;
            if (type == Types().IP2UI_TYPE_TEXT || type == Types().IP2UI_TYPE_LEFTRIGHTSELECTOR)
                ShowTextID(r, record.Name);
            else if (type == Types().IP2UI_TYPE_HUX)
            {
                r.m_ModelID = FindDescScene(record.FEResource);
                // Animation and flag go with a model; when no scene was found both are left alone.
                if (r.m_ModelID != 0)
                {
                    r.m_ModelAnimation.Set(kModelAnimation);
                    r.m_ModelFlag = 1;
                }
            }
            // Stands outside the type tests, so a set stores the choice whatever kind of item sent
            // it.
            if (r.m_bSet)
                StoreChoice(r, UserTeam::kGravestones, record.Id);
        });
}

uint32_t Fort(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    StartValue(*request);
    const FortData* fort = ContextFort(*request);
    if (fort == nullptr)
        return 1;
    request->m_TextID.Set(fort->GetDisplayName());
    // Cleared together with the new text id; the two change as a pair here and in FortExtra.
    request->m_bTextResolved = 0;
    UserTeam* team = EditedTeam();
    // Without an edited team the name is still shown, but nothing is stored and the group is not
    // locked.
    if (request->m_bSet && team != nullptr)
    {
        // The id brings its hash and the fort's place in the list with it.
        team->SetFortId(fort->GetName());
        team->SetChanged(true);
        LockModifiedGroup(*request);
    }
    return 1;
}

uint32_t FortExtra(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    StartValue(*request);
    const FortsMan* forts = FortsMan::GetInstance();
    XID id;
    id.SetFull(request->m_InID);
    const FortsMan::ExtraType* extra =
        forts != nullptr && id.GetType() == Types().GAME_FORT_EXTRA_TYPE ? forts->GetFortExtraByXid(id) : nullptr;
    if (extra == nullptr)
        return 1;
    request->m_TextID.Set(FortsMan::GetFortExtraTypeTextID(extra->type));
    request->m_bTextResolved = 0;
    UserTeam* team = EditedTeam();
    if (request->m_bSet && team != nullptr)
    {
        // The type's own value is stored, and FortExtraRows later uses it as the cursor row.
        team->SetFortExtraType(extra->type);
        team->SetChanged(true);
        LockModifiedGroup(*request);
    }
    return 1;
}

uint32_t Unused(cNDS_FieldRequest* request)
{
    if (request != nullptr)
        CopyContext(*request);
    // Answers 0 even though the context was copied.
    return 0;
}

uint32_t CreatureName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    StartValue(*request);
    const UserTeam* team = EditedTeam();
    // The type half is tested first because CreatureSlot looks at the low byte alone and would
    // take a slot from any id.
    if (team == nullptr || (request->m_InID >> 16) != Types().GAME_USER_TEAM)
        return 1;
    const XString& name = team->GetDisplaySkurlName(CreatureSlot(*request));
    SetText(*request, name);
    // The keyboard starts from the same name the row shows.
    request->m_KeyboardText.Set(name);
    return 1;
}

uint32_t HatModel(cNDS_FieldRequest* request)
{
    // Cleared before the lookup, because a row that names no record never reaches the body and
    // would keep an earlier model id.
    if (request != nullptr)
        request->m_ModelID = 0;
    // Which hats hold a loaded model asset is the poser's business: the scene alone is handed on.
    return OnRecord<RGSkurlAttachment, &ResourceGroupMan::GetSkurlAttachments>(
        request, [](cNDS_FieldRequest& r, const SkurlAttachmentsStructDEF& record) {
            ShowTextID(r, record.Name);
            r.m_ModelID = FindDescScene(record.FEResource);
            if (r.m_ModelID != 0)
                r.m_ModelPart.Set(kHeadsPart);
        });
}

uint32_t DanceModel(cNDS_FieldRequest* request)
{
    return OnRecord<RGVictoryDance, &ResourceGroupMan::GetVictoryDances>(
        request, [](cNDS_FieldRequest& r, const VictoryDanceStructDEF& record) {
            ShowTextID(r, record.Name);
            r.m_ModelID = FindScene(kDanceScene);
            if (r.m_ModelID != 0)
            {
                // The dance's Id doubles as the name of its animation in the shared scene.
                r.m_ModelAnimation.Set(record.Id != nullptr ? record.Id : "");
                r.m_ModelFlag = 1;
            }
        });
}

uint32_t FortPreview(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    // No text placeholder is set here, as the field hands on a picture alone.
    CopyContext(*request);
    const FortData* fort = ContextFort(*request);
    cRM_System* resources = cRM_System::GetInstance();
    if (fort == nullptr || resources == nullptr)
        return 1;
    const cRM_Resource* picture = resources->GetResourceByName(fort->GetPreviewImage(), cRM_System::kType_Texture);
    // A picture that is not found leaves the request's texture untouched, and the answer is still
    // 1.
    if (picture != nullptr && picture->GetID() != nullptr)
        request->SetTexture(picture->GetID()->GetFull());
    return 1;
}

uint32_t RenameCreature(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const UserTeam* team = EditedTeam();
    NUI_Cache* cache = NUI_Cache::GetInstance();
    // A team proves that the cache exists, since EditedTeam() points into it; this test therefore
    // covers the use of cache below as well.
    if (team == nullptr)
        return 1;
    const XString& name = team->GetDisplaySkurlName(CreatureSlot(*request));
    SetText(*request, name);
    if (request->m_bSet)
    {
        // This call just asks for the entry, so the slot is left in the cache for the later
        // confirm. Index 3 is kept as slot 2, and index 0 as 255, which is past the four.
        TeamListFields::RequestTextEntry(&TeamNameKeyboard::InstallSkurlName, name);
        // The creature confirm takes the slot as a whole number and refuses one past the four;
        // the row id's type half is no part of the slot.
        cache->EditedSkurlIndex = static_cast<int32_t>((request->m_InID - 1u) & 0xFFu);
    }
    return 1;
}
} // namespace TeamLookFields
