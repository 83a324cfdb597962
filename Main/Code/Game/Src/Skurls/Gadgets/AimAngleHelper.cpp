/*
 * Sets an aim helper up from script data and collects its input. Load parses the gadget's datum
 * into m_config, and Activate copies the tuning from there into m_block, the working state that
 * the per-frame aim runs on. Initialise registers OnInput with the GUI input, Activate puts the
 * handler on the gadget node and Deactivate takes it off; in between, events are stored per
 * channel until Update reads them. A simulated helper goes through the same set-up but leaves the
 * gadget node and the HUD alone.
 */
#include "Skurls/Gadgets/AimAngleHelper.h"

#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Gadgets/AimWedges.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AimAngleHelper = {0x3B7D52E1, 0x94C6, 0x4A2F, {0x8D, 0x15, 0xE6, 0x70, 0x2C, 0xB9, 0x43, 0x5A}};

HUX_GAME_CLASS_RECORD(AimAngleHelper, XEntityClass, BaseEntity)

namespace
{
// Every helper registers under this one name; the handler id from NewHandlerId is what tells them
// apart.
constexpr const char* kHandlerName = "AimAngleHelper";

// A computer team aims by holding, whatever its gadget's style.
int32_t StyleForCurrentTeam(int32_t style)
{
    // A negative team means there is no team to ask about, so the style from the data stands. The
    // test must come before the cast to uint32_t, which would turn -1 into a huge index.
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    return team >= 0 && MatchSpec::IsTeamComputer(uint32_t(team)) ? AimAngleHelper::kStyle_Press : style;
}

// Reads the vector at path into out when the datum has it.
void ReadOptionalVector(const HuxScript::Datum* datum, const char* path, float* out)
{
    // Starts as the present contents of out, and out is written only after a successful
    // conversion, so a missing or malformed entry leaves the caller's default whole.
    XVector2f value(out[0], out[1]);
    if (datum != nullptr && datum->Find(path) != nullptr && SUCCEEDED(HuxScript::ToVector(datum, path, &value)))
    {
        out[0] = value.x;
        out[1] = value.y;
    }
}

// The wedge list: at most kMaxWedges entries, names of at most kWedgeNameSize - 1 characters;
// what the data holds beyond that is logged and left out.
uint32_t ReadWedges(const HuxScript::Datum* list, AimAngleHelper::Wedge* wedges)
{
    const uint32_t entries = list != nullptr ? list->GetChildCount() : 0;
    if (entries > AimAngleHelper::kMaxWedges)
        GameLog("AimAngleHelper: %u wedges given, the first %u are used", entries, AimAngleHelper::kMaxWedges);
    const uint32_t count = entries < AimAngleHelper::kMaxWedges ? entries : AimAngleHelper::kMaxWedges;
    for (uint32_t i = 0; i < count; ++i)
    {
        const HuxScript::Datum* entry = list->GetChild(i);
        AimAngleHelper::Wedge& wedge = wedges[i];
        // Zeroing first gives an entry without Min, Max or Anim the values 0, 0 and an empty name,
        // and supplies the terminator that the memcpy below does not write.
        std::memset(&wedge, 0, sizeof(wedge));
        // 1 is the index of "MinToMax", so an entry without Dir runs from min to max.
        uint32_t dir = 1;
        if (entry->Find("Dir") != nullptr)
            HuxScript::ToIndex(entry, "Dir", &dir, 2, "MaxToMin", "MinToMax");
        wedge.direction = dir == 0 ? -1.0f : 1.0f;
        HuxScript::ToNumber(entry, "?Min", &wedge.min);
        HuxScript::ToNumber(entry, "?Max", &wedge.max);
        wedge.min = AimWedges::Degrees360(wedge.min);
        wedge.max = AimWedges::Degrees360(wedge.max);
        const char* anim = nullptr;
        if (SUCCEEDED(HuxScript::AsText(entry, "?Anim", &anim)) && anim != nullptr)
        {
            const size_t length = std::strlen(anim);
            if (length >= AimAngleHelper::kWedgeNameSize)
                GameLog("AimAngleHelper: wedge animation \"%s\" is cut to %u characters", anim,
                        AimAngleHelper::kWedgeNameSize - 1);
            // Copies at most 19 characters into the 20-byte name, so the last byte stays the zero
            // set above: a name of 25 characters keeps its first 19.
            std::memcpy(wedge.name, anim,
                        length < AimAngleHelper::kWedgeNameSize ? length : AimAngleHelper::kWedgeNameSize - 1);
        }
    }
    return count;
}
} // namespace

