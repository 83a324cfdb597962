/*
 * Gives gadgets their common ground: settings read from a script definition, the owner's input,
 * payload counts and snapshot support. SetUp stores the definition, finds its sections and reads
 * the keys; the readers look only in m_pGadgetSection, so FindSections has to run before them.
 * State in m_block travels in snapshots, while the definition pointers and m_settings do not, so
 * PostSnapshotLoad finds the definition again by its id. Input events enter through OnInput, are
 * mapped to gadget actions and stay in m_block.input until read or reset. Launched and finished
 * payloads move counters that set off the first and all callbacks.
 */
#include "Skurls/Gadgets/BaseGadget.h"

#include <cstring>
#include <vector>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseGadget = {0x3B7D2A61, 0x94C5, 0x4E1F, {0xA8, 0x2E, 0x5C, 0x19, 0xD4, 0x07, 0x6B, 0xF3}};

HUX_GAME_CLASS_RECORD(BaseGadget, XEntityClass, BaseEntity)

HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(BaseGadget, BaseEntity, &m_block, m_block.inputHandlerId)

namespace
{
const char* const kCompletionNames[] = {"RetreatTime", "EndOfTurn", "Deselect", "Nothing", "Reequip"};
// A name's position is the gadget action number that the input table stores, so the order must
// agree with the kInput_ constants.
const char* const kInputActionNames[BaseGadget::kInputActions] = {
    "SkurlFireWeapon", "SkurlAltFireWeapon", "SkurlLeft", "SkurlRight", "SkurlUp", "SkurlDown", "FuseNext"};

// Input-action index to gadget action, built at the first event and again whenever the action
// table has changed since (filled again to the same count in another order, too).
struct InputTable
{
    uint8_t map[BaseGadget::kInputTableSize];
    uint32_t builtForRevision = 0;
    // Needed beside the revision: builtForRevision starts at 0, and a first revision of 0 would
    // otherwise pass off the unfilled map as built.
    bool built = false;
};

InputTable& TheInputTable()
{
    static InputTable table;
    if (!table.built || table.builtForRevision != GetInputActionRevision())
    {
        // Unmapped is the starting value for each entry, so an action index with no gadget action,
        // or a name the action table does not know, is ignored by HandleInputEvent.
        std::memset(table.map, BaseGadget::kInput_Unmapped, sizeof(table.map));
        for (uint32_t action = 0; action < BaseGadget::kInputActions; ++action)
        {
            const int32_t index = FindInputAction(kInputActionNames[action]);
            // The sign is tested before the cast, because a negative index would turn into a huge
            // unsigned one. An index past the table is dropped rather than written out of bounds.
            if (index >= 0 && uint32_t(index) < BaseGadget::kInputTableSize)
                table.map[index] = uint8_t(action);
        }
        table.builtForRevision = GetInputActionRevision();
        table.built = true;
    }
    return table;
}

// Gives an empty text when there is no section, so callers need not check for a definition without
// one.
XString TextOf(HuxScript::Datum* section, const char* key)
{
    XString text;
    if (section != nullptr)
        HuxScript::ToString(section, key, &text);
    return text;
}

// Gives false when there is no section or when the conversion leaves the flag untouched.
bool FlagOf(HuxScript::Datum* section, const char* key)
{
    bool flag = false;
    if (section != nullptr)
        HuxScript::ToBool(section, key, &flag);
    return flag;
}
} // namespace

IXUnknown* BaseGadget::Create()
{
    return static_cast<IXSerializable*>(new BaseGadget);
}

BaseGadget::BaseGadget(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    // Every byte of the block is set before any field: the allocator's fill must never reach a
    // snapshot.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    // The fields below are those whose resting value is not zero; for the rest the cleared bytes
    // are already right.
    m_block.equipIndex = kEquip_None;
    m_block.teamIndex = -1;
    m_block.teamMemberIndex = -1;
    m_block.setUpEquipIndex = kEquip_None;
    m_block.poseContext = 0xFFFFFFFFu;
    m_block.vehicleIndex = -1;
    m_block.chainedKind = kChained_None;
    // Filling with 0xFF bytes makes each handle 0xFFFFFFFF, the same mark RemoveActivePayload
    // writes into a freed slot.
    std::memset(m_block.activePayloads, 0xFF, sizeof(m_block.activePayloads));
    m_block.explosion = ExplosionDesc();
    m_block.trailEffectId = -1;
    m_block.activityId = -1;
    m_block.ownerEntityId = -1;
    // Every action enabled from the start, as after a reset.
    ResetInput();
    // A put-away gadget stays in the render walk: its meshes and the hides its unequip asked for
    // are done on the render side, after the unequip has paused it.
    SetPauseDeferred();
}

