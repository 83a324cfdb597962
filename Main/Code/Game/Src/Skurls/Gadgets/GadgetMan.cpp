/*
 * Builds one gadget per kind and one aim helper per equipment slot, with a target helper and a
 * fuse helper shared by all gadgets, and passes calls on to the gadget in use. Initialise loads
 * the equipment definitions first because the later steps read them, then makes the helpers, then
 * the gadgets that are handed them. Afterwards m_block.currentKind decides which gadget answers,
 * and m_pCurrentAimHelper follows the selected equipment and is worked out again after a snapshot
 * load. A simulation index other than -1 marks a simulated manager, which has no selection helper.
 */
#include "Skurls/Gadgets/GadgetMan.h"

#include "HuxScript/DatumConvert.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/GadgetKinds.h"
#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XTask/BaseTask.h"

const CLSID CLSID_GadgetMan = {0x1015528E, 0x02A9, 0x4BB4, {0x86, 0xB4, 0xB1, 0xAD, 0x63, 0x72, 0xB5, 0xB9}};

HUX_GAME_CLASS_RECORD(GadgetMan, XEntityClass, BaseManager)

HUX_SNAPSHOT_BLOCK_DEFINE(GadgetMan, BaseManager, &m_block)

namespace
{
constexpr const char* kOwner = "GadgetMan";

// Made by class id, not yet initialised: the caller links it first.
template <class T> T* Make(const CLSID& classId)
{
    // Detach passes the reference on to the caller, who must release it once the task tree holds
    // the child. The result can be null.
    HuxPtr<TaskObject> task = CreateTaskOfKind(classId, T::GetStaticClass(), kOwner, "helper");
    return static_cast<T*>(task.Detach());
}

HuxScript::Datum* GadgetSection(uint32_t equip)
{
    // The result can be null, so callers test it before reading settings from it.
    const HuxScript::Datum* definition = GetEquipDatum(equip);
    return definition != nullptr ? const_cast<HuxScript::Datum*>(definition)->Find("Gadget") : nullptr;
}
} // namespace

IXUnknown* GadgetMan::Create()
{
    return static_cast<IXSerializable*>(new GadgetMan);
}

GadgetMan::GadgetMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    m_block.currentEquip = kEquip_Nothing;
    m_block.requestedEquip = kEquip_Nothing;
}

GadgetMan::~GadgetMan()
{
    // The definitions this manager's set-up took a load of.
    if (m_holdsDefinitions)
        UnloadEquipDefinitions();
}

// ---- set-up ----

void GadgetMan::Initialise()
{
    BaseManager::Initialise();
    if (m_pTargetHelper != nullptr)
        return; // made once; a second call keeps the children
    LoadEquipDefinitions();
    m_holdsDefinitions = true;
    CreateHelpers();
    CreateGadgets();
    m_block = Block{};
    // Block{} has just reset every field, so both equipment fields need their empty value again.
    m_block.currentEquip = kEquip_Nothing;
    m_block.requestedEquip = kEquip_Nothing;
    m_maxTargetExtent = 0.0f;
    // Comes last because it looks at the class of the gadgets made above and reads their
    // definitions.
    MeasureTargetExtent();
}

// The task tree holds every child; the manager keeps plain links to them.
void GadgetMan::CreateHelpers()
{
    const bool simulated = m_simulationIndex != -1;
    m_pTargetHelper = Make<TargetHelper>(CLSID_TargetHelper);
    m_pFuseHelper = Make<FuseTimeHelper>(CLSID_FuseTimeHelper);
    if (simulated)
    {
        // The index is set before Initialise, so that the helper already knows it is simulated
        // while it sets itself up.
        if (m_pTargetHelper != nullptr)
            m_pTargetHelper->SetSimulationIndex(m_simulationIndex);
        if (m_pFuseHelper != nullptr)
            m_pFuseHelper->SetSimulationIndex(m_simulationIndex);
    }
    for (TaskObject* helper : {static_cast<TaskObject*>(m_pTargetHelper), static_cast<TaskObject*>(m_pFuseHelper)})
        if (helper != nullptr)
        {
            helper->Initialise();
            TaskMan::AttachChild(this, helper);
            // Gives up the reference from Make; the tree's own reference keeps the helper alive
            // from here on.
            helper->Release();
        }
    for (uint32_t equip = 0; equip < kEquipSlots; ++equip)
    {
        AimAngleHelper* aim = Make<AimAngleHelper>(CLSID_AimAngleHelper);
        if (aim == nullptr)
            continue;
        if (simulated)
            aim->SetSimulationIndex(m_simulationIndex);
        aim->Initialise();
        // Every aim helper starts paused; SwitchAimHelper resumes the one that is needed. A slot
        // with no gadget section still gets a helper, just without loaded settings.
        aim->Pause();
        if (HuxScript::Datum* section = GadgetSection(equip))
            aim->Load(section, int32_t(equip), 0.0f);
        TaskMan::AttachChild(this, aim);
        aim->Release();
        m_aimHelpers[equip] = aim;
    }
    // Made only for the real manager, and before CreateGadgets, which hands it to each gadget.
    if (!simulated)
        m_pSelectHelper = static_cast<SkurlSelectHelper*>(AttachTaskOfKind(
            this, CLSID_SkurlSelectHelper, SkurlSelectHelper::GetStaticClass(), kOwner, "creature selection"));
}