IXUnknown* AimAngleHelper::Create()
{
    return static_cast<IXSerializable*>(new AimAngleHelper);
}

AimAngleHelper::AimAngleHelper(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    // The block must be zeroed before ResetInputs runs, since that copies resetValues into
    // inputValues; zeroed here, they make every channel start at 0.
    std::memset(&m_block, 0, sizeof(m_block));
    std::memset(&m_config, 0, sizeof(m_config));
    // 2 is neither of the facings 0 and 1 that the angle code tells apart, so it stands for no
    // facing seen yet. The first Update with a facing of 0 or 1 then leaves the reticle where it
    // is and only records the side.
    m_block.lastFacing = 2;
    // The input starts as a reset leaves it, every channel enabled.
    ResetInputs();
    ReadGameVars();
}

AimAngleHelper::~AimAngleHelper()
{
    // The registration holds a raw pointer to this helper as its context, so it has to end before
    // the object does.
    LogicalGuiInput::UnregisterHandler(kHandlerName, m_block.handlerId, this);
}

HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(AimAngleHelper, BaseEntity, &m_block, m_block.handlerId)

void AimAngleHelper::ReadGameVars()
{
    GameVars::ToFloat("SkurlAimReticleZOffset", &m_reticleZOffset);
    GameVars::ToFloat("ControlDeadZones.AimUp", &m_config.deadZoneUp);
    GameVars::ToFloat("ControlDeadZones.AimDown", &m_config.deadZoneDown);
    GameVars::ToFloat("WorldGravity", &m_config.worldGravity);
}

void AimAngleHelper::Initialise()
{
    BaseEntity::Initialise();
    // The id must be in the block before the registration below, and it is the one that later node
    // calls and the destructor pass again.
    m_block.handlerId = LogicalGuiInput::NewHandlerId();
    m_block.showReticle = 0;
    m_block.upLatch = 0;
    m_block.downLatch = 0;
    m_block.lastFacing = 2;
    // Registration alone does not put the handler on the gadget node; Activate or SetListening
    // does that.
    LogicalGuiInput::RegisterHandler(kHandlerName, m_block.handlerId, &AimAngleHelper::OnInput, this);
}

void AimAngleHelper::Load(HuxScript::Datum* gadget, int32_t equipIndex, float initialPosition)
{
    // What the data leaves out is 0 (a direction MinToMax), never a former load's value.
    std::memset(&m_config, 0, sizeof(m_config));
    // The dead zones and the gravity live in m_config too, so the memset has just wiped them; they
    // come from the game variables and not from the datum. m_reticleZOffset lies outside m_config
    // and is merely refreshed.
    ReadGameVars();
    const HuxScript::Datum* aim = gadget != nullptr ? gadget->Find("AimAngleHelper") : nullptr;
    uint32_t style = 0;
    uint32_t loop = 0;
    bool useFacing = false;
    bool showReticle = false;
    // The index found is used directly as the enum value, so the order of these names must match
    // Style, and those of the next call LoopStyle: "OnPress" gives 2, kStyle_OnPress.
    HuxScript::ToIndex(aim, "Style", &style, 4, "Click", "Press", "OnPress", "Auto");
    HuxScript::ToIndex(aim, "LoopStyle", &loop, 3, "None", "Cycle", "Loop");
    HuxScript::ToNumber(aim, "Speed", &m_config.speed);
    HuxScript::ToNumber(aim, "AccelerationTime", &m_config.accelerationTime);
    HuxScript::ToBool(aim, "UseFacing", &useFacing);
    HuxScript::ToBool(aim, "ShowReticle", &showReticle);
    m_config.style = StyleForCurrentTeam(int32_t(style));
    m_config.loopStyle = int32_t(loop);
    m_config.useFacing = useFacing ? 1 : 0;
    m_config.showReticle = showReticle ? 1 : 0;
    ReadOptionalVector(aim, "ShellOffset", m_config.shellOffset);
    ReadOptionalVector(aim, "ShellPositionOffset", m_config.shellPositionOffset);
    HuxScript::ToNumber(aim, "AnimAngles.Min", &m_config.animAngleMin);
    HuxScript::ToNumber(aim, "AnimAngles.Max", &m_config.animAngleMax);
    // Kept positive whichever end is larger, as GetAnimationBlend divides by it: Min 180 and Max 0
    // give 180.
    m_config.animAngleSpan = m_config.animAngleMin > m_config.animAngleMax ? m_config.animAngleMin - m_config.animAngleMax
                                                                          : m_config.animAngleMax - m_config.animAngleMin;
    m_config.wedgeCount = ReadWedges(aim != nullptr ? aim->Find("Wedges") : nullptr, m_config.wedges);

    if (const HuxScript::Datum* equipment = equipIndex >= 0 ? GetEquipDatum(uint32_t(equipIndex)) : nullptr)
    {
        HuxScript::ToNumber(equipment, "GravityResponse", &m_config.gravityResponse);
        HuxScript::ToNumber(equipment, "WindResponse", &m_config.windResponse);
        HuxScript::ToNumber(equipment, "Mass", &m_config.mass);
        HuxScript::ToNumber(equipment, "LaunchForce", &m_config.launchForce);
        HuxScript::ToNumber(equipment, "?AirFriction", &m_config.airFriction);
    }
    // Written as a negated range test so that a value that is not a number fails it as well. An
    // entry without AirFriction arrives here as 0 and becomes 1, which means no drag.
    if (!(m_config.airFriction > 0.0f && m_config.airFriction <= 1.0f))
        m_config.airFriction = 1.0f;
    float minShot = 0.0f;
    float maxShot = 0.0f;
    HuxScript::ToNumber(gadget, "?MinShotPower", &minShot);
    HuxScript::ToNumber(gadget, "?MaxShotPower", &maxShot);
    // The shot powers in the data are factors of the launch force, so LaunchForce has to be read
    // first: 0.5 with a force of 40 gives 20. Without equipment data the force is 0 and so are
    // both powers.
    m_config.minShotPower = minShot * m_config.launchForce;
    m_config.maxShotPower = maxShot * m_config.launchForce;
    if (gadget != nullptr && gadget->Find("DropRadialOffset") != nullptr)
    {
        ReadOptionalVector(gadget, "DropRadialOffset", m_config.dropRadialOffset);
        // Unlike the rest of the configuration, the drop offsets go into the working block at
        // once. When the datum lacks the entry, the block keeps the offset it had.
        std::memcpy(m_block.dropRadialOffset, m_config.dropRadialOffset, sizeof(m_block.dropRadialOffset));
    }
    if (gadget != nullptr && gadget->Find("DropOriginOffset") != nullptr)
    {
        ReadOptionalVector(gadget, "DropOriginOffset", m_config.dropOriginOffset);
        std::memcpy(m_block.dropOriginOffset, m_config.dropOriginOffset, sizeof(m_block.dropOriginOffset));
    }
    // Comes last because the start position is worked out from the wedges and the speed read
    // above.
    m_config.initialPosition =
        AimWedges::StartPosition(m_config.wedges, m_config.wedgeCount, m_config.speed, initialPosition);
}