BaseGadget::~BaseGadget()
{
    // The handler was registered with a raw pointer to this gadget, so it has to go before the
    // object does. An id of 0 means Initialise never registered one.
    if (m_block.inputHandlerId != 0)
        LogicalGuiInput::UnregisterHandler(kInputHandlerName, m_block.inputHandlerId, this);
}

void BaseGadget::Initialise()
{
    BaseEntity::Initialise();
    m_pWatcher = nullptr;
    m_block.trailEffectId = -1;
    m_block.trailStarted = 0;
    m_block.chainingAllowed = 0;
    m_block.targetingPending = 0;
    m_settings.debugObjects = false;
    GameVars::ToBool("LandscapeObjectDebug", &m_settings.debugObjects);
    m_block.ownerCaptured = 0;
    m_block.capturedPosition[0] = m_block.capturedPosition[1] = 0.0f;
    m_block.firstLaunchCue = 0;
    // Outside the real world the sound pointers are not created here, which is why SetUp and the
    // sound methods test them before use. Both start with an empty event name and get their real
    // one in SetUp.
    if (IsRealWorld())
    {
        m_pDeploymentSound.Attach(BaseSound::Create("", this));
        m_pEquipSound.Attach(BaseSound::Create("", this));
    }
    // Initialise can run again on the same gadget. The old registration is removed first, or one
    // event would reach the gadget through two handlers.
    if (m_block.inputHandlerId != 0)
        LogicalGuiInput::UnregisterHandler(kInputHandlerName, m_block.inputHandlerId, this);
    m_block.inputHandlerId = LogicalGuiInput::NewHandlerId();
    LogicalGuiInput::RegisterHandler(kInputHandlerName, m_block.inputHandlerId, &OnInput, this);
}

void BaseGadget::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    // The snapshot carries only the definition's id, so the pointer is looked up again here; it
    // may come back null, which FindSections allows for.
    HuxScript::Datum* loaded = const_cast<HuxScript::Datum*>(DefinitionRegistry::GetDefinition(m_block.definitionId));
    // Compared before the pointer is replaced. The keys are read again only when the definition
    // differs, since m_settings otherwise still holds values from the same one.
    const bool another = loaded != m_pDefinition.Get();
    m_pDefinition = loaded;
    FindSections();
    if (another)
        ReadDefinitionKeys();
    // The live count comes from the loaded bytes: never let it reach past the list.
    if (m_block.activeCount > kMaxActivePayloads)
    {
        GameLog("BaseGadget: a loaded live payload count of %u is cut to %u", m_block.activeCount, kMaxActivePayloads);
        m_block.activeCount = kMaxActivePayloads;
    }
    // After a load a gadget in use listens on its node again and one no longer current does not,
    // whatever the world held before. The manager's current gadget out of use may have completed
    // (still on the node) or been put away (off it): its block does not tell, so it keeps the
    // entry the loaded routing gave it.
    if (IsRealWorld())
    {
        ListenAfterLoad(kInputHandlerName, m_block.inputHandlerId);
        // The fuse choice's message is the gadget in use's, as its set-up left it.
        if (IsInUse() && m_pFuseHelper != nullptr)
            m_pFuseHelper->ReadDisplayFormat(m_pGadgetSection);
    }
}

void BaseGadget::ListenAfterLoad(const char* handlerName, int32_t handlerId)
{
    const GadgetMan* gadgets = GetGadgetMan();
    // Three cases follow: a gadget in use is put on the node, one neither in use nor current is
    // taken off, and the current one out of use is left alone. With no manager no gadget counts as
    // current.
    const bool current = gadgets != nullptr && gadgets->GetCurrentGadget() == this;
    if (IsInUse() || !current)
        LogicalGuiInput::SetHandlerOnNode(kInputNode, handlerName, handlerId, IsInUse());
}

