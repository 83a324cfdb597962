// The gadget half of the creature's poser: the held gadget's "Poser" section, the phases of
// its use with their clip (logic update) and the gadget mesh, hat and phase clips posed on the
// creature (render update).
#include <cstring>

#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
// Phase numbers as used below: 0 draw, 1 hold, 2 hold idle, 3 aim, 4 pre-fire, 5 fire, 6 pre-loop,
// 7 loop, 8 left/right, 9 jet pack overlay, 11 wait before the draw, 12 holstered. The lower ones
// also index the phase clip arrays.
constexpr uint32_t kPhases = GadgetPoserDef::kPhaseClips;
constexpr int32_t kAimPhase = 3;
constexpr int32_t kOverlayPhase = 9;

// The type test is what makes the cast valid. A null result can go straight to the clip helpers,
// which ignore it.
XMeshInstance* AsMesh(IXResourceInstance* instance)
{
    return instance != nullptr && instance->GetResourceType() == kResourceType_Mesh
               ? static_cast<XMeshInstance*>(instance)
               : nullptr;
}

bool IsBusy()
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr && turn->IsGadgetBusy();
}

bool HasText(const char* text)
{
    return text != nullptr && text[0] != '\0';
}
} // namespace

// The record goes back to its defaults first, so no field of the previous gadget survives; a
// missing definition or section reaches Read as null.
void SkurlPoser::ReadGadgetPoserDef(GadgetPoserDef* record, uint32_t definition)
{
    *record = GadgetPoserDef();
    const HuxScript::Datum* datum = DefinitionRegistry::GetDefinition(definition);
    int32_t iterator = -1;
    record->Read(datum != nullptr ? datum->FindNext("Poser", &iterator) : nullptr);
}

// Only notes the wish; RefreshHeldGadget does the work. Force makes it run even when the id has
// not changed.
void SkurlPoser::SetHeldGadget(uint32_t definition, bool force)
{
    m_block.heldGadget = definition;
    if (force)
        m_block.forceRefresh = 1;
}

void SkurlPoser::RefreshHeldGadget()
{
    Block& b = m_block;
    if (int32_t(b.heldGadget) == b.appliedGadget && b.forceRefresh == 0)
        return;
    // Kept before the flag is cleared, because the draw decision further down still needs to know
    // that the refresh was forced.
    const bool setUp = b.forceRefresh != 0;
    b.forceRefresh = 0;
    // A removal still waiting for the previous gadget must not take away the new one.
    b.removalPending = 0;
    b.appliedGadget = int32_t(b.heldGadget);
    ReadGadgetPoserDef(&m_def, b.heldGadget);
    b.hasDefinition = DefinitionRegistry::GetDefinition(b.heldGadget) != nullptr ? 1 : 0;
    b.drawDelay = m_def.drawDelay;
    b.holdIdleWait = m_def.holdIdleWait;
    b.holdWhileInvisible = m_def.holdWhileInvisible ? 1 : 0;
    b.skurlZOffset = m_def.skurlZOffset;
    b.alwaysShowMesh = m_def.alwaysShowResourceMesh ? 1 : 0;
    b.showMeshDuringFire = m_def.showResourceMeshDuringFire ? 1 : 0;
    b.stayInFired = m_def.stayInFiredAnim ? 1 : 0;
    b.hasHoldIdle = HasText(m_def.phaseClips[2]) ? 1 : 0;
    m_gadgetClipClear = 1;
    b.gadgetAllowed = 1;
    b.holdClock = b.idleWaitClock = 0.0f;
    m_gadgetMeshRemoval = 0;
    for (uint32_t phase = 0; phase < kPhases; ++phase)
    {
        // The old clip indices are about to be overwritten; the list is what lets ZeroGadgetClips
        // still bring their weights to 0.
        if (m_phaseClips[phase] >= 0)
            m_gadgetFade.push_back(m_phaseClips[phase]);
        m_phaseClips[phase] = HasText(m_def.phaseClips[phase]) ? FindClipIndex(m_def.phaseClips[phase]) : -1;
    }
    // Without a definition there is nothing to draw, and the draw phases would hold the body:
    // a gadget let go of draws nothing. A gadget set up in hand without a "Poser" section (its
    // equip forces the refresh) still comes out; holstered, it would never let its aim move.
    if (b.bodyState == 0 && (b.hasDefinition != 0 || setUp))
        b.drawRequest = 1;
    b.fireAnimType = m_def.GetFireAnimType();
    // Fire type 5 comes in more than one form; this flag picks out the powered one, whose shot
    // lasts as long as its charge.
    b.firePowered = b.fireAnimType == 5 && std::strcmp(m_def.fireAnimType, "PoweredAimed") == 0 ? 1 : 0;
    m_overlayClip = "";
    // Reset first, so a gadget without a mesh of its own does not keep the clips of the last one.
    m_gadgetClips.Reset();
    if (HasText(m_def.resourceMesh))
    {
        IXBaseResourceDescriptor* found = FindGraphicalResource(m_def.resourceMesh);
        if (found != nullptr && found->GetResourceType() == kResourceType_Mesh)
            m_gadgetClips.Attach(static_cast<XMeshDescriptor*>(found)->GetAnimClipLibrary());
    }
}