void GadgetMan::CreateGadgets()
{
    const bool simulated = m_simulationIndex != -1;
    for (uint32_t kind : kGadgetCreationOrder)
    {
        HuxClass* record = GetGadgetKindClass(kind);
        const CLSID* classId = record != nullptr ? record->GetClassId() : nullptr;
        // A kind that cannot be made leaves its slot null, which is why the lookups in this class
        // test the gadget before using it.
        if (classId == nullptr)
            continue;
        HuxPtr<TaskObject> task = CreateTaskOfKind(*classId, BaseGadget::GetStaticClass(), kOwner, "gadget");
        if (!task)
            continue;
        BaseGadget* gadget = static_cast<BaseGadget*>(task.Get());
        // A plain link: the smart pointer drops its reference at the end of this pass, and the
        // task tree then keeps the gadget alive.
        m_gadgets[kind] = gadget;
        if (simulated)
            gadget->SetSimulationIndex(m_simulationIndex);
        // The shared helpers are linked before Initialise, so a gadget can rely on them from its
        // own set-up on.
        gadget->SetTargetHelper(m_pTargetHelper);
        gadget->SetFuseHelper(m_pFuseHelper);
        gadget->Pause();
        if (!simulated)
            gadget->SetSelectHelper(m_pSelectHelper);
        gadget->Initialise();
        TaskMan::AttachChild(this, gadget);
    }
    // A second pass, because the table is complete only once every gadget has been made.
    for (BaseGadget* gadget : m_gadgets)
        if (gadget != nullptr)
            gadget->SetGadgetTable(m_gadgets);
}

// The reach the computer players test melee targets against: the farthest corner of any melee
// gadget's target box.
void GadgetMan::MeasureTargetExtent()
{
    for (uint32_t equip = 0; equip < kEquipSlots; ++equip)
    {
        const uint32_t kind = GetEquipGadgetKind(equip);
        BaseGadget* gadget = GetGadget(kind);
        HuxScript::Datum* section = GadgetSection(equip);
        // Only equipment served by a gadget derived from PunchGadget counts; the rest is skipped.
        if (gadget == nullptr || section == nullptr ||
            !BaseTask::ClassDerivesFrom(gadget->GetClass(), PunchGadget::GetStaticClass()))
            continue;
        XVector2f offset{0.0f, 0.0f};
        XVector2f size{0.0f, 0.0f};
        if (FAILED(HuxScript::ToVector(section, "TargetOffset", &offset)) ||
            FAILED(HuxScript::ToVector(section, "TargetSize", &size)))
            continue;
        // Each axis is measured from the owner outward, so the offset's sign does not matter.
        // Offset (-10, 4) with size (20, 30) reaches 30 across and 34 up, and the extent becomes
        // 34. It is the larger of the two axes, not the diagonal.
        const float x = (offset.x < 0.0f ? -offset.x : offset.x) + size.x;
        const float y = (offset.y < 0.0f ? -offset.y : offset.y) + size.y;
        if (x > m_maxTargetExtent)
            m_maxTargetExtent = x;
        if (y > m_maxTargetExtent)
            m_maxTargetExtent = y;
    }
}

// ---- task slots ----