// Copies the match gadget's state into this one by saving a snapshot to memory and loading it
// here. It works only outside the real world and between two different gadgets of the same class.
// Each refusal comes before PreSnapshotLoad, so a false result leaves this gadget as it was.
bool BaseGadget::TakeUseFrom(BaseGadget& match)
{
    if (IsRealWorld() || &match == this || match.GetClass() != GetClass())
        return false;
    const uint32_t size = match.GetSnapshotSize(0);
    // Sizes must match exactly, because LoadSnapshot is given only a pointer and cannot tell where
    // the buffer ends.
    if (size == 0 || size != GetSnapshotSize(0))
        return false;
    std::vector<uint8_t> bytes(size);
    if (match.SaveSnapshot(bytes.data()) != size)
        return false;
    PreSnapshotLoad();
    LoadSnapshot(bytes.data());
    PostSnapshotLoad();
    // The volley's copies of the definition's values travel in no snapshot; a press the match's
    // gadget held is the match's, not the trial's.
    ReadDefinitionKeys();
    ResetInput();
    return true;
}

int32_t BaseGadget::IsReadyToPause(float)
{
    return 0;
}

void BaseGadget::GetTrackedValue(uint32_t key, void* out)
{
    if (out == nullptr)
        return;
    // The caller must clear the record's answered mark beforehand: a record that already has a
    // non-zero mark is left untouched, so the first answer stands. The two-value keys are marked 2
    // and the three-value key 1.
    if (key == kTrackKey_Pos2 || key == kTrackKey_Off2)
    {
        auto* record = static_cast<TrackedVector2*>(out);
        if (record->answered != 0)
            return;
        const XVector2f value =
            key == kTrackKey_Pos2 ? XVector2f{m_block.position[0], m_block.position[1]} : GetPositionOffset();
        record->x = value.x;
        record->y = value.y;
        record->answered = 2;
        return;
    }
    if (key == kTrackKey_Pos3)
    {
        auto* record = static_cast<TrackedVector3*>(out);
        if (record->answered != 0)
            return;
        const XVector3f value = GetPosition();
        record->x = value.x;
        record->y = value.y;
        record->z = value.z;
        record->answered = 1;
    }
}

void BaseGadget::SetTrackedValue(uint32_t key, const void* in)
{
    if (in == nullptr)
        return;
    if (key == kTrackKey_Pos2)
    {
        const auto* record = static_cast<const TrackedVector2*>(in);
        m_block.position[0] = record->x;
        m_block.position[1] = record->y;
    }
    else if (key == kTrackKey_Pos3)
    {
        const auto* record = static_cast<const TrackedVector3*>(in);
        // The third value is dropped, as the gadget keeps a flat position and GetPosition reports
        // 0 for it.
        SetPosition({record->x, record->y});
    }
}

// ---- set-up ----

void BaseGadget::FindSections()
{
    // The section pointers lead into the definition, so this must run after each change of
    // m_pDefinition. Without a definition both become null and the readers fail instead of
    // following a stale pointer.
    HuxScript::Datum* definition = m_pDefinition.Get();
    m_pGadgetSection = definition != nullptr ? definition->Find("Gadget") : nullptr;
    m_pPostProcessSection = definition != nullptr ? definition->Find("PostProcess") : nullptr;
}

