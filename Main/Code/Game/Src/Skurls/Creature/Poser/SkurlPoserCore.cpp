/*
 * Keeps the model of one creature: LoadMesh makes a single mesh instance and binds the control
 * clips to it by name, and cosmetic items hang on that mesh in four slots. A slot's state is
 * spread over three parallel arrays, the id, the locator and the live instance, and an id can stay
 * stored after its instance is gone. A stored catalogue id may also have its content mapped in the
 * resource manager, so an item is unmapped before its id leaves the slot. Clip plays pass through
 * static helpers that ignore a missing mesh or a negative index, so a failed look-up can be handed
 * on unchecked. Team, member and vital hat are worked out from the creature index on each call.
 */
#include "Skurls/Creature/Poser/SkurlPoserCore.h"

#include <cstring>

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Catalogue/RecordKeys.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Profile/ResourceGroups.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/App/SkurlsModule.h"
#include "XBase/XEntityClass.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"

const CLSID CLSID_SkurlPoserCore = {
    0x3C8E1F47, 0xA2D0, 0x4B6C, {0x95, 0x71, 0x0E, 0x4A, 0xD3, 0x62, 0xB8, 0x19}};

HUX_GAME_CLASS_RECORD(SkurlPoserCore, XEntityClass, BaseEntity)

const char* const SkurlPoserCore::kControlNames[kControlCount] = {
    "HeadRotX", "HeadRotY", "EyesUD", "EyesLR", "LeftArmRotY", "LeftArmRotX", "RightArmRotY", "RightArmRotX",
    "PoseBlend", "EmoteBlend", "Base", "Teeth", "Abductee", "A", "Cons", "EI", "FV", "L", "MBP", "O", "QUW",
    "NoEyebrows"};

namespace
{
// This and the next name are stored in the head slot in place of a catalogue id; comparing the
// slot's id with them tells whether the head carries the gadget mesh or the vital hat.
constexpr const char* kPersistentGadget = "PersistentGadget";
constexpr const char* kVitalSkurl = "VitalSkurl";
constexpr const char* kVitalHat = "Cu_HatTarget_01";
constexpr const char* kHeadLocator = "Heads";

// One recorder for the whole process, shared by all posers; null means that nothing is recorded.
SkurlPoserCore::ClipRecorder s_recorder = nullptr;

// Can give null, so the callers test it before they register, map or unmap anything.
XGraphicalResourceManager* Manager()
{
    return XGraphicalResourceManager::PeekInstance();
}
} // namespace

IXUnknown* SkurlPoserCore::Create()
{
    return static_cast<IXSerializable*>(new SkurlPoserCore);
}

SkurlPoserCore::SkurlPoserCore(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    // The array has no initialiser in the class, and -1 means no clip; a zero here would let a
    // control drive clip 0 before BindControls has run.
    for (int32_t& control : m_controls)
        control = -1;
}

SkurlPoserCore::~SkurlPoserCore()
{
    for (uint32_t slot = 0; slot < kSlots; ++slot)
        m_attachments[slot].Reset();
    m_mesh.Reset();
}

HUX_SNAPSHOT_BLOCK_DEFINE(SkurlPoserCore, BaseEntity, &m_skurlIndex)

// ---- clip plays ----

void SkurlPoserCore::PlayClip(XMeshInstance* mesh, int32_t clip, float time, float weight)
{
    // The index must be tested before the cast below: -1 as a uint32_t would be 4294967295.
    if (mesh == nullptr || clip < 0)
        return;
    if (s_recorder != nullptr)
        s_recorder(mesh, clip, time, weight);
    mesh->SetAnimPose(uint32_t(clip), time, weight);
}

void SkurlPoserCore::SetClipWeight(XMeshInstance* mesh, int32_t clip, float weight)
{
    if (mesh == nullptr || clip < 0)
        return;
    // A recorded time of -1 marks a change of weight alone, as opposed to a play with a time of
    // its own.
    if (s_recorder != nullptr)
        s_recorder(mesh, clip, -1.0f, weight);
    mesh->SetClipWeight(uint32_t(clip), weight);
}

float SkurlPoserCore::GetClipWeight(XMeshInstance* mesh, int32_t clip)
{
    return mesh != nullptr && clip >= 0 ? mesh->GetClipWeight(uint32_t(clip)) : 0.0f;
}