float GadgetMan::Update(float gameTime)
{
    // Only a simulated manager updates its current gadget from here, ahead of its own base update.
    if (m_simulationIndex != -1)
        if (BaseGadget* gadget = GetCurrentGadget())
            gadget->Update(gameTime);
    return BaseManager::Update(gameTime);
}

void GadgetMan::OnDetached()
{
    // The definitions are shared and loaded once; nothing is released per user yet.
    BaseManager::OnDetached();
}

// Brings the aim helper and the listening state back in line with the loaded block. Equipment the
// current gadget has chained to goes before currentEquip, because that is what the player is
// aiming with.
void GadgetMan::PostSnapshotLoad()
{
    BaseManager::PostSnapshotLoad();
    const BaseGadget* gadget = GetCurrentGadget();
    uint32_t equip = gadget != nullptr ? gadget->GetChainedEquipIndex() : uint32_t(kEquipSlots);
    // Without valid chained equipment the block's own choice is used. A negative value becomes a
    // large unsigned one and fails the range test below.
    if (equip >= kEquipSlots || !IsValidEquip(equip))
        equip = uint32_t(m_block.currentEquip);
    const bool valid = equip < kEquipSlots && IsValidEquip(equip);
    // A helper that no longer fits is paused and dropped even if nothing replaces it. One that
    // still fits is left running, since SwitchAimHelper returns early for it.
    if (m_pCurrentAimHelper != nullptr && (!valid || m_pCurrentAimHelper != m_aimHelpers[equip]))
    {
        m_pCurrentAimHelper->Pause();
        m_pCurrentAimHelper = nullptr;
    }
    if (valid)
        SwitchAimHelper(int32_t(equip), GetEquipGadgetKind(equip));
    if (m_simulationIndex == -1)
        ListenAsLoaded();
}

// An aim helper listens while a gadget in use aims with it (the one set up for its equipment:
// a chain's first gadget keeps its own), every other helper does not. The fuse helper listens
// from the first set-up of any gadget on, as its load leaves it.
void GadgetMan::ListenAsLoaded()
{
    // The flags are gathered over all gadgets before any helper is told, so an idle gadget cannot
    // silence a helper that another one uses.
    bool listens[kEquipSlots] = {};
    bool anySetUp = false;
    for (BaseGadget* gadget : m_gadgets)
    {
        if (gadget == nullptr)
            continue;
        anySetUp = anySetUp || gadget->GetBlock().setUpEquipIndex != BaseGadget::kEquip_None;
        const uint32_t equip = gadget->GetEquipIndex();
        AimAngleHelper* helper = GetAimHelper(equip);
        if (!gadget->IsInUse() || helper == nullptr)
            continue;
        gadget->SetAimHelper(helper);
        listens[equip] = true;
    }
    for (uint32_t equip = 0; equip < kEquipSlots; ++equip)
        if (m_aimHelpers[equip] != nullptr)
            m_aimHelpers[equip]->SetListening(listens[equip]);
    if (m_pFuseHelper != nullptr)
        m_pFuseHelper->SetListening(anySetUp);
}

// ---- the aim helper ----

void GadgetMan::SwitchAimHelper(int32_t equip, uint32_t kind)
{
    // Equipment without an aim helper changes nothing here, so the previous helper stays current.
    // Otherwise the old one is paused before the new one resumes, and the gadget is linked to the
    // new helper in between, so two are never switched on by this method at once.
    AimAngleHelper* helper = GetAimHelper(uint32_t(equip));
    if (helper == nullptr || helper == m_pCurrentAimHelper)
        return;
    if (m_pCurrentAimHelper != nullptr)
        m_pCurrentAimHelper->Pause();
    m_pCurrentAimHelper = helper;
    if (BaseGadget* gadget = GetGadget(kind))
        gadget->SetAimHelper(helper);
    helper->Resume();
}

void GadgetMan::ForgetAimHelper()
{
    if (m_pCurrentAimHelper != nullptr)
        m_pCurrentAimHelper->Pause();
    m_pCurrentAimHelper = nullptr;
}

void GadgetMan::ResetToNothing()
{
    // Clears only the current choice; requestedEquip and the aim helper are left as they are.
    m_block.currentKind = 0;
    m_block.currentEquip = kEquip_Nothing;
}