// Binds the gadget to an equip entry and its definition. The order matters: sections before keys,
// the retreat time before it is handed to the turn's stats, and the helpers after the Gadget
// section is known. Keys missing from the definition mostly keep the value of the previous set-up,
// because the readers are given the current value to overwrite.
void BaseGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    NetGame::LogSyncPoint("BaseGadget::SetUp", equipIndex, this);
    m_block.equipIndex = equipIndex;
    m_block.setUpEquipIndex = equipIndex;
    m_pDefinition = const_cast<HuxScript::Datum*>(definition);
    FindSections();
    // The equipment loader numbered the definition and its poses; one it never saw has no id.
    m_block.definitionId = DefinitionRegistry::GetId(m_pDefinition.Get());
    // With no definition, or one without a Poser part, the id is asked for null.
    m_block.poserId = DefinitionRegistry::GetId(m_pDefinition ? m_pDefinition->Find("Poser") : nullptr);

    ReadUnsigned("DeploymentLimit", &m_block.deploymentLimit);
    // The limit read above applies to a fresh count, so setting up again gives the gadget its full
    // number of uses.
    m_block.useCount = 0;

    ReadRetreatTime();

    const bool real = IsRealWorld();
    if (equipIndex != kEquip_Nothing && real)
    {
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
            stats->SetRetreatTime(m_settings.retreatTime);
        // A sound still playing keeps its event name here, so a set-up during playback does not
        // rename it.
        if (m_pEquipSound && !m_pEquipSound->IsPlaying())
            m_pEquipSound->SetEventName(TextOf(m_pGadgetSection, "EquipSound"));
        if (m_pDeploymentSound && !m_pDeploymentSound->IsPlaying())
            m_pDeploymentSound->SetEventName(TextOf(m_pGadgetSection, "DeploymentSound"));
    }

    // The player's last fuse and aim choices are carried over from here; without a UISettings both
    // helpers start from 0.
    UISettings* memory = UISettings::GetInstance();
    if (m_pFuseHelper != nullptr)
        m_pFuseHelper->Load(m_pGadgetSection, memory != nullptr ? memory->GetFuseSetting() : 0);
    if (m_pAimHelper != nullptr)
        m_pAimHelper->Activate(memory != nullptr ? memory->GetAimValue() : 0.0f);

    // The present flag is the default for a missing key, so it survives into the next set-up. The
    // chained-child flag is cleared regardless, and whoever chains this gadget must set it after
    // SetUp.
    bool autoSelect = (m_block.flags & kFlag_AutoSelectNextTurn) != 0;
    ReadBool("AutoSelectNextTurn", &autoSelect);
    m_block.flags = uint8_t((m_block.flags & ~(kFlag_AutoSelectNextTurn | kFlag_ChainedChild)) |
                            (autoSelect ? kFlag_AutoSelectNextTurn : 0));

    ReadSettings();
    LoadExplosion();

    // "Nothing" plays no sound: its name is not taken again either.
    if (real && equipIndex != kEquip_Nothing && m_pEquipSound)
    {
        // An empty name is not passed on, so the earlier event name stays. Unlike the step further
        // up, this one does not ask whether the sound is playing.
        const XString sound = TextOf(m_pGadgetSection, "EquipSound");
        if (!sound.IsEmpty())
            m_pEquipSound->SetEventName(sound);
    }
    NetGame::LogSyncPoint("BaseGadget::SetUp", equipIndex, this);
}

// Restores what a snapshot does not carry. The explosion itself is part of m_block and has just
// been loaded, so it is read into a temporary here: only the offset in m_settings is taken from
// it, and the loaded record stays untouched.
void BaseGadget::ReadDefinitionKeys()
{
    ReadRetreatTime();
    ReadSettings();
    if (m_pGadgetSection != nullptr)
    {
        ExplosionDesc explosion;
        explosion.Load(m_pGadgetSection, {0.0f, 0.0f});
        ReadExplosionOffset(explosion);
    }
}

void BaseGadget::ReadRetreatTime()
{
    // Starts from the last value, which a missing key keeps. Zero means the match's default and a
    // negative value means none: with a default of 5, a key of 0 gives 5, a key of 3 gives 3 and a
    // key of -1 gives 0.
    float retreat = m_settings.retreatTime;
    ReadFloat("RetreatTime", &retreat);
    if (retreat == 0.0f)
        retreat = float(MatchSpec::GetDefaultRetreatTimeSecs());
    m_settings.retreatTime = retreat > 0.0f ? retreat : 0.0f;
}