// ---- the phases ----

void SkurlPoser::StartPhaseClip(float weight)
{
    Block& b = m_block;
    // The outgoing clip goes to the fade list before phaseClip is replaced, and only outside
    // simulation.
    if (IsSimulated() == 0)
        AddToFadeList(b.phaseClip);
    const int32_t phase = b.gadgetPhase;
    // A phase number outside the clip array counts as having no clip.
    b.phaseClip = phase >= 0 && phase < int32_t(kPhases) ? m_phaseClips[phase] : -1;
    b.phaseTime = 0.0f;
    b.phaseWeight = weight;
    b.phaseSpeed = 1.0f;
    // Without a clip the breathing length stands in, so phases timed by their length still end.
    b.phaseLength = b.phaseClip >= 0 ? GetClipLength(b.phaseClip) : m_namedLengths[kBreathe];
}

void SkurlPoser::StartPhase(int32_t phase, float weight)
{
    // The old phase must be noted before it is overwritten, because the left/right phase returns
    // to it.
    m_block.previousPhase = m_block.gadgetPhase;
    m_block.gadgetPhase = phase;
    StartPhaseClip(weight);
}

void SkurlPoser::StartDraw()
{
    if (m_block.gadgetPhase != 0)
        StartPhase(0, 1.0f);
}

void SkurlPoser::StartHold()
{
    StartPhase(1, 1.0f);
}

void SkurlPoser::StartPreFire()
{
    if (m_block.gadgetPhase == 4)
        return;
    StartPhase(4, 1.0f);
    m_gadgetClipClear = 1;
}

void SkurlPoser::Fire()
{
    // A shot in progress is not restarted, except for gadgets that stay in the fired pose, where
    // phase 5 can last and a new shot has to start from there.
    if (m_block.gadgetPhase == 5 && m_block.stayInFired == 0)
        return;
    SetAnimState(0);
    StartPhase(5, 1.0f);
    m_block.fireAnimType = m_def.GetFireAnimType();
}

void SkurlPoser::StartPreLoop()
{
    if (m_block.gadgetPhase == 6 || m_block.gadgetPhase == 7)
        return;
    SetAnimState(0);
    StartPhase(6, 1.0f);
}

void SkurlPoser::StartLoop()
{
    // During the pre-loop only the anim state is reset here; TickGadget moves from 6 to 7 when the
    // pre-loop ends.
    if (m_block.gadgetPhase == 7)
        return;
    SetAnimState(0);
    // a pre-loop finishes first
    if (m_block.gadgetPhase != 6)
        StartPhase(7, 1.0f);
}

void SkurlPoser::StartLeftRight()
{
    // Starting again from phase 8 would record 8 as the previous phase, and the phase would then
    // return to itself.
    if (m_block.gadgetPhase == 8)
        return;
    SetAnimState(0);
    StartPhase(8, 1.0f);
}

