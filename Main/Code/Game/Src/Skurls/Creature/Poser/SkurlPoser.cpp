// The creature's poser: its life, the logic update and render update that drive the body and
// the held gadget, and the effects shown around the creature (thought bubble, gravestone,
// plunger, surrender and teleport, blasted rotation, skid, tail, depth, tints and sounds).
#include "Skurls/Creature/Poser/SkurlPoser.h"

#include <cstring>

#include "Skurls/Creature/Poser/SkurlPoserTuning.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Catalogue/RecordKeys.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XApp/LogicalRandom.h"
#include "XBase/XEntityClass.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "XMath/XMathFunctions.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshInstance.h"

const CLSID CLSID_SkurlPoser = {0x8D2B7E15, 0x4C09, 0x4F3A, {0xA6, 0x5E, 0x19, 0x7B, 0xC2, 0x40, 0xD8, 0x63}};

HUX_GAME_CLASS_RECORD(SkurlPoser, XEntityClass, SkurlPoserCore)

namespace
{
constexpr const char* kPass = SkurlPoserCore::kRenderPass;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// Indexed by the block's thoughtKind. Slots 13 to 15 share "Question", so kind 15, which
// Initialise sets and which out-of-range kinds become, shows the question clip.
constexpr const char* kThoughtNames[16] = {
    "MultiKill",   "Revenge",      "ShowOff",     "KillEnemy",     "Drown",        "KnockOnMine",
    "HitBarrel",   "SeeTarget",    "DestroyLand", "BewareWater",   "BewareMine",   "BewareBarrel",
    "BewareCliff", "Question",     "Question",    "Question"};
constexpr const char* kTailLocators[4] = {"TailLocator", "tail2", "tail3", "Tail4"};
constexpr const char* kTailClipNames[5] = {"TailAngle1", "TailAngle2", "TailAngle3", "TailLag", "TailTwist"};

// Makes a mesh entity as a child of the parent. The static cast relies on the task having been
// created with BaseMesh's own class. The result can be null, so callers test it before use.
HuxPtr<BaseMesh> MakeMesh(TaskObject* parent)
{
    HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_BaseMesh, BaseMesh::GetStaticClass(), "poser", "mesh");
    HuxPtr<BaseMesh> mesh(static_cast<BaseMesh*>(task.Get()));
    if (mesh != nullptr)
        parent->AddChild(mesh.Get());
    return mesh;
}

// Leaves the mesh hidden; whoever needs it shows it later. The depth scale of 0.01 is the one the
// creature itself is given.
void PrepareMesh(BaseMesh* mesh, const char* name)
{
    mesh->SetMeshName(name);
    mesh->SetRenderPass(kPass);
    mesh->SetVisible(false);
    mesh->SetScale(1.0f, 1.0f, 0.01f);
}

} // namespace

// Whether the match's ender holds result 2 (the match is being restarted).
bool SkurlPoser::IsMatchRestarting()
{
    GameFlow* flow = GameFlow::GetInstance();
    TaskObject* ender = flow != nullptr ? flow->GetMatchEnder() : nullptr;
    BaseFlowEnder* flowEnder = ender != nullptr ? dynamic_cast<BaseFlowEnder*>(ender) : nullptr;
    return flowEnder != nullptr && flowEnder->HasResult(kFlowResult_Restart);
}

IXUnknown* SkurlPoser::Create()
{
    return static_cast<IXSerializable*>(new SkurlPoser);
}

SkurlPoser::SkurlPoser(HuxClass* record) : SkurlPoserCore(record != nullptr ? record : GetStaticClass())
{
    // Every byte of the block is defined, padding included: it is hashed and sent.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    for (int32_t& clip : m_named)
        clip = -1;
    for (float& length : m_namedLengths)
        length = 0.0f;
    for (int32_t& clip : m_tints)
        clip = -1;
    for (int32_t& clip : m_tailClips)
        clip = -1;
    for (int32_t& clip : m_thoughtClips)
        clip = -1;
    // An index of -1 stands for no clip in all three lists until the phase clips are resolved.
    for (uint32_t phase = 0; phase < GadgetPoserDef::kPhaseClips; ++phase)
        m_phaseClips[phase] = m_gadgetMeshClips[phase] = m_hatClips[phase] = -1;
}