void BaseGadget::ReadSettings()
{
    // Each reader gets the present setting to overwrite, so a key the definition lacks keeps its
    // earlier value, even one read from a previous definition.
    Settings& s = m_settings;
    ReadBool("CanDeployWhileJumping", &s.canDeployWhileJumping);
    ReadBool("CanDeployWhileWalking", &s.canDeployWhileWalking);
    ReadBool("CanDeployWhileFallingFast", &s.canDeployWhileFallingFast);
    ReadBool("CanDeployWhileFalling", &s.canDeployWhileFalling);
    ReadBool("CanDeployWhileInAir", &s.canDeployWhileInAir);
    ReadBool("WaitsForPayload", &s.waitsForPayload);
    ReadFloat("TargetHelper.DeadzoneWidth", &s.deadzoneWidth);
    ReadFloat("TargetHelper.DeadzoneHeight", &s.deadzoneHeight);
    ReadFloat("TargetHelper.TrackingSpeed", &s.trackingSpeed);
    ReadBool("StopDeploymentSound", &s.stopDeploymentSound);
    ReadBool("AllowCancellingFire", &s.allowCancellingFire);
    ReadBool("StartReplayOnDeployment", &s.startReplayOnDeployment);
    ReadText("OnDeploymentSkurlSays", &s.deploymentSpeech);
    ReadText("OnNoDamageSkurlSays", &s.noDamageSpeech);
    ReadBool("StopDeploymentSoundWithKeyOff", &s.stopSoundWithKeyOff);
    ReadBool("StopDeploymentSoundOnReset", &s.stopSoundOnReset);
    ReadBool("UndeployWhenComplete", &s.undeployWhenComplete);
    ReadBool("AllowReEquipWhenOffGround", &s.allowReEquipWhenOffGround);
    ReadText("TrailEffect", &s.trailEffect);
    // Seeded with the present offset, so a failed read writes the same two numbers back.
    XVector2f offset{s.trailOffset[0], s.trailOffset[1]};
    ReadVector("TrailOffset", &offset);
    s.trailOffset[0] = offset.x;
    s.trailOffset[1] = offset.y;
    ReadBool("PlayDeploymentSpeechOnceOnly", &s.speechOnceOnly);
    ReadBool("FallingDamageOnBlasted", &s.fallingDamageOnBlasted);
    ReadBool("RequiresAimInterest", &s.requiresAimInterest);
    ReadBool("RequiresUseInterest", &s.requiresUseInterest);
    ReadBool("AllowTargetsInsideHiddenBuildings", &s.allowTargetsInsideHiddenBuildings);
    // The one key whose absence is a value of its own: "RetreatTime".
    uint32_t action = kCompletion_RetreatTime;
    // The index found is the position in kCompletionNames, so the 5 must equal the number of names
    // and their order must agree with the kCompletion_ constants. An unknown name is treated like
    // a missing one if the conversion fails on it.
    if (FAILED(ReadIndex("OnCompletion", &action, 5, kCompletionNames)))
        action = kCompletion_RetreatTime;
    s.completionAction = action;
}

void BaseGadget::LoadExplosion()
{
    if (m_pGadgetSection == nullptr)
        return;
    ExplosionDesc& explosion = m_block.explosion;
    // Loaded around the origin, so the resulting epicentre is the bare offset that
    // ReadExplosionOffset expects.
    explosion.Load(m_pGadgetSection, {0.0f, 0.0f});
    // The keys are in world orientation; the record is in landscape orientation.
    explosion.pushYOffset = -explosion.pushYOffset;
    explosion.SetSimulationIndex(m_simulationIndex);
    ReadExplosionOffset(explosion);
}

// The loaded epicentre is the offset from where the explosion goes off, in landscape
// orientation; the offset is kept in world orientation.
void BaseGadget::ReadExplosionOffset(const ExplosionDesc& explosion)
{
    // Only the vertical part changes sign between the two orientations: an epicentre of (2, -3) is
    // kept as an offset of (2, 3).
    m_settings.explosionOffset[0] = explosion.epicentre[0];
    m_settings.explosionOffset[1] = -explosion.epicentre[1];
}

// ---- input ----

uint8_t BaseGadget::MapInputAction(int32_t actionIndex)
{
    if (actionIndex < 0 || uint32_t(actionIndex) >= kInputTableSize)
        return kInput_Unmapped;
    return TheInputTable().map[actionIndex];
}

int32_t BaseGadget::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    // The context is the gadget pointer that Initialise passed to RegisterHandler.
    static_cast<BaseGadget*>(context)->HandleInputEvent(kind, action, value);
    return 0;
}

void BaseGadget::HandleInputEvent(int32_t kind, int32_t actionIndex, float value)
{
    InputRecord& input = m_block.input;
    if (kind == InputChannelBits::kEvent_Clear)
    {
        // Keeps the low three bits and drops the upper five, which include the bits IsFirePressed
        // tests: 0xA5 becomes 0x05. Values are left as they are.
        for (uint8_t& state : input.states)
            state &= 0x07;
        return;
    }
    if (kind == InputChannelBits::kEvent_Reset)
    {
        ResetInput();
        return;
    }
    // Clear and Reset apply to the whole record and were dealt with above. What remains must lie
    // in the run from kEvent_Value to kEvent_ReleasedNegative, so those constants have to stay
    // contiguous.
    if (kind < InputChannelBits::kEvent_Value || kind > InputChannelBits::kEvent_ReleasedNegative)
        return;
    const uint8_t action = MapInputAction(actionIndex);
    if (action == kInput_Unmapped)
        return;
    // The new state is worked out from the old one as well as the event, so events must be applied
    // in the order they arrive.
    input.states[action] = InputChannelBits::Apply(input.states[action], kind);
    input.values[action] = value;
}