void AimAngleHelper::Activate(float rememberedPosition)
{
    // ReadInputDirection compares against these copies, so dead zones re-read by a later Load
    // count only from the next activation.
    m_deadZoneUp = m_config.deadZoneUp;
    m_deadZoneDown = m_config.deadZoneDown;
    // Asked again here because the turn may have passed to another team since Load.
    m_block.style = StyleForCurrentTeam(m_config.style);
    m_block.loopStyle = m_config.loopStyle;
    m_block.speed = m_config.speed;
    // Acceleration starts from rest; a step left from the last use would make the first movement
    // too fast.
    m_block.currentStep = 0.0f;
    m_block.accelerationTime = m_config.accelerationTime;
    m_block.useFacing = m_config.useFacing;
    m_block.showReticle = m_config.showReticle;
    std::memcpy(m_block.shellOffset, m_config.shellOffset, sizeof(m_block.shellOffset));
    std::memcpy(m_block.shellPositionOffset, m_config.shellPositionOffset, sizeof(m_block.shellPositionOffset));
    m_block.animAngleMin = m_config.animAngleMin;
    m_block.animAngleMax = m_config.animAngleMax;
    m_block.animAngleSpan = m_config.animAngleSpan;
    m_block.wedgeCount = m_config.wedgeCount;
    std::memcpy(m_block.wedges, m_config.wedges, sizeof(m_block.wedges));
    // The radial offset starts at zero with each activation, so a gadget that wants its own sets
    // it afterwards. The origin offset is not touched here and carries over.
    m_block.dropRadialOffset[0] = 0.0f;
    m_block.dropRadialOffset[1] = 0.0f;
    m_block.angleOffset = 0.0f;
    // A transition end of 0 is the mark for no blend under way, which GetAnimationBlend checks.
    m_block.transitionEnd = 0.0f;
    m_block.transitionStart = 0.0f;
    m_block.aimPosition = m_config.initialPosition;
    // Only a helper that is not simulated takes up the remembered position and listens for input;
    // a simulated one starts from the position Load worked out.
    if (IsSimulated() == 0)
    {
        m_block.aimPosition =
            AimWedges::StartPosition(m_block.wedges, m_block.wedgeCount, m_block.speed, rememberedPosition);
        // Removed before it is added, so activating twice without a Deactivate between does not
        // leave the handler on the node twice.
        LogicalGuiInput::RemoveHandlerFromNode(kNode_Gadget, kHandlerName, m_block.handlerId);
        LogicalGuiInput::AddHandlerToNode(kNode_Gadget, kHandlerName, m_block.handlerId);
    }
    // Bits 0 and 1 are the up and down channels. They are switched on whatever the mask was, while
    // the two angle channels keep their setting.
    m_block.channelMask |= 0x03;
    // With the latches clear, an input still held from before the activation counts as a fresh
    // press in the OnPress style.
    m_block.upLatch = 0;
    m_block.downLatch = 0;
}