int32_t SkurlPoserCore::FindAnim(XMeshInstance* mesh, const char* name)
{
    uint32_t index = 0;
    // Success is read from the HRESULT and not from the index, because 0 is both the starting
    // value and a valid clip.
    if (mesh == nullptr || name == nullptr || name[0] == '\0' || FAILED(mesh->FindAnimIndex(name, &index)))
        return -1;
    return int32_t(index);
}

// Hands back the recorder that was set before, so that a caller can restore it when done.
SkurlPoserCore::ClipRecorder SkurlPoserCore::SetClipRecorder(ClipRecorder recorder)
{
    ClipRecorder previous = s_recorder;
    s_recorder = recorder;
    return previous;
}

// ---- mesh and clips ----

HRESULT SkurlPoserCore::LoadMesh(const char* name, const char* renderPass)
{
    if (name == nullptr || name[0] == '\0')
        return E_FAIL;
    // Stored before the early return, so a later call changes the name and keeps the mesh. While
    // the name is empty, MapAttachmentContent and UnmapAttachmentContent do nothing.
    m_meshName = name;
    if (m_mesh != nullptr)
        return S_OK;
    // Whatever the name, the creature is always the one reduced model.
    HuxPtr<IXResourceInstance> made;
    if (SUCCEEDED(QueryGraphicalResource(kResourceName, made.Receive(), renderPass, 0)) && made != nullptr &&
        made->GetResourceType() == kResourceType_Mesh)
        m_mesh = static_cast<XMeshInstance*>(made.Get());
    // A mesh that could not be made still counts as S_OK, so callers must look at m_mesh and not
    // at the result.
    if (m_mesh == nullptr)
        return S_OK;
    m_mesh->SetVisibility(false);
    m_mesh->SetRotation({0.0f, 0.0f, 0.0f}, 0);
    // Needs m_mesh to be set, since the look-ups run on it. The call is virtual, so an override in
    // a derived class runs here too.
    BindControls();
    if (XGraphicalResourceManager* manager = Manager(); manager != nullptr)
        manager->RegisterUpdatable(m_mesh.Get());
    return S_OK;
}

XMeshInstance* SkurlPoserCore::GetMesh() const
{
    if (m_mesh != nullptr)
        m_mesh->AddRef();
    return m_mesh.Get();
}

IXResourceInstance* SkurlPoserCore::GetAttachmentInstance(uint32_t slot) const
{
    if (slot >= kSlots || m_attachments[slot] == nullptr)
        return nullptr;
    m_attachments[slot]->AddRef();
    return m_attachments[slot].Get();
}

void SkurlPoserCore::LoadClipLibrary()
{
    // Dropped first: if the look-up fails the library stays null, the clip count is 0 and every
    // clip query reports a miss.
    m_clipLibrary.Reset();
    IXBaseResourceDescriptor* found = FindGraphicalResource(kResourceName);
    if (found != nullptr && found->GetResourceType() == kResourceType_Mesh)
        m_clipLibrary.Attach(static_cast<XMeshDescriptor*>(found)->GetAnimClipLibrary());
}

// The 0 given without a library is what protects FindClipIndex and GetClipLength, which use the
// library pointer without a null test of their own.
uint32_t SkurlPoserCore::GetClipCount() const
{
    return m_clipLibrary != nullptr ? uint32_t(m_clipLibrary->GetHeader()->ClipCount) : 0u;
}

// Exact, case-sensitive search from the front; with duplicate names the first one wins.
int32_t SkurlPoserCore::FindClipIndex(const char* name) const
{
    if (name == nullptr)
        return -1;
    const uint32_t count = GetClipCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (std::strcmp(m_clipLibrary->GetClip(i)->Name, name) == 0)
            return int32_t(i);
    }
    return -1;
}

// A miss needs no special case: the index becomes -1, and GetClipLength turns that into a length
// of 0.
float SkurlPoserCore::FindClip(const char* name, int32_t* index) const
{
    const int32_t found = FindClipIndex(name);
    if (index != nullptr)
        *index = found;
    return GetClipLength(found);
}