SkurlPoser::~SkurlPoser()
{
    m_plunger.Reset();
    m_gadgetMesh.Reset();
    m_hat.Reset();
    m_groupsDatum.Reset();
}

HUX_SNAPSHOT_BLOCK_DEFINE(SkurlPoser, SkurlPoserCore, &m_block)

void SkurlPoser::Initialise()
{
    m_gadgetSounds[0].Attach(BaseSound::Create("", this));
    m_gadgetSounds[1].Attach(BaseSound::Create("", this));
    m_walkSound.Attach(BaseSound::Create("Skurls/Weapons/SkurlWalk", this));
    Block& b = m_block;
    // 2 is neither right (1) nor left (0); the first Update replaces it.
    b.facing = 2;
    b.scale[0] = b.scale[1] = 1.0f;
    b.scale[2] = 0.01f;
    b.bodyState = 0;
    b.bodyClip = -1;
    b.bodySpeed = 1.0f;
    b.bodySpeech = -1;
    b.appliedState = 0;
    b.requestedActing = -1;
    // Phase 12 means no gadget definition is in use: PostSnapshotLoad clears m_def for it instead
    // of reading a definition.
    b.gadgetPhase = 12;
    b.previousPhase = 12;
    b.phaseClip = -1;
    b.phaseSpeed = 1.0f;
    b.appliedGadget = 0;
    for (int32_t& slot : b.fadeClips)
        slot = -1;
    m_drawnState = 0;
    for (int32_t& slot : m_drawnFades)
        slot = -1;
    b.skidEffect = -1;
    // -1 means that no fade is running; a fade counts down from 0.1 to 0.
    b.skidFade = -1.0f;
    b.fireChargeFloor = 0.1f;
    b.showMeshDuringFire = 1;
    b.tintWeights[0] = b.tintWeights[1] = b.tintWeights[2] = 1.0f;
    b.thoughtKind = 15;
    b.bubbleHidden = 1;
    m_wholeMeshReset = 1;
    b.aimValue = 0.5f;
    m_gravestone = MakeMesh(this);
    m_surrender = MakeMesh(this);
    SkurlPoserTuning::Read();
    m_groupsDatum.Reset();
    SkurlPoserCore::Initialise();
}

void SkurlPoser::SetUp(int32_t skurlIndex)
{
    LoadClipLibrary();
    m_block.bodyState = 0;
    LoadAnimationGroups();
    Reset();
    SetSkurlIndex(skurlIndex);
    const int32_t team = GetTeam();
    // Teams not run by the computer get no bubble mesh. For them m_bubble stays null, and
    // ShowThoughtBubble and UpdateThoughtBubble return at once.
    if (team >= 0 && MatchSpec::IsTeamComputer(uint32_t(team)))
        SetUpThoughtBubble();
    SetUpGravestone();
    if (m_surrender != nullptr)
    {
        PrepareMesh(m_surrender, "Surrender");
        m_surrenderClip = m_surrender->GetAnimationIndex("Surrender");
    }
    // The pool is filled here so that the first Update has samples to use; after that, Update
    // refills it once its ticks have run.
    RefillRandomPool();
}