// Values go back to their rest values, which need not be 0, and the states are emptied. The mask
// of 255 also enables again whatever had been switched off, so a caller that wants an action
// disabled must do so after the reset.
void BaseGadget::ResetInput()
{
    InputRecord& input = m_block.input;
    std::memcpy(input.values, input.restValues, sizeof(input.values));
    std::memset(input.states, 0, sizeof(input.states));
    input.enableMask = 255;
}

// Plays an event by value instead of through the handler: 0.5 acts as a positive press, -0.5 as a
// negative one, and anything within 1e-9 of zero, or NaN, as a release. The enable mask is not
// consulted.
void BaseGadget::SetInputValue(uint32_t action, float value)
{
    if (action >= kInputActions)
        return;
    InputRecord& input = m_block.input;
    input.values[action] = value;
    const int32_t kind = value > 1e-9f    ? InputChannelBits::kEvent_PressedPositive
                         : value < -1e-9f ? InputChannelBits::kEvent_PressedNegative
                                          : InputChannelBits::kEvent_Released;
    input.states[action] = InputChannelBits::Apply(input.states[action], kind);
}

void BaseGadget::ClearInputValue(uint32_t action)
{
    if (action >= kInputActions)
        return;
    m_block.input.values[action] = 0.0f;
    // The state passes through Apply as a release instead of being zeroed, which sets this apart
    // from ConsumeFire.
    m_block.input.states[action] = InputChannelBits::Apply(m_block.input.states[action], InputChannelBits::kEvent_Released);
}

bool BaseGadget::IsFirePressed() const
{
    // Bit 0 of the mask enables fire. 0xA0 is bits 5 and 7, and either one counts as pressed.
    return (m_block.input.enableMask & 1u) != 0 && (m_block.input.states[kInput_Fire] & 0xA0) != 0;
}

// Wipes the whole fire state, so IsFirePressed answers false until a later event sets its bits
// again. One press can thus be acted on once.
void BaseGadget::ConsumeFire()
{
    m_block.input.values[kInput_Fire] = 0.0f;
    m_block.input.states[kInput_Fire] = 0;
}

// ---- slots with their base behaviour ----

void BaseGadget::Cancel()
{
    if (IsRealWorld())
        HideGadgetIcon();
    if (m_pTargetHelper != nullptr)
    {
        // The mark is set first so that it is already in place while EndTargeting runs.
        m_pTargetHelper->SetCancelMark(true);
        m_pTargetHelper->EndTargeting();
    }
    if (m_pAimHelper != nullptr)
        m_pAimHelper->Deactivate();
    if (m_pFuseHelper != nullptr)
        m_pFuseHelper->ResetInput();
    if (IsRealWorld())
        ReleaseActivity();
}

void BaseGadget::PlayDeploymentSound(ControlState*)
{
    // An event name that is still empty, as Initialise leaves it, means there is nothing to play.
    if (!m_pDeploymentSound || m_pDeploymentSound->GetEventName().IsEmpty())
        return;
    const XVector2f at = GetOwnerWorldPosition();
    m_pDeploymentSound->PlayAt(at.x, at.y, 2);
}

void BaseGadget::StopDeploymentSound()
{
    // The mode passed is 2 when the definition asked for a key-off stop and 1 otherwise.
    if (m_pDeploymentSound && m_pDeploymentSound->IsPlaying())
        m_pDeploymentSound->Stop(m_settings.stopSoundWithKeyOff ? 2 : 1);
}

// True when the definition's Gadget.Chaining part has a child named exactly like the equip entry;
// the comparison is case-sensitive. Initialise clears chainingAllowed, so the answer is false
// until something allows chaining.
bool BaseGadget::CanChainTo(uint32_t equipIndex)
{
    if (m_block.chainingAllowed == 0 || !m_pDefinition)
        return false;
    const HuxScript::Datum* chaining = m_pDefinition->Find("Gadget.Chaining");
    if (chaining == nullptr)
        return false;
    const char* name = GetEquipName(equipIndex);
    for (uint32_t i = 0; i < chaining->GetChildCount(); ++i)
        if (std::strcmp(chaining->GetChild(i)->GetNameText(), name) == 0)
            return true;
    return false;
}

bool BaseGadget::HandleEquipRequest(uint32_t, ControlState*)
{
    return false;
}

void BaseGadget::SetActivityInterest(int32_t level)
{
    if (!IsRealWorld())
        return;
    if (ActivityMan* activities = ActivityMan::GetInstance())
        activities->SetInterest(m_block.activityId, level);
}