float SkurlPoserCore::GetClipLength(int32_t index) const
{
    // With 12 clips, index 11 is the last one accepted; 12 and -1 both give 0.
    if (index < 0 || uint32_t(index) >= GetClipCount())
        return 0.0f;
    return m_clipLibrary->GetClip(uint32_t(index))->Duration;
}

// Holds one request only: a second call before ApplyPendingClip replaces the first.
void SkurlPoserCore::RequestClip(int32_t index, float weight)
{
    m_pendingClip = 1;
    m_pendingClipIndex = index;
    m_pendingClipWeight = weight;
}

void SkurlPoserCore::ApplyPendingClip()
{
    if (m_pendingClip != 0)
    {
        // Cleared before the play, so each request is used at most once.
        m_pendingClip = 0;
        PlayClip(m_mesh.Get(), m_pendingClipIndex, 0.0f, m_pendingClipWeight);
    }
    // Tried again on every call for as long as no mesh could be made.
    if (m_mesh == nullptr)
        CreateMesh();
}

// Controls 0 to 12 come first, then the two hop clips, then 13 to 21. The two loops together must
// cover every control, and kControlNames must keep the order of the enum.
void SkurlPoserCore::BindControls()
{
    // A failed look-up stores -1, never the engine's 0: clip 0 must not be driven by mistake.
    for (uint32_t control = 0; control <= kAbductee; ++control)
        m_controls[control] = FindAnim(m_mesh.Get(), kControlNames[control]);
    m_hopLeftClip = FindAnim(m_mesh.Get(), "HopLeft");
    m_hopRightClip = FindAnim(m_mesh.Get(), "HopRight");
    for (uint32_t control = kMouthA; control < kControlCount; ++control)
        m_controls[control] = FindAnim(m_mesh.Get(), kControlNames[control]);
}

void SkurlPoserCore::ResetPose()
{
    m_poseBlends[0] = 1.0f;
    m_poseBlends[1] = 1.0f;
    for (float& offset : m_poseOffsets)
        offset = 0.0f;
    m_poseFlag = 0;
}

// Clears the index, the pending request and the pose values; the mesh, the worn items and the
// bound clips stay as they are.
void SkurlPoserCore::Reset()
{
    m_skurlIndex = -1;
    m_pendingClip = 0;
    ResetPose();
}

void SkurlPoserCore::CreateMesh()
{
    LoadMesh("Skurl", kRenderPass);
    if (m_mesh != nullptr)
        m_mesh->SetAutoUpdate(false);
}

void SkurlPoserCore::ReleaseReferences()
{
    if (m_mesh != nullptr)
    {
        // Unregistering needs the pointer, so it has to come before the reset, or the manager
        // would keep an entry for a mesh this object has let go.
        if (XGraphicalResourceManager* manager = Manager(); manager != nullptr)
            manager->UnregisterUpdatable(m_mesh.Get());
        m_mesh.Reset();
    }
    BaseEntity::ReleaseReferences();
}

// ---- identity ----

int32_t SkurlPoserCore::GetTeam() const
{
    // The sign is tested before the cast, which would turn -1 into a huge creature number.
    return m_skurlIndex < 0 ? -1 : TeamLogic::GetTeamOfSkurl(uint32_t(m_skurlIndex));
}

int32_t SkurlPoserCore::GetTeamMemberIndex() const
{
    // Creatures are numbered team by team in the order of the match description.
    const int32_t team = GetTeam();
    if (team < 0)
        return -1;
    int32_t member = m_skurlIndex;
    // Takes off the sizes of the teams before this one: if team 0 has 4 creatures, creature 5 in
    // team 1 is member 5 - 4 = 1.
    for (int32_t t = 0; t < team; ++t)
        member -= int32_t(MatchSpec::GetTeamSkurlCount(uint32_t(t)));
    return member;
}

bool SkurlPoserCore::WearsVitalHat() const
{
    const int32_t team = GetTeam();
    const int32_t member = GetTeamMemberIndex();
    if (team < 0 || member < 0)
        return false;
    return MatchSpec::IsSkurlVital(uint32_t(team), uint32_t(member)) &&
           !MatchSpec::GetSkurlHideVitalHat(uint32_t(team), uint32_t(member));
}

// ---- cosmetic items ----