// More than a lookup: asking for a helper that is not the current one also selects its equipment.
AimAngleHelper* GadgetMan::GetAimHelperFor(int32_t equip)
{
    AimAngleHelper* helper = equip >= 0 ? GetAimHelper(uint32_t(equip)) : nullptr;
    if (helper != nullptr && helper != m_pCurrentAimHelper)
        SelectEquip(equip, nullptr);
    return helper;
}

// ---- queries ----

BaseGadget* GadgetMan::GetCurrentGadget() const
{
    // Kind 0 has a gadget in the table too, but here it means that nothing is in use.
    return m_block.currentKind != 0 ? GetGadget(m_block.currentKind) : nullptr;
}

bool GadgetMan::IsCurrentPayloadReady() const
{
    if (m_block.requestedEquip == kEquip_Nothing)
        return true;
    const uint32_t kind = GetEquipPayloadKind(uint32_t(m_block.requestedEquip));
    PayloadMan* payloads = PayloadMan::Get();
    // Ready also covers having nothing to wait for: no request, a payload kind of 0 or 88, or no
    // payload manager.
    return kind == 0 || kind == 88 || payloads == nullptr || payloads->IsPayloadKindReady(kind);
}

uint32_t GadgetMan::GetUsedGadgetKind() const
{
    const BaseGadget* gadget = GetCurrentGadget();
    return gadget != nullptr && gadget->HasBeenUsed() ? m_block.currentKind : 0;
}

BaseGadget* GadgetMan::GetUsedGadget() const
{
    BaseGadget* gadget = GetCurrentGadget();
    return gadget != nullptr && gadget->HasBeenUsed() ? gadget : nullptr;
}

bool GadgetMan::CanCurrentGadgetChainTo(int32_t equip) const
{
    BaseGadget* gadget = GetCurrentGadget();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return gadget != nullptr && equip >= 0 && gadget->CanChainTo(uint32_t(equip));
}

int32_t GadgetMan::GetShotsRemaining() const
{
    // Reads the table directly, so with kind 0 the null gadget answers instead of being treated as
    // none. The 1 is used only when the slot is empty.
    BaseGadget* gadget = GetGadget(m_block.currentKind);
    return gadget != nullptr ? int32_t(gadget->GetShotsRemaining()) : 1;
}

bool GadgetMan::IsCurrentGadgetActive()
{
    BaseGadget* gadget = GetCurrentGadget();
    return gadget != nullptr && gadget->IsActive();
}

bool GadgetMan::HasChainedEquip() const
{
    const BaseGadget* gadget = GetCurrentGadget();
    return gadget != nullptr && gadget->GetChainedEquipIndex() != BaseGadget::kEquip_None;
}

bool GadgetMan::IsAutoSelectNextTurn(int32_t equip) const
{
    // Match type 1 answers yes before the equipment is even checked, so an index out of range
    // gives true there and false in other matches.
    if (MatchSpec::GetMatchType() == 1)
        return true;
    if (equip < 0 || equip >= int32_t(kEquipSlots))
        return false;
    HuxScript::Datum* section = GadgetSection(uint32_t(equip));
    bool on = false;
    return section != nullptr && SUCCEEDED(HuxScript::ToBool(section, "AutoSelectNextTurn", &on)) && on;
}

int32_t GadgetMan::GetCurrentGadgetOwner()
{
    BaseGadget* gadget = GetCurrentGadget();
    return gadget != nullptr ? gadget->GetSkurlId() : -1;
}

bool GadgetMan::KeepsAimInterest()
{
    BaseGadget* gadget = GetCurrentGadget();
    return gadget != nullptr && gadget->GetSettings().requiresAimInterest;
}

void GadgetMan::SetWatcher(GadgetWatcher* watcher)
{
    // The watcher goes to the gadget current at this moment. With none it is dropped, and a gadget
    // selected later does not receive it from here.
    if (BaseGadget* gadget = GetCurrentGadget())
        gadget->SetWatcher(watcher);
}

// The result tells whether there was a gadget to take the value, not whether the gadget made use
// of it.
bool GadgetMan::SetInputValue(uint32_t action, float value)
{
    BaseGadget* gadget = GetCurrentGadget();
    if (gadget == nullptr)
        return false;
    gadget->SetInputValue(action, value);
    return true;
}

bool GadgetMan::ClearInputValue(uint32_t action)
{
    BaseGadget* gadget = GetCurrentGadget();
    if (gadget == nullptr)
        return false;
    gadget->ClearInputValue(action);
    return true;
}