XVector3f BaseGadget::GetPosition()
{
    return {m_block.position[0], m_block.position[1], 0.0f};
}

void BaseGadget::SetPosition(const XVector2f& position)
{
    m_block.position[0] = position.x;
    m_block.position[1] = position.y;
}

void BaseGadget::SetTargetPosition(const XVector2f& position)
{
    // The base keeps one position for both purposes, so this overwrites what SetPosition stored.
    m_block.position[0] = position.x;
    m_block.position[1] = position.y;
}

void BaseGadget::CaptureOwnerPosition()
{
    // The mark is set even when there is no owner; the captured position then keeps its earlier
    // value, which is (0, 0) after Initialise.
    m_block.ownerCaptured = 1;
    if (GetOwner() == nullptr)
        return;
    const XVector2f at = GetOwnerWorldPosition();
    m_block.capturedPosition[0] = at.x;
    m_block.capturedPosition[1] = at.y;
}

void BaseGadget::UpdatePayloadControlFlags(ControlState& control)
{
    // The four flags start at 1, so without a payload manager nothing is held back and modes 23 to
    // 25 come out on.
    PayloadInputQuery query{control.time, {1, 1, 1, 1}};
    if (PayloadMan* payloads = PayloadMan::Get())
        payloads->GetControlFlags(&query);
    control.SetMode(23, query.flags[0] != 0);
    control.SetMode(24, query.flags[1] != 0);
    control.SetMode(25, query.flags[2] != 0);
    // This mode is only ever narrowed: if it was off it stays off, even when the flag is 1.
    control.SetMode(14, control.TestMode(14) && query.flags[3] != 0);
}

// ---- presentation names ----

void BaseGadget::LoadResourceMesh(XString* mesh, XString* attachmentPoint, bool* alwaysShow, bool* showDuringFire)
{
    *mesh = TextOf(m_pGadgetSection, "ResourceMesh");
    *attachmentPoint = TextOf(m_pGadgetSection, "AttachmentPoint");
    *alwaysShow = FlagOf(m_pGadgetSection, "AlwaysShowResourceMesh");
    *showDuringFire = FlagOf(m_pGadgetSection, "ShowResourceMeshDuringFire");
}

void BaseGadget::LoadHatMesh(XString* mesh, XString* attachmentPoint)
{
    *mesh = TextOf(m_pGadgetSection, "HatMesh");
    *attachmentPoint = TextOf(m_pGadgetSection, "HatAttachmentPoint");
}

void BaseGadget::LoadAnimations(XString* names)
{
    // The order fixes which slot each name lands in, so the caller needs room for eight texts and
    // must read them in this order.
    static const char* const kKeys[] = {"DrawAnim",    "HoldAnim",   "AimAnim",  "PreFireAnim",
                                        "FireAnim",    "PreLoopAnim", "LoopAnim", "LeftRightAnim"};
    for (uint32_t i = 0; i < 8; ++i)
        names[i] = TextOf(m_pGadgetSection, kKeys[i]);
}

void BaseGadget::LoadSounds(XString* equipSound, XString* holdSound)
{
    *equipSound = TextOf(m_pGadgetSection, "EquipSound");
    *holdSound = TextOf(m_pGadgetSection, "HoldSound");
}

void BaseGadget::LoadEffects(XString* names, float* particleRotation)
{
    // Names and locators alternate: slot 4 is FireFX and slot 5 the locator it belongs to. The
    // caller provides eight slots.
    static const char* const kKeys[] = {"HoldFX",   "HoldFXLocator",   "PreFireFX", "PreFireFXLocator",
                                        "FireFX",   "FireFXLocator",   "LoopFX",    "LoopFXLocator"};
    for (uint32_t i = 0; i < 8; ++i)
        names[i] = TextOf(m_pGadgetSection, kKeys[i]);
    *particleRotation = 0.0f;
    // Rotation has been set to 0 first, so a definition without a Gadget section gives no
    // rotation.
    if (m_pGadgetSection != nullptr)
        HuxScript::ToNumber(m_pGadgetSection, "ParticleRotation", particleRotation);
}

// ---- payload counting ----

uint32_t BaseGadget::BoundVolley(uint32_t count, const char* key)
{
    // The bound keeps a count taken from data from asking for an oversized volley; the key is
    // passed in only for the log line.
    if (count <= kMaxBulletsPerVolley)
        return count;
    GameLog("BaseGadget: %s of %u is cut to a volley of %u", key, count, kMaxBulletsPerVolley);
    return kMaxBulletsPerVolley;
}