void SkurlPoserCore::DropSlotInstance(uint32_t slot)
{
    if (m_attachments[slot] == nullptr)
        return;
    if (m_mesh != nullptr)
        m_mesh->RemoveChild(m_attachments[slot].Get());
    m_attachments[slot].Reset();
}

HRESULT SkurlPoserCore::HangInSlot(uint32_t slot, const char* resource, const char* locator)
{
    HuxPtr<IXResourceInstance> made;
    HRESULT status = QueryGraphicalResource(resource, made.Receive(), kRenderPass, 0);
    // A query that succeeds but yields no instance is reported as E_FAIL, so S_OK means that the
    // slot got one.
    if (FAILED(status) || made == nullptr)
        return FAILED(status) ? status : E_FAIL;
    m_attachments[slot] = made;
    // Without a mesh there is nothing to hang on; the instance is still kept in the slot.
    if (m_mesh == nullptr)
        return S_OK;
    // If the mesh refuses the child, the slot gives up the instance again and the error is passed
    // on.
    status = m_mesh->AddChild(made.Get(), locator);
    if (FAILED(status))
        m_attachments[slot].Reset();
    return status;
}

namespace
{
// The catalogue's item of that id (any letter case); null without the catalogue or the item.
const SkurlAttachmentsStructDEF* FindAttachment(const char* id)
{
    const RGSkurlAttachment* items = ResourceGroupMan::GetSkurlAttachments();
    return items != nullptr && !RecordKeys::IsEmpty(id) ? items->FindRecord(id) : nullptr;
}
} // namespace

HRESULT SkurlPoserCore::SetAttachment(const char* id)
{
    if (id == nullptr || id[0] == '\0')
        return E_FAIL;
    // Looked up before anything changes, so an unknown id leaves the worn item untouched.
    const SkurlAttachmentsStructDEF* entry = FindAttachment(id);
    if (entry == nullptr)
        return E_FAIL;
    // The head wins over the eyes, the eyes over the mouth; an item that covers none of them
    // goes to the spare slot.
    const uint32_t slot = entry->CoversHead   ? kSlot_Head
                          : entry->CoversEyes ? kSlot_Eyes
                          : entry->CoversMouth ? kSlot_Mouth
                                               : kSlot_Spare;
    // The stored id decides, not the instance. After RemoveAttachment the id is still there, so
    // ForgetAttachment must clear it before the same item can be hung again.
    if (std::strcmp(m_attachmentIds[slot], id) == 0)
        return S_OK;
    // The item leaving the slot takes its mapping with it, worn or not: its mapping was made
    // when its id was stored, even when its resource then failed to load.
    DropSlotInstance(slot);
    UnmapAttachmentContent(m_attachmentIds[slot]);
    m_attachmentIds[slot] = id;
    m_attachmentLocators[slot] = entry->Locator;
    // Must come before HangInSlot, so that the mapping is in place when the resource is queried.
    MapAttachmentContent(id);
    if (RecordKeys::IsEmpty(entry->Resource) || RecordKeys::IsEmpty(entry->Locator))
    {
        m_attachments[slot].Reset();
        return E_FAIL;
    }
    return HangInSlot(slot, entry->Resource, entry->Locator);
}

void SkurlPoserCore::MapAttachmentContent(const char* id)
{
    if (id == nullptr || id[0] == '\0' || m_meshName.IsEmpty())
        return;
    const SkurlAttachmentsStructDEF* entry = FindAttachment(id);
    XGraphicalResourceManager* manager = Manager();
    if (entry == nullptr || RecordKeys::IsEmpty(entry->MappedPath) || manager == nullptr)
        return;
    // A pack's path may not reach outside the packs' own mounts: such an item is worn as the
    // game's own resource.
    if (!ResourceGroups::IsContentPackPath(entry->MappedPath))
    {
        GameLogWarning("poser: item '%s' maps outside its content packs ('%s'); worn unmapped", id,
                        entry->MappedPath);
        return;
    }
    // The load callback is taken off while the mapping is added and put back right after.
    XGrmLoadCallback previous = manager->SetLoadCallback(nullptr);
    manager->AddMapping(entry->MappedPath, entry->Resource != nullptr ? entry->Resource : "");
    manager->SetLoadCallback(previous);
}