// Only marks the removal and its start; HolsterGadget carries it out. Without a task manager the
// start time is 0.
void SkurlPoser::StartGadgetRemoval()
{
    m_block.removalPending = 1;
    TaskMan* tasks = TaskMan::GetInstance();
    m_block.removalStart = tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

bool SkurlPoser::IsHoldingPhase() const
{
    return m_block.gadgetPhase >= 1 && m_block.gadgetPhase <= 3;
}

bool SkurlPoser::IsGadgetMeshVisible() const
{
    return m_gadgetMesh != nullptr && m_gadgetMesh->GetVisibility() != 0;
}

void SkurlPoser::ClearGadget()
{
    m_def = GadgetPoserDef();
    // forgotten at once: the held id goes too, or the next update would read it again
    m_block.heldGadget = 0;
    // The held id is 0 and the applied one -1, so they differ and the next RefreshHeldGadget runs
    // a full refresh for id 0.
    m_block.appliedGadget = -1;
    m_block.hasDefinition = 0;
    m_gadgetClipClear = 1;
}

void SkurlPoser::SetGadgetOverlayClip(const char* name)
{
    m_overlayClip = name != nullptr ? name : "";
}

void SkurlPoser::PlayGadgetSound(uint32_t which)
{
    // There are two sounds, 0 and 1, and a simulated run plays neither.
    if (which > 1 || IsSimulated() != 0)
        return;
    BaseSound* sound = m_gadgetSounds[which].Get();
    if (sound == nullptr || sound->GetEventName().IsEmpty())
        return;
    // Points at x and reads y as the float after it; without a mesh the position kept in the block
    // is used.
    const float* at = m_mesh != nullptr ? &m_mesh->GetPosition()->x : m_block.meshPosition;
    sound->PlayAt(at[0], at[1], 0);
}

void SkurlPoser::HolsterGadget()
{
    Block& b = m_block;
    // TickGadget can call this on every step while the gadget is not allowed; the test stops the
    // sounds only on entering phase 12.
    if (b.gadgetPhase != 12)
    {
        for (const HuxPtr<BaseSound>& sound : m_gadgetSounds)
        {
            if (sound != nullptr && sound->IsPlaying())
                sound->Stop(0);
        }
        b.gadgetPhase = 12;
    }
    b.gadgetAllowed = 0;
    if (b.removalPending != 0)
    {
        m_def = GadgetPoserDef();
        b.hasDefinition = 0;
        b.heldGadget = 0;
        // Equal to the held id, so the next refresh finds nothing to do unless it is forced.
        b.appliedGadget = 0;
        // The mesh itself is left to RenderGadget, which takes it down at its next update.
        m_gadgetMeshRemoval = 1;
        m_gadgetClipClear = 1;
        m_bodyReapply = 1;
        b.removalPending = 0;
    }
}

void SkurlPoser::TickGadget(float dt)
{
    Block& b = m_block;
    if (b.drawRequest != 0)
    {
        b.drawRequest = 0;
        StartPhase(0, 1.0f);
    }
    b.jetPackClock = b.jetPack != 0 ? b.jetPackClock + kLogicStep : 0.0f;
    // Time and length are read once, before the switch, since StartPhase replaces both in the
    // block.
    const float t = b.phaseTime;
    const float next = t + b.phaseSpeed * dt;
    const float length = b.phaseLength;
    // While the gadget is in phases 0 to 8 the body is put back to state 0 on every step.
    if (b.gadgetPhase >= 0 && b.gadgetPhase <= 8)
        b.bodyState = 0;
    switch (b.gadgetPhase)
    {
    case 0:
        b.phaseTime = next;
        if (length <= next)
        {
            StartPhase(1, 1.0f);
            b.holdClock = b.idleWaitClock = 0.0f;
            PlayGadgetSound(1);
        }
        break;
    case 1:
        // The hold clip loops by starting again at 0; the overshoot is dropped.
        b.phaseTime = next >= length ? 0.0f : next;
        b.holdClock += dt;
        // Idle time only adds up while the gadget is not busy. With holdIdleWait at 5, the idle
        // clip starts once more than 5 seconds have passed without a break.
        b.idleWaitClock = IsBusy() ? 0.0f : b.idleWaitClock + dt;
        if (b.hasHoldIdle != 0 && b.idleWaitClock > b.holdIdleWait)
        {
            StartPhase(2, 1.0f);
            b.holdClock = 0.0f;
        }
        break;
    case 2:
        b.phaseTime = next;
        // Activity cuts the idle short at once instead of letting the clip run out.
        if (next >= length || IsBusy())
        {
            StartPhase(1, 1.0f);
            b.holdClock = b.idleWaitClock = 0.0f;
        }
        break;
    case 4:
        b.phaseTime = next;
        if (length <= next)
            Fire();
        break;
    case 5:
    {
        float fireLength = length;
        // Type 5 is not timed by its clip. Powered, it lasts for the larger of charge and floor:
        // 0.4 against a floor of 0.6 gives 0.6. Otherwise the recoil time counts.
        if (b.fireAnimType == 5)
            fireLength = b.firePowered != 0 ? (b.fireCharge > b.fireChargeFloor ? b.fireCharge : b.fireChargeFloor)
                                            : m_def.recoilTime;
        // Compares the time before this step, so the shot ends one step after reaching its length:
        // with length 0.5 and steps of 0.25 it goes on at 0 and 0.25 and ends when t is 0.5.
        if (fireLength <= t)
        {
            // Without stayInFired the shot falls back to hold. With it the phase remains 5, where
            // types 0 and 6 start their time over and the others stay at the end.
            if (b.stayInFired == 0)
            {
                b.previousPhase = 5;
                b.gadgetPhase = 1;
                b.holdClock = b.idleWaitClock = 0.0f;
                // Type 2 is put away straight after its shot, so the hold set just above becomes
                // phase 12 in the same step.
                if (b.fireAnimType == 2)
                    HolsterGadget();
            }
            else if (b.fireAnimType == 0 || b.fireAnimType == 6)
                b.phaseTime = 0.0f;
        }
        else
            b.phaseTime = next;
        break;
    }
    case 6:
        b.phaseTime = next;
        if (next >= length)
            StartPhase(7, 1.0f);
        break;
    case 7:
        b.phaseTime = next >= length ? 0.0f : next;
        break;
    case 8:
        b.phaseTime = next;
        if (length <= next)
        {
            // Set directly and not through StartPhase, which would record 8 as the previous phase.
            b.gadgetPhase = b.previousPhase;
            StartPhaseClip(1.0f);
        }
        break;
    case 11:
        b.phaseTime = next;
        // This wait is measured against drawDelay, not against the clip length; the draw follows.
        if (next >= b.drawDelay)
        {
            b.walkToIdle = 0;
            StartPhase(0, 1.0f);
        }
        break;
    default: // 3, 9, 10, 12
        break;
    }
    const int32_t phase = b.gadgetPhase;
    // Phases 4, 5 and 6 may finish first. A gadget disallowed during pre-fire still fires, and is
    // holstered in the step in which the shot drops back to hold.
    if (b.gadgetAllowed == 0 && phase != 4 && phase != 5 && phase != 6)
        HolsterGadget();
}

// ---- the render side ----

bool SkurlPoser::IsGadgetMeshWanted() const
{
    return m_block.hasDefinition != 0 && m_gadgetMeshRemoval == 0 && HasText(m_def.resourceMesh);
}

// Clip indices belong to one mesh, so the gadget and the hat each need their own look-up by name;
// a null instance gives -1 throughout.
void SkurlPoser::ResolvePhaseClips(XMeshInstance* instance, int32_t (&clips)[kPhases])
{
    for (uint32_t phase = 0; phase < kPhases; ++phase)
        clips[phase] = HasText(m_def.phaseClips[phase]) ? FindAnim(instance, m_def.phaseClips[phase]) : -1;
}

void SkurlPoser::ZeroGadgetClips(XMeshInstance* mesh)
{
    XMeshInstance* gadget = AsMesh(m_gadgetMesh.Get());
    XMeshInstance* hat = AsMesh(m_hat.Get());
    for (uint32_t phase = 0; phase < kPhases; ++phase)
    {
        SetClipWeight(mesh, m_phaseClips[phase], 0.0f);
        SetClipWeight(gadget, m_gadgetMeshClips[phase], 0.0f);
        SetClipWeight(hat, m_hatClips[phase], 0.0f);
    }
    // These belong to gadgets held earlier and are in none of the current arrays. Once at 0 they
    // need no more care, so the list is emptied.
    for (int32_t clip : m_gadgetFade)
        SetClipWeight(mesh, clip, 0.0f);
    m_gadgetFade.clear();
}

void SkurlPoser::RemoveGadgetMesh(XMeshInstance* mesh)
{
    // Cleared even when there is no mesh, so a removal request does not linger until the next
    // gadget has one.
    m_gadgetMeshRemoval = 0;
    if (m_gadgetMesh == nullptr)
        return;
    m_gadgetMesh->SetVisibility(false);
    XMeshInstance* gadget = AsMesh(m_gadgetMesh.Get());
    for (int32_t& clip : m_gadgetMeshClips)
    {
        SetClipWeight(gadget, clip, 0.0f);
        clip = -1;
    }
    // Gives the head back to the vital hat or the saved item before the last reference to the
    // gadget's hat is dropped.
    RestoreHeadAttachment();
    m_hat.Reset();
    if (mesh != nullptr)
        mesh->RemoveChild(m_gadgetMesh.Get());
    m_gadgetMesh.Reset();
}

void SkurlPoser::ApplyGadgetDef(XMeshInstance* mesh)
{
    // Noted before the resource is queried, so a gadget whose mesh fails to load is tried once and
    // not on every update.
    m_meshDefApplied = m_block.appliedGadget;
    if (HasText(m_def.resourceMesh))
    {
        RemoveGadgetMesh(mesh);
        HuxPtr<IXResourceInstance> made;
        const char* layer = HasText(m_def.gadgetMeshLayer) ? m_def.gadgetMeshLayer : kRenderPass;
        if (SUCCEEDED(QueryGraphicalResource(m_def.resourceMesh, made.Receive(), layer, 0)) && made != nullptr)
        {
            m_gadgetMesh = made;
            if (mesh != nullptr)
                mesh->AddChild(made.Get(), HasText(m_def.attachmentPoint) ? m_def.attachmentPoint : "");
            ResolvePhaseClips(AsMesh(made.Get()), m_gadgetMeshClips);
        }
    }
    if (HasText(m_def.hatMesh))
    {
        SetPersistentGadget(m_def.hatMesh);
        // The same instance as in the head slot, kept here as well so that its phase clips can be
        // driven.
        m_hat = m_attachments[kSlot_Head];
        ResolvePhaseClips(AsMesh(m_hat.Get()), m_hatClips);
    }
}

// Writes the weights from broad to special: all phase clips first, then aim, jet pack and named
// overlay, and last visibility and hat. Later plays replace earlier ones on the same clip, so the
// order matters.
void SkurlPoser::ApplyGadgetPose(XMeshInstance* mesh)
{
    Block& b = m_block;
    XMeshInstance* gadget = AsMesh(m_gadgetMesh.Get());
    XMeshInstance* hat = AsMesh(m_hat.Get());
    const int32_t p = b.gadgetPhase;
    if (p >= 0 && p <= 9)
    {
        for (Named clip : {kLand, kSkidToStand})
        {
            // Only a clip that still carries weight is touched, which spares the needless calls.
            if (GetClipWeight(mesh, m_named[clip]) > 0.0f)
                SetClipWeight(mesh, m_named[clip], 0.0f);
        }
        // Phase 9 is left out, so walking can go on beneath it.
        if (p <= 8)
            SetClipWeight(mesh, m_named[kWalk], 0.0f);
        for (int32_t q = 0; q < int32_t(kPhases); ++q)
        {
            // The current phase gets weight 1 and the others 0, at the same time on body, gadget
            // and hat, which keeps the three in step.
            const float weight = q == p ? 1.0f : 0.0f;
            PlayClip(mesh, m_phaseClips[q], b.phaseTime, weight);
            PlayClip(gadget, m_gadgetMeshClips[q], b.phaseTime, weight);
            PlayClip(hat, m_hatClips[q], b.phaseTime, weight);
        }
        // When the draw has run out but the phase is still 0, the first frame of the hold is shown
        // in its place.
        if (p == 0 && b.phaseTime >= b.phaseLength)
        {
            SetClipWeight(mesh, m_phaseClips[0], 0.0f);
            SetClipWeight(gadget, m_gadgetMeshClips[0], 0.0f);
            PlayClip(mesh, m_phaseClips[1], 0.0f, 1.0f);
            PlayClip(gadget, m_gadgetMeshClips[1], 0.0f, 1.0f);
            PlayGadgetSound(1);
            if (m_hat != nullptr && m_hat->GetVisibility() == 0)
                m_hat->SetVisibility(true);
        }
        // The aim clip is a pose: its time is the aim; holding blends it in from level.
        float aim = b.aimValue;
        if (p == 1)
        {
            // The aim blends in over 0.2 seconds of hold. With holdClock 0.05, f is 0.25, and an
            // aim of 0.9 becomes 0.225 + 0.375 = 0.6, a clip time of 1.2; level, 0.5, is time 1.
            const float f = b.holdClock / 0.2f < 1.0f ? b.holdClock / 0.2f : 1.0f;
            aim = aim * f + 0.5f * (1.0f - f);
        }
        const bool aimOn = p == 1 || p == kAimPhase || p == 4 || p == 7 || (p == 5 && b.fireAnimType == 6);
        // Comes after the loop because the loop has already given this clip a weight by phase; in
        // a hold both the hold clip and the aim clip end at weight 1.
        PlayClip(mesh, m_phaseClips[kAimPhase], 2.0f * aim, aimOn ? 1.0f : 0.0f);
    }
    else if (p == 11)
    {
        if (b.walkToIdle != 0 && m_gadgetMesh != nullptr)
        {
            // The walk fades out while the first draw frame fades in: 0.1 into a delay of 0.4
            // gives walk 0.75 and draw 0.25. A zero delay is caught before the division.
            const float h = b.drawDelay == 0.0f ? 1.0f : 1.0f - b.phaseTime / b.drawDelay;
            SetClipWeight(mesh, m_named[kWalk], h);
            PlayClip(mesh, m_phaseClips[0], 0.0f, 1.0f - h);
            PlayClip(gadget, m_gadgetMeshClips[0], 0.0f, 1.0f - h);
        }
    }
    else if (p == 12)
    {
        // The body keeps its hold pose although the gadget mesh is hidden further down; otherwise
        // every phase clip goes to 0 and mesh and hat are hidden here.
        if (b.holdWhileInvisible != 0)
        {
            PlayClip(mesh, m_phaseClips[1], b.phaseTime, 1.0f);
            PlayClip(gadget, m_gadgetMeshClips[1], 1.0f, 1.0f);
            PlayClip(hat, m_hatClips[1], 1.0f, 1.0f);
        }
        else
        {
            for (uint32_t q = 0; q < kPhases; ++q)
            {
                SetClipWeight(mesh, m_phaseClips[q], 0.0f);
                SetClipWeight(gadget, m_gadgetMeshClips[q], 0.0f);
                SetClipWeight(hat, m_hatClips[q], 0.0f);
            }
            if (m_gadgetMesh != nullptr)
                m_gadgetMesh->SetVisibility(false);
            if (m_hat != nullptr)
                m_hat->SetVisibility(false);
        }
    }
    const float overlay = b.jetPack != 0 ? 1.0f : 0.0f;
    // Must follow the phase loop, which writes 0 to this clip in the other phases; the jet pack
    // can be on during any of them.
    PlayClip(mesh, m_phaseClips[kOverlayPhase], b.jetPackClock, overlay);
    PlayClip(gadget, m_gadgetMeshClips[kOverlayPhase], b.jetPackClock, overlay);
    PlayClip(hat, m_hatClips[kOverlayPhase], b.jetPackClock, overlay);
    if (!m_overlayClip.IsEmpty())
        PlayClip(gadget, FindAnim(gadget, m_overlayClip), m_overlayTime, 1.0f);
    // Overrides what the branches above set: the mesh is hidden when holstered, and during fire
    // unless the definition shows it.
    if (m_gadgetMesh != nullptr)
        m_gadgetMesh->SetVisibility(p != 12 && !(p == 5 && b.showMeshDuringFire == 0));
    if (HasText(m_def.hatMesh) && p != 11 && p != 12)
    {
        // Costs little when the hat is already worn, since SetPersistentGadget then returns at
        // once. It brings the hat back after RestoreHeadAttachment has given the head away.
        SetPersistentGadget(m_def.hatMesh);
        m_hat = m_attachments[kSlot_Head];
    }
    // The same exception for phases 4 to 6 as in TickGadget, so the gadget stays in view until its
    // shot is over.
    if (b.gadgetAllowed == 0 && p != 4 && p != 5 && p != 6 && m_gadgetMesh != nullptr)
    {
        m_gadgetMesh->SetVisibility(false);
        for (int32_t clip : m_gadgetMeshClips)
            SetClipWeight(gadget, clip, 0.0f);
        RestoreHeadAttachment();
        m_hat.Reset();
    }
}

void SkurlPoser::RenderGadget(XMeshInstance* mesh)
{
    Block& b = m_block;
    if (m_gadgetClipClear != 0)
    {
        m_gadgetClipClear = 0;
        // Runs before the pose is applied, so that the weights written for the new gadget are not
        // wiped again.
        ZeroGadgetClips(mesh);
    }
    // Takes the mesh down whenever the held gadget has none, which is why ApplyGadgetDef only
    // replaces a mesh when there is a new one.
    if (!IsGadgetMeshWanted())
        RemoveGadgetMesh(mesh);
    else if (mesh != nullptr && b.appliedGadget != m_meshDefApplied && !IsMatchRestarting())
        ApplyGadgetDef(mesh); // waits for the creature's mesh: the gadget mesh hangs on it
    if (mesh != nullptr)
        ApplyGadgetPose(mesh);
}

// ---- what hangs on the creature and on the gadget ----

HRESULT SkurlPoser::AttachBaseMesh(BaseMesh* mesh, const char* locator, uint32_t)
{
    IXResourceInstance* instance = mesh != nullptr ? mesh->GetMeshInstance() : nullptr;
    if (instance == nullptr || m_mesh == nullptr)
        return E_FAIL;
    return m_mesh->AddChild(instance, locator != nullptr ? locator : "");
}

void SkurlPoser::AttachToGadget(IXResourceInstance* instance, const char* locator)
{
    if (m_gadgetMesh == nullptr || instance == nullptr)
        return;
    // The gadget mesh itself, or anything it hangs from, would close a loop of parents.
    for (IXResourceInstance* above = m_gadgetMesh.Get(); above != nullptr; above = above->GetParent())
    {
        if (above == instance)
        {
            GameLogWarning("poser: refused to hang the gadget mesh or its carrier on the gadget mesh");
            return;
        }
    }
    // The instance leaves its old parent first, so it does not end up as a child of two.
    if (IXResourceInstance* parent = instance->GetParent(); parent != nullptr)
        parent->RemoveChild(instance);
    m_gadgetMesh->AddChild(instance, locator != nullptr ? locator : "");
}

void SkurlPoser::DetachFromGadget(IXResourceInstance* instance)
{
    if (m_gadgetMesh != nullptr && instance != nullptr)
        m_gadgetMesh->RemoveChild(instance);
}

void SkurlPoser::GetGadgetLocatorPosition(const char* name, float out[3]) const
{
    GetGadgetNodePosition(name, out);
}

void SkurlPoser::GetGadgetNodePosition(const char* name, float out[3]) const
{
    // Zeroed up front, so a missing gadget mesh, a null name or an unknown node gives the origin
    // and not stale values.
    out[0] = out[1] = out[2] = 0.0f;
    XMeshInstance* gadget = AsMesh(m_gadgetMesh.Get());
    XMatrix43f world;
    if (gadget == nullptr || name == nullptr || FAILED(gadget->GetNodeTransform(name, &world)))
        return;
    // Row 3 of the matrix holds the translation.
    out[0] = world.m[3][0];
    out[1] = world.m[3][1];
    out[2] = world.m[3][2];
}