void AimAngleHelper::Deactivate()
{
    // Done before the simulation test, so a simulated helper drops its held input too; what
    // follows concerns the HUD and the GUI node.
    ResetInputs();
    if (IsSimulated() != 0)
        return;
    m_block.showReticle = 0;
    ShowHudReticle(false);
    LogicalGuiInput::RemoveHandlerFromNode(kNode_Gadget, kHandlerName, m_block.handlerId);
}

void AimAngleHelper::SetListening(bool on)
{
    if (IsSimulated() == 0)
        LogicalGuiInput::SetHandlerOnNode(kNode_Gadget, kHandlerName, m_block.handlerId, on);
}

void AimAngleHelper::ResetInputs()
{
    std::memcpy(m_block.inputValues, m_block.resetValues, sizeof(m_block.inputValues));
    std::memset(m_block.channelBits, 0, sizeof(m_block.channelBits));
    // One bit per channel, bit n for channel n. A channel whose bit is off reads as 0 in Update,
    // though OnInput still stores its value.
    m_block.channelMask = 0xFF;
}

int32_t AimAngleHelper::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    // The context is the helper that Initialise passed to RegisterHandler. The result is 0 for
    // every event, including those matching no channel.
    AimAngleHelper* helper = static_cast<AimAngleHelper*>(context);
    Block& block = helper->m_block;
    if (kind == InputChannelBits::kEvent_Clear)
    {
        // Drops just the bits that last a single frame. The input values stay, so an input that is
        // held down keeps moving the aim.
        for (uint8_t& bits : block.channelBits)
            bits &= uint8_t(~InputChannelBits::kFrameBits);
        return 0;
    }
    if (kind == InputChannelBits::kEvent_Reset)
    {
        helper->ResetInputs();
        return 0;
    }
    // Built on the first input event that gets this far and shared by all helpers. The position in
    // this array is the channel number, so the order must follow the Channel enum.
    static NamedInputAction s_actions[kChannelCount] = {NamedInputAction("SkurlUp"), NamedInputAction("SkurlDown"),
                                                        NamedInputAction("SkurlAimAngleSet"),
                                                        NamedInputAction("SkurlAimAngle")};
    for (uint32_t channel = 0; channel < kChannelCount; ++channel)
    {
        // A negative action is turned away first, so it cannot match a named action whose own
        // index is negative.
        if (action < 0 || s_actions[channel].Index() != action)
            continue;
        block.inputValues[channel] = value;
        block.channelBits[channel] = InputChannelBits::Apply(block.channelBits[channel], kind);
        return 0;
    }
    return 0;
}

void AimAngleHelper::SetShowReticle(bool on)
{
    // Does nothing when the flag already has the value, so the HUD is called on a change only.
    if (IsSimulated() != 0 || (m_block.showReticle != 0) == on)
        return;
    m_block.showReticle = on ? 1 : 0;
    ShowHudReticle(on);
}

void AimAngleHelper::ShowHudReticle(bool on)
{
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    if (SkurlHUDAimReticle* reticle = hud != nullptr ? hud->GetAimReticle() : nullptr)
        reticle->SetVisible(on);
}

void AimAngleHelper::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    // The count comes from the loaded bytes: the wedge arithmetic never runs past the eight.
    if (m_block.wedgeCount > kMaxWedges)
    {
        GameLog("AimAngleHelper: a loaded wedge count of %u is cut to %u", m_block.wedgeCount, kMaxWedges);
        m_block.wedgeCount = kMaxWedges;
    }
    if (IsSimulated() != 0)
        return;
    // The HUD is not part of the block, so its visibility and pose are set again from the loaded
    // flag, reticle position and facing.
    ShowHudReticle(m_block.showReticle != 0);
    if (m_block.showReticle != 0)
        PlaceHudReticle(GetAimAngle(m_block.lastFacing, nullptr));
}