// Repeats the tests of MapAttachmentContent, so an item whose mapping was skipped is skipped here
// as well. The removal goes by the resource name, not by the mapped path.
void SkurlPoserCore::UnmapAttachmentContent(const char* id)
{
    if (id == nullptr || id[0] == '\0' || m_meshName.IsEmpty())
        return;
    const SkurlAttachmentsStructDEF* entry = FindAttachment(id);
    XGraphicalResourceManager* manager = Manager();
    if (entry == nullptr || RecordKeys::IsEmpty(entry->MappedPath) || manager == nullptr ||
        !ResourceGroups::IsContentPackPath(entry->MappedPath))
        return;
    manager->RemoveMapping(entry->Resource != nullptr ? entry->Resource : "");
}

// Takes away the instance and the locator but keeps the id and its mapping; ForgetAttachment is
// the other half.
void SkurlPoserCore::RemoveAttachment(uint32_t slot)
{
    if (slot >= kSlots || m_attachments[slot] == nullptr)
        return;
    DropSlotInstance(slot);
    m_attachmentLocators[slot] = "";
}

void SkurlPoserCore::ForgetAttachment(uint32_t slot)
{
    if (slot >= kSlots || m_attachmentIds[slot].IsEmpty())
        return;
    UnmapAttachmentContent(m_attachmentIds[slot]);
    m_attachmentIds[slot] = "";
}

void SkurlPoserCore::RemoveAllAttachments()
{
    for (uint32_t slot = 0; slot < kSlots; ++slot)
        RemoveAttachment(slot);
}

void SkurlPoserCore::ForgetAllAttachments()
{
    for (uint32_t slot = 0; slot < kSlots; ++slot)
        ForgetAttachment(slot);
}

HRESULT SkurlPoserCore::SetPersistentGadget(const char* meshName)
{
    // The early return also keeps the gadget's own marker from being saved as the item to go back
    // to.
    if (std::strcmp(m_attachmentIds[kSlot_Head], kPersistentGadget) == 0)
        return S_OK;
    DropSlotInstance(kSlot_Head);
    // The saved item is not worn while the gadget is: wearing it again maps it again.
    UnmapAttachmentContent(m_attachmentIds[kSlot_Head]);
    m_savedHeadId = m_attachmentIds[kSlot_Head];
    m_attachmentIds[kSlot_Head] = kPersistentGadget;
    m_attachmentLocators[kSlot_Head] = kHeadLocator;
    // Without a mesh name the head is only marked as taken by the gadget and stays bare.
    if (meshName == nullptr || meshName[0] == '\0')
        return S_OK;
    return HangInSlot(kSlot_Head, meshName, kHeadLocator);
}

// Leaves m_savedHeadId alone, so the item saved by SetPersistentGadget is still known afterwards.
void SkurlPoserCore::ShowVitalHat()
{
    if (std::strcmp(m_attachmentIds[kSlot_Head], kVitalSkurl) == 0)
        return;
    DropSlotInstance(kSlot_Head);
    UnmapAttachmentContent(m_attachmentIds[kSlot_Head]);
    m_attachmentIds[kSlot_Head] = kVitalSkurl;
    m_attachmentLocators[kSlot_Head] = kHeadLocator;
    HangInSlot(kSlot_Head, kVitalHat, kHeadLocator);
}

void SkurlPoserCore::RestoreHeadAttachment()
{
    // Does nothing unless the gadget holds the head. Otherwise the vital hat goes first, then the
    // saved item, and with neither the slot is emptied.
    if (std::strcmp(m_attachmentIds[kSlot_Head], kPersistentGadget) != 0)
        return;
    if (WearsVitalHat())
    {
        ShowVitalHat();
        return;
    }
    if (!m_savedHeadId.IsEmpty())
    {
        // The slot must look free of the gadget, or the saved id would be taken as worn.
        DropSlotInstance(kSlot_Head);
        m_attachmentIds[kSlot_Head] = "";
        const XString saved = m_savedHeadId;
        SetAttachment(saved);
        return;
    }
    // Both calls are needed for an empty slot: the first clears instance and locator, the second
    // the id.
    RemoveAttachment(kSlot_Head);
    ForgetAttachment(kSlot_Head);
}