void SkurlPoser::SetUpGravestone()
{
    // This name stands when there is no team, no chosen stone, no matching record, or no model in
    // either the chosen record or the "Gravestone" one.
    XString name = "CU_Gravestone_01";
    const int32_t team = GetTeam();
    const XString chosen = team >= 0 ? MatchSpec::GetTeamGravestone(uint32_t(team)) : XString();
    const RGGraveStone* stones = ResourceGroupMan::GetGraveStones();
    if (!chosen.IsEmpty() && stones != nullptr)
    {
        // A stone without a model of its own stands for the default one.
        const GravestonesStructDEF* entry = stones->FindRecord(chosen);
        const auto hasModel = [](const GravestonesStructDEF* stone)
        { return stone != nullptr && !RecordKeys::IsEmpty(stone->Resource); };
        if (entry != nullptr && !hasModel(entry))
            entry = stones->FindRecord("Gravestone");
        if (hasModel(entry))
            name = entry->Resource;
    }
    if (m_gravestone == nullptr)
        return;
    PrepareMesh(m_gravestone, name);
    // The time is drawn whether or not this machine has the clip, so every machine draws the
    // same number of values.
    const float start = LogicalRandom::GetFloat();
    const int32_t go = m_gravestone->GetAnimationIndex("Go");
    if (go >= 0)
    {
        m_gravestone->SetAnimationByIndex(go, true, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
        m_gravestone->StartAnimation(go);
        // The looping clip starts at a random fraction of its length: 0.25 of a 4 second clip
        // starts it at 1 second.
        m_gravestone->SetAnimationTime(false, go, start * m_gravestone->GetAnimationLength(go));
    }
}

void SkurlPoser::SetUpThoughtBubble()
{
    // A second call keeps the bubble already made, so its clip state is not lost.
    if (m_bubble != nullptr)
        return;
    m_bubble = MakeMesh(this);
    if (m_bubble == nullptr)
        return;
    PrepareMesh(m_bubble, "HU_ThoughtBubble_01");
    m_bubbleStart = m_bubble->GetAnimationIndex("Start");
    m_bubbleEnd = m_bubble->GetAnimationIndex("End");
    m_bubbleLoop = m_bubble->GetAnimationIndex("Loop");
    for (uint32_t kind = 0; kind < 16; ++kind)
        m_thoughtClips[kind] = m_bubble->GetAnimationIndex(kThoughtNames[kind]);
}

void SkurlPoser::CreateMesh()
{
    if (m_mesh != nullptr)
        return;
    SkurlPoserCore::CreateMesh();
    if (m_mesh == nullptr)
        return;
    for (uint32_t clip = 0; clip < 5; ++clip)
        m_tailClips[clip] = FindAnim(m_mesh.Get(), kTailClipNames[clip]);
    (void)kTailLocators;
    const int32_t team = GetTeam();
    if (team >= 0)
    {
        XString head = MatchSpec::GetTeamHeadAttachment(uint32_t(team));
        // "CU_None" is the choice of no hat; emptying the name makes the loop below skip it.
        if (std::strcmp(head, "CU_None") == 0)
            head = "";
        if (WearsVitalHat())
        {
            // The vital hat takes the place of the chosen one, so the head item is dropped while
            // the eyes and mouth items still go on.
            head = "";
            ShowVitalHat();
        }
        for (const XString& item : {head, MatchSpec::GetTeamEyesAttachment(uint32_t(team)),
                                    MatchSpec::GetTeamMouthAttachment(uint32_t(team))})
        {
            if (!item.IsEmpty())
                SetAttachment(item);
        }
    }
    m_state23Clip = 0;
    m_state23Length = 0.0f;
}

void SkurlPoser::ResetPose()
{
    if (IsSimulated() == 0)
        SkurlPoserCore::ResetPose();
}

void SkurlPoser::ReleaseReferences()
{
    m_gadgetMesh.Reset();
    m_plunger.Reset();
    SkurlPoserCore::ReleaseReferences();
}

int32_t SkurlPoser::IsReadyToPause(float)
{
    return m_drawnSinceLogic;
}

void SkurlPoser::PostSnapshotLoad()
{
    // The loaded pose is pushed whole at the next render update; a pause waits on no drawing,
    // which a save does not carry.
    m_applied = Applied();
    m_drawnSinceLogic = 1;
    m_wholeMeshReset = 1;
    m_clipResetPending = 1;
    m_gadgetClipClear = 1;
    m_meshDefApplied = 0;
    // The mesh is reset whole; the loaded list's clips are faded out again, which costs nothing.
    m_drawnState = 0;
    std::memcpy(m_drawnFades, m_block.fadeClips, sizeof(m_drawnFades));
    // m_def is not part of the saved block, so it is rebuilt from the saved heldGadget. Without
    // this a loaded poser would keep the definition it held before the load.
    if (m_block.gadgetPhase == 12)
        m_def = GadgetPoserDef();
    else
        ReadGadgetPoserDef(&m_def, m_block.heldGadget);
    SkurlPoserCore::PostSnapshotLoad();
}

// ---- the logic update ----

void SkurlPoser::Update(BaseEntity* entity, const float position[2], const float direction[2], bool facingRight,
                        bool visible, bool isActive, bool supported)
{
    Block& b = m_block;
    const float dt = kLogicStep;
    b.position[0] = position[0];
    b.position[1] = position[1];
    b.facing = facingRight ? 1 : 0;
    // Skid contact is tracked in state 13 alone. A creature that is not supported still counts as
    // grounded if the landscape ray cast with (0, -10) from its position hits, so a small gap does
    // not end the skid. With no landscape it counts as off the ground.
    if (b.bodyState != 13)
        b.skidGrounded = 0;
    else if (supported)
        b.skidGrounded = 1;
    else
    {
        LandscapeMan* land = LandscapeMan::Get();
        b.skidGrounded = land != nullptr && land->RayCast(position[0], position[1], 0.0f, -10.0f) ? 1 : 0;
    }
    // Counts down the fade that SkidTick started. At zero the effect stops if the creature is
    // still off the ground; if it has landed again the effect runs on, with the fade held at zero.
    // The exact comparison with -1 works because that value is assigned, not computed.
    if (b.skidFade != -1.0f)
    {
        b.skidFade = b.skidFade - dt > 0.0f ? b.skidFade - dt : 0.0f;
        if (b.skidFade == 0.0f && b.skidGrounded == 0 && IsSimulated() == 0)
        {
            StopSkidEffect();
            b.skidFade = -1.0f;
        }
    }
    b.scale[0] = facingRight ? 1.0f : -1.0f;
    b.scale[1] = 1.0f;
    b.scale[2] = 0.01f;
    // The gravestone and a finished surrender override the caller, so a creature that has left
    // play stays hidden even if visible is passed as true.
    b.visible = visible && !GetConditionFlag(kGravestoneShown) && !GetConditionFlag(kSurrenderFinished) ? 1 : 0;
    // Clearing these marks makes the next RenderUpdate push rotation, scale and visibility again,
    // even if none of them changed.
    m_applied = Applied();
    m_drawnSinceLogic = 0;
    RefreshHeldGadget();
    // Game time is compared with the start of the removal plus the gadget's own delay: a start of
    // 10 and a delay of 0.5 put the gadget away at the first update after 10.5.
    if (b.removalPending != 0 && TaskMan::GetInstance() != nullptr &&
        TaskMan::GetInstance()->GetGameTime() > b.removalStart + m_def.removeOnCompletionDelay)
        HolsterGadget();
    if (b.bodyState == 9)
        BlastedTick(entity, b.bodyTime);
    TickBody(dt);
    TickGadget(dt);
    UpdateThoughtBubble();
    // This derives meshPosition and gravestonePosition from the new position, so it must come
    // before the gravestone, the surrender mesh and the sounds below are placed, or they would
    // trail by one logic step.
    UpdateTailAndDepth(direction, isActive, dt);
    if (GetConditionFlag(kBurning))
    {
        // The flag drops in the step that would carry the clock past the clip's length. The clock
        // still advances in that step, which does no harm because StartTint sets it back to 0.
        if (b.burnClock + dt > b.burnLength)
            SetConditionFlag(kBurning, false);
        b.burnClock += dt;
    }
    if (m_gravestone != nullptr)
        m_gravestone->SetPosition(b.gravestonePosition[0], b.gravestonePosition[1], b.gravestonePosition[2]);
    if (m_surrender != nullptr && b.bodyState != 16)
        m_surrender->SetPosition(b.meshPosition[0], b.meshPosition[1], b.meshPosition[2]);
    RefillRandomPool();
    if (b.recoverSoundDue != 0)
    {
        b.recoverSoundDue = 0;
        SoundMan::PlaySoundAt3D("Skurls/Weapons/SkurlRecover",
                                XVector3f{b.meshPosition[0], b.meshPosition[1], b.meshPosition[2]});
    }
    // SurrenderTick asks for this sound through the block instead of playing it. The flag is
    // cleared here, so one request gives one sound.
    if (b.teleportSoundDue != 0)
    {
        b.teleportSoundDue = 0;
        SoundMan::PlaySoundAt3D("Skurls/Weapons/TeleporterOut",
                                XVector3f{b.meshPosition[0], b.meshPosition[1], b.meshPosition[2]});
    }
}

void SkurlPoser::UpdateTailAndDepth(const float direction[2], bool isActive, float dt)
{
    Block& b = m_block;
    // The tail runs on a scale from 0 to 2 with 1 in the middle, so a horizontal direction from -1
    // to 1 is moved up by 1.
    float target = direction[0] + 1.0f;
    if (b.aiming != 0)
    {
        const float magnitude = b.aimAngle < 0.0f ? -b.aimAngle : b.aimAngle;
        // While aiming, the angle drives the tail instead. SetAim keeps its size between 45 and
        // 135: -45 gives 2, -90 gives 1 and -135 gives 0. Angles of zero or more are mirrored, so
        // 45 gives 0 and 135 gives 2.
        target = (135.0f - magnitude) / 45.0f;
        if (b.aimAngle >= 0.0f)
            target = 2.0f - target;
    }
    // A weighted mean of the old blend and the target, which cannot overshoot for a positive dt.
    // From 0 towards 2 with dt 0.05 it gives (0 + 0.1) / 0.1 = 1, half the way; smaller steps move
    // it less.
    b.tailBlend = (b.tailBlend * 0.05f + target * dt) / (dt + 0.05f);
    b.tailTime = b.facing == 1 ? 2.0f - b.tailBlend : b.tailBlend;
    const float index = float(uint32_t(GetSkurlIndex()));
    b.meshPosition[0] = b.gravestonePosition[0] = b.position[0];
    b.meshPosition[1] = b.gravestonePosition[1] = b.position[1];
    // Spreads the creatures in depth by index so that they do not share a plane. Index 0 gives
    // -0.63 and index 17 gives -2.07, while the active one is put at 0.09. Gravestones start at
    // -2.16 and go down to -3.6 for index 17, below that whole range.
    b.meshPosition[2] = isActive ? 0.09f : 0.09f - (index * kDepthStep / 17.0f + 0.72f);
    b.gravestonePosition[2] = -(index * kDepthStep / 17.0f) - 2.16f;
}

// Advances the dying clip and then puts up the gravestone. Once t passes bodyLength, bodyTime is
// left alone, so the body holds its last pose. A restarting match brings the gravestone at once,
// and the flag keeps this to a single time.
void SkurlPoser::DyingTick(float t)
{
    Block& b = m_block;
    const bool ended = t > b.bodyLength;
    if (!ended)
        b.bodyTime = t;
    if ((ended || IsMatchRestarting()) && !GetConditionFlag(kGravestoneShown))
    {
        SetConditionFlag(kGravestoneShown, true);
        // With this cleared and the gravestone flag set, the next UpdatePlunger takes the plunger
        // off the mesh.
        SetConditionFlag(kPlungerDeath, false);
        if (m_gravestone != nullptr)
        {
            m_gravestone->SetVisible(true);
            m_gravestone->SetPosition(b.gravestonePosition[0], b.gravestonePosition[1], b.gravestonePosition[2]);
        }
    }
}

// Plays the surrender and hides the creature at its end. A clip that was not found leaves the
// length at 0, so the first tick goes straight to the finished state and the teleport effect is
// skipped.
void SkurlPoser::SurrenderTick(float t)
{
    Block& b = m_block;
    const float length = m_namedLengths[kSurrender];
    if (t < length)
    {
        b.bodyTime = t;
        if (m_surrender != nullptr)
        {
            m_surrender->SetPosition(b.meshPosition[0], b.meshPosition[1], b.meshPosition[2]);
            m_surrender->SetScale(b.facing == 1 ? 1.0f : -1.0f, 1.0f, 0.01f);
        }
        // The teleport starts in the last half second: with a 2 second clip, from t = 1.5 on. A
        // simulation copy skips the particles but still sets the sound request and the flag, since
        // both are in the block and must match a machine that draws.
        if (length - t <= 0.5f && !GetConditionFlag(kTeleportStarted))
        {
            if (IsSimulated() == 0)
                EffectsMan::SpawnTransientEffect3D("PFX_TeleportOut", EffectsMan::kFrontPass,
                                                   {b.meshPosition[0], b.meshPosition[1], b.meshPosition[2]},
                                                   kWhite);
            b.teleportSoundDue = 1;
            SetConditionFlag(kTeleportStarted, true);
        }
        return;
    }
    b.bodyTime = t;
    SetConditionFlag(kSurrenderFinished, true);
    b.visible = 0;
    if (m_surrender != nullptr)
        m_surrender->SetVisible(false);
}

// Turns the flight velocity into a tilt for the body. Without an entity the velocity stays zero.
void SkurlPoser::BlastedTick(BaseEntity* entity, float)
{
    Block& b = m_block;
    TrackedVector2 velocity{0.0f, 0.0f, 0};
    if (entity != nullptr)
        entity->GetTrackedValue(kTrackKey_Vel2, &velocity);
    const float vx = velocity.x < 0.0f ? -velocity.x : velocity.x;
    const float a = XMath::Atan2(vx, velocity.y);
    // With the usual atan2 argument order, a is the angle away from straight up. Level flight then
    // gives 0, straight up 1.57 and straight down -1.57, and the sign is turned below for a
    // creature not facing right.
    b.blastAngle = a >= 0.0f ? 1.57079637f - a : -a;
    if (b.facing != 1)
        b.blastAngle = -b.blastAngle;
}

void SkurlPoser::StartSkidEffect()
{
    if (IsSimulated() != 0)
        return;
    Block& b = m_block;
    b.skidEffect = EffectsMan::CreateEffect("PFX_Skid", EffectsMan::kFrontPass, kWhite);
    // Mode 1 emits: a start without emission would build no emitters at all.
    EffectsMan::StartEffectAt(b.skidEffect, XVector2f{b.position[0], b.position[1]}, 1);
    EffectsMan::AttachEffect(b.skidEffect, {GetHandle(), 0}, false);
}

void SkurlPoser::StopSkidEffect()
{
    Block& b = m_block;
    // With no effect running there is nothing to stop, so callers need not check first.
    if (b.skidEffect == -1)
        return;
    EffectsMan::StopEffect(b.skidEffect, 0);
    EffectsMan::ReleaseEffectDelayed(b.skidEffect);
    b.skidEffect = -1;
    b.skidFade = -1.0f;
}

// Starts the effect on ground contact and, when contact is lost, a 0.1 second fade that Update
// counts down. Testing the fade for -1 keeps it from being restarted at each step off the ground.
void SkurlPoser::SkidTick()
{
    Block& b = m_block;
    if (b.skidGrounded != 0 && b.skidEffect == -1)
    {
        StartSkidEffect();
        b.skidFade = -1.0f;
    }
    else if (b.skidGrounded == 0 && b.skidEffect != -1 && b.skidFade == -1.0f)
        b.skidFade = 0.1f;
}

void SkurlPoser::ShowThoughtBubble(bool on)
{
    Block& b = m_block;
    // Asking again for the present state does nothing, so a caller may repeat it each step without
    // restarting the opening or closing clip.
    if (m_bubble == nullptr || (b.bubbleShown != 0) == on)
        return;
    b.bubbleShown = on ? 1 : 0;
    if (on)
    {
        m_bubble->SetAnimationByIndex(m_bubbleStart, false, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
        m_bubble->StartAnimation(m_bubbleStart);
        m_bubble->SetVisible(true);
        b.bubbleStarted = 0;
        b.bubbleHidden = 0;
        return;
    }
    m_bubble->StopAnimation(m_bubbleLoop);
    m_bubble->SetAnimationByIndex(m_bubbleEnd, false, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
    m_bubble->StartAnimation(m_bubbleEnd);
    // The mesh stays visible while the closing clip plays; UpdateThoughtBubble hides it once the
    // clip has ended.
    b.bubbleHidden = 0;
}

// Carries the bubble through its clips: the opening one to its end, then the loop with a thought
// clip beside it, and after ShowThoughtBubble(false) the closing one, followed by hiding the mesh
// and returning to kind 15.
void SkurlPoser::UpdateThoughtBubble()
{
    Block& b = m_block;
    if (m_bubble == nullptr)
        return;
    m_bubble->SetPosition2D(b.position[0], b.position[1]);
    if (b.bubbleShown == 0)
    {
        if (b.bubbleHidden == 0 && !m_bubble->IsAnimationPlaying(m_bubbleEnd))
        {
            m_bubble->SetVisible(false);
            m_bubble->ClearAnimationChannels();
            b.bubbleHidden = 1;
            b.thoughtKind = 15;
        }
        return;
    }
    if (b.bubbleStarted == 0)
    {
        if (m_bubble->IsAnimationPlaying(m_bubbleStart))
            return;
        b.bubbleStarted = 1;
    }
    if (!m_bubble->IsAnimationLooping(m_bubbleLoop))
    {
        m_bubble->SetAnimationByIndex(m_bubbleLoop, true, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
        m_bubble->StartAnimation(m_bubbleLoop);
    }
    bool thinking = false;
    // A new thought waits until no thought clip is playing. A kind changed halfway through
    // therefore shows when the present clip ends, and an unchanged kind plays again.
    for (int32_t clip : m_thoughtClips)
        thinking = thinking || m_bubble->IsAnimationPlaying(clip);
    const int32_t kind = b.thoughtKind >= 0 && b.thoughtKind < 16 ? b.thoughtKind : 15;
    if (!thinking && m_thoughtClips[kind] >= 0)
    {
        m_bubble->SetAnimationByIndex(m_thoughtClips[kind], false, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
        m_bubble->StartAnimation(m_thoughtClips[kind]);
    }
}

void SkurlPoser::SetRotation(const float rotation[3])
{
    if (IsSimulated() != 0)
        return;
    std::memcpy(m_block.rotation, rotation, sizeof(m_block.rotation));
    m_applied.rotation = 0;
}

void SkurlPoser::SetAim(bool on, float degrees)
{
    m_block.aiming = on ? 1 : 0;
    if (!on)
        return;
    const float magnitude = degrees < 0.0f ? -degrees : degrees;
    // Angles whose size lies outside 45 to 135 snap to level: 30 becomes 90, -150 becomes -90, and
    // 0 becomes -90. 120 is kept. UpdateTailAndDepth relies on this range.
    m_block.aimAngle = magnitude < 45.0f || magnitude > 135.0f ? (degrees > 0.0f ? 90.0f : -90.0f) : degrees;
}

void SkurlPoser::StartTint(int32_t kind)
{
    if (kind != 7 || IsSimulated() != 0)
        return;
    // A second burn during the first starts the clock again, so the tint plays from its beginning.
    m_block.burnClock = 0.0f;
    m_block.burnLength = GetClipLength(m_tints[kTintBurnt]);
    SetConditionFlag(kBurning, true);
}

void SkurlPoser::PlayCraftingClip()
{
    if (IsSimulated() != 0)
        return;
    HolsterGadget();
    // The old clip must go on the fade list before bodyClip is overwritten, or its index would be
    // lost and it could not be faded out.
    AddToFadeList(m_block.bodyClip);
    const GroupEntry entry = ChooseEntry(kGroup_Crafting);
    m_block.bodyClip = entry.clip;
    m_block.bodyLength = entry.length;
    m_block.bodyTime = 0.0f;
}

// ---- the render update ----

void SkurlPoser::ApplyTints(XMeshInstance* mesh)
{
    const bool poisoned = GetConditionFlag(kPoisoned);
    const bool burning = GetConditionFlag(kBurning);
    const bool electrocuted = m_block.bodyState == 18;
    // Picks one tint from three conditions. Burning wins over electrocuted, and poison selects the
    // variant that ends in poisoned: burning and poisoned in state 18 gives kTintBurntToPoisoned.
    const Tint on = poisoned ? (burning ? kTintBurntToPoisoned : electrocuted ? kTintElectrocutedToPoisoned : kTintPoisoned)
                             : (burning ? kTintBurnt : electrocuted ? kTintElectrocuted : kTintNone);
    for (uint32_t tint = 0; tint < kTintCount; ++tint)
    {
        if (tint != uint32_t(on))
            PlayClip(mesh, m_tints[tint], 0.0f, 0.0f);
    }
    // The burnt tints follow the burn clock; the others are held at time 1.
    const float time = on == kTintBurnt || on == kTintBurntToPoisoned ? m_block.burnClock : 1.0f;
    PlayClip(mesh, m_tints[on], time, 1.0f);
}

void SkurlPoser::UpdatePlunger(XMeshInstance* mesh)
{
    Block& b = m_block;
    if (GetConditionFlag(kGravestoneShown))
    {
        if (m_plunger != nullptr)
        {
            m_plunger->SetVisibility(false);
            mesh->RemoveChild(m_plunger.Get());
            m_plunger.Reset();
        }
        return;
    }
    if (b.bodyState != 10 || !GetConditionFlag(kPlungerDeath))
        return;
    if (m_plunger == nullptr)
    {
        HuxPtr<IXResourceInstance> made;
        // If the resource cannot be had, m_plunger stays null and the next call tries again.
        if (SUCCEEDED(QueryGraphicalResource("IO_DeathPlunger_01", made.Receive(), kPass, 0)) && made != nullptr)
        {
            m_plunger = made;
            mesh->AddChild(made.Get(), "Skurl1");
        }
    }
    if (m_plunger != nullptr && m_plunger->GetResourceType() == kResourceType_Mesh)
    {
        XMeshInstance* plunger = static_cast<XMeshInstance*>(m_plunger.Get());
        PlayClip(plunger, FindAnim(plunger, "Die"), b.bodyTime, 1.0f);
    }
}

float SkurlPoser::RenderUpdate(float renderTime)
{
    if (IsSimulated() != 0)
        return SkurlPoserCore::RenderUpdate(renderTime);
    Block& b = m_block;
    RenderGadget(m_mesh.Get());
    if (XMeshInstance* mesh = m_mesh.Get(); mesh != nullptr)
    {
        if (m_applied.rotation == 0)
        {
            mesh->SetRotation({b.rotation[0], b.rotation[1], b.rotation[2]}, 0);
            m_applied.rotation = 1;
        }
        if (m_applied.scale == 0)
        {
            mesh->SetScale({b.scale[0], b.scale[1], b.scale[2]}, 0);
            m_applied.scale = 1;
        }
        if (m_applied.visibility == 0)
        {
            mesh->SetVisibility(b.visible != 0);
            // Attachments are instances of their own, so they are shown and hidden together with
            // the mesh here.
            for (const HuxPtr<IXResourceInstance>& attachment : m_attachments)
            {
                if (attachment != nullptr)
                    attachment->SetVisibility(b.visible != 0);
            }
            m_applied.visibility = 1;
        }
        if (m_clipResetPending != 0)
        {
            m_clipResetPending = 0;
            // The reset comes before ApplyBody and ApplyTints, so that the clips those two set in
            // this same update are not wiped by it.
            FullClipReset(mesh);
        }
        ApplyBody();
        ApplyTints(mesh);
        // The position has no applied mark and is pushed at every render update that has a mesh.
        mesh->SetPosition({b.meshPosition[0], b.meshPosition[1], b.meshPosition[2]}, 0);
    }
    // A render update has followed the logic update, mesh or none: a poser without a mesh yet
    // has nothing left to push, and can pause.
    m_applied.rotation = m_applied.scale = m_applied.visibility = 1;
    m_drawnSinceLogic = 1;
    // The requested clip is played, and the mesh made (with what the creature wears) the first
    // time the creature is drawn; the next logic update pushes its whole state to it.
    ApplyPendingClip();
    return SkurlPoserCore::RenderUpdate(renderTime);
}