// Sets the number the launch and finish counters are compared with. Those tests are for equality,
// so the count must be in place before the payload that is to complete it is added.
void BaseGadget::SetExpectedPayloadCount(uint32_t count)
{
    if (count > kMaxActivePayloads)
    {
        GameLog("BaseGadget: %u payloads expected, at most %u are followed", count, kMaxActivePayloads);
        count = kMaxActivePayloads;
    }
    m_block.expectedPayloads = count;
}

void BaseGadget::AddActivePayload(uint32_t handle)
{
    // A refused payload is neither followed nor counted as launched, so it does not bring the
    // all-launched callback nearer.
    if (m_block.activeCount >= kMaxActivePayloads)
    {
        GameLog("BaseGadget: payload %08x refused, %u are live already", handle, kMaxActivePayloads);
        return;
    }
    m_block.activePayloads[m_block.activeCount++] = handle;
    m_block.launchedPayloads += 1;
    // The callbacks come after the list and the counter are updated. With one payload expected
    // both run for the same launch, first before all.
    if (m_block.launchedPayloads == 1)
        OnFirstPayloadLaunched();
    if (m_block.launchedPayloads == m_block.expectedPayloads)
        OnAllPayloadsLaunched();
}

// Removes by moving the last live handle into the gap, so live entries stay packed at the front
// but not in launch order: removing B from A, B, C leaves A, C and an empty mark. A handle that is
// not in the list changes nothing.
void BaseGadget::RemoveActivePayload(uint32_t handle)
{
    for (uint32_t i = 0; i < m_block.activeCount; ++i)
    {
        if (m_block.activePayloads[i] != handle)
            continue;
        m_block.finishedPayloads += 1;
        m_block.activeCount -= 1;
        m_block.activePayloads[i] = m_block.activePayloads[m_block.activeCount];
        m_block.activePayloads[m_block.activeCount] = 0xFFFFFFFFu;
        // The list is already consistent here, so a callback that looks at it no longer finds the
        // finished payload.
        if (m_block.finishedPayloads == 1)
            OnFirstPayloadFinished();
        if (m_block.finishedPayloads == m_block.expectedPayloads)
            OnAllPayloadsFinished();
    }
}

// ---- definition readers ----

// Each reader fails alike without a Gadget section, leaving the output.
#define BASEGADGET_READER(Name, Type, Convert)                                                                   \
    HRESULT BaseGadget::Name(const char* key, Type* out) const                                                  \
    {                                                                                                           \
        return m_pGadgetSection != nullptr ? HuxScript::Convert(m_pGadgetSection, key, out) : E_FAIL;           \
    }
// On E_FAIL the output is untouched, which is what lets callers pass a default or the present
// value in.
BASEGADGET_READER(ReadNumber, int32_t, ToNumber)
BASEGADGET_READER(ReadUnsigned, uint32_t, ToNumber)
BASEGADGET_READER(ReadFloat, float, ToNumber)
BASEGADGET_READER(ReadBool, bool, ToBool)
BASEGADGET_READER(ReadText, XString, ToString)
BASEGADGET_READER(ReadVector, XVector2f, ToVector)
#undef BASEGADGET_READER

HRESULT BaseGadget::ReadIndex(const char* key, uint32_t* out, uint32_t count, const char* const* names) const
{
    // Written out by hand because the macro has no place for the extra count and names.
    return m_pGadgetSection != nullptr ? HuxScript::ToIndex(m_pGadgetSection, key, out, count, names) : E_FAIL;
}

// ---- accessors ----

void BaseGadget::SetOwner(int32_t team, int32_t member, int32_t vehicle)
{
    m_block.teamIndex = team;
    m_block.teamMemberIndex = member;
    m_block.vehicleIndex = vehicle;
}

// The farthest distance at which either effect of the blast still applies: a shock range of 80 and
// a push range of 100 give 100.
float BaseGadget::GetBlastReach() const
{
    const ExplosionDesc& e = m_block.explosion;
    return e.shockRangeMax > e.pushRangeMax ? e.shockRangeMax : e.pushRangeMax;
}

// The counterpart for the minimum ranges, taking the smaller: 30 for push and 20 for shock give
// 20.
float BaseGadget::GetBlastInnerRange() const
{
    const ExplosionDesc& e = m_block.explosion;
    return e.pushRangeMin < e.shockRangeMin ? e.pushRangeMin : e.shockRangeMin;
}
