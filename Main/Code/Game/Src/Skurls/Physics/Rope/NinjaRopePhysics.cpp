/*
 * Runs one rope use as a small state machine that UpdateRope steps, with its state and flags kept
 * in m_block. Firing starts a shot, ShootStep lengthens it step by step until it meets land or
 * runs out, and a fastened rope then takes the swing and reel inputs. Pressing fire on a fastened
 * rope, or losing its anchor, only sets finish, which UpdateRope turns into a counted release or
 * the end of the use. Reset forgets the roper, so it has to come before SetRoper; LoadTuning does
 * too, because SetRoper hands over the drag and bounce.
 */
#include "Skurls/Physics/Rope/NinjaRopePhysics.h"

#include <cstdio>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/GuiText.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "Skurls/Physics/LegacyHelpers.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/RopeMath.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Render/NinjaRopeGraphicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_NinjaRopePhysics = {
    0x3B8E52C1, 0x7D04, 0x4A6F, {0xB2, 0x19, 0x5E, 0xC7, 0x80, 0x3A, 0x64, 0xD5}};

HUX_GAME_CLASS_RECORD(NinjaRopePhysics, XEntityClass, BaseEntity)

HUX_SNAPSHOT_BLOCK_DEFINE(NinjaRopePhysics, BaseEntity, &m_block)

namespace
{
// A tip that meets land this close fastens nothing.
constexpr int32_t kShortestShot = 9;
constexpr float kSwingImpulse = 0.1f;
// A re-fire after letting go goes up, at most this far off vertical.
constexpr float kRefireLow = 0.4f;
constexpr float kRefireHigh = 0.6f;

void ReadNumber(const HuxScript::Datum* datum, const char* key, float* out)
{
    // Without a datum the output keeps the value it had, so callers can preset a default.
    if (datum != nullptr)
        HuxScript::ToNumber(datum, key, out);
}
} // namespace

IXUnknown* NinjaRopePhysics::Create()
{
    return static_cast<IXSerializable*>(new NinjaRopePhysics);
}

NinjaRopePhysics::NinjaRopePhysics(HuxClass* record)
    : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    // Block has no initialisers, so this also zeroes its reserved bytes, which the snapshot
    // carries along with the rest.
    std::memset(&m_block, 0, sizeof(m_block));
    m_block.state = kState_Inactive;
    m_block.previousState = kState_Inactive;
    m_block.swingsLeft = kUnlimitedSwings;
    std::memset(&m_tuning, 0, sizeof(m_tuning));
    // Unset until a datum or the game variables give them.
    m_tuning.drag = -1.0f;
    m_tuning.bounce = -1.0f;
}

void NinjaRopePhysics::LoadTuning(const HuxScript::Datum* datum)
{
    ReadNumber(datum, "NinjaRopeMinLength", &m_tuning.minLength);
    ReadNumber(datum, "NinjaRopeMaxLength", &m_tuning.maxLength);
    ReadNumber(datum, "NinjaRopeFireSpeed", &m_tuning.fireSpeed);
    ReadNumber(datum, "NinjaRopeReelSpeed", &m_tuning.reelSpeed);
    ReadNumber(datum, "NinjaRopeSwingSpeed", &m_tuning.swingSpeed);
    ReadNumber(datum, "NinjaRopeSpinSpeed", &m_tuning.spinSpeed);
    ReadNumber(datum, "NinjaRopeDrag", &m_tuning.drag);
    // Any negative drag falls back to the game variable, be it the constructor's -1 or one read
    // from the datum. Zero counts as given and stays.
    if (m_tuning.drag < 0.0f)
        GameVars::ToFloat("NinjaRopeDrag", &m_tuning.drag);
    ReadNumber(datum, "NinjaRopeBounce", &m_tuning.bounce);
    if (m_tuning.bounce < 0.0f)
        GameVars::ToFloat("NinjaRopeBounce", &m_tuning.bounce);
    XString style;
    if (datum != nullptr && SUCCEEDED(HuxScript::ToString(datum, "NinjaRopeGraphics", &style)))
        m_style = NinjaRopeGraphicsMan::GetRopeKind(style);
}

void NinjaRopePhysics::Reset()
{
    GameVars::ToFloat("NinjaRopeAimAngleMin", &m_tuning.aimAngleMin);
    GameVars::ToFloat("NinjaRopeAimAngleMax", &m_tuning.aimAngleMax);
    Block& b = m_block;
    b.spare = 0;
    b.attached = 0;
    b.shooting = 0;
    b.released = 0;
    b.anchor[0] = 0.0f;
    b.anchor[1] = 0.0f;
    b.extension = 0;
    b.aim = 0.0f;
    b.left = b.right = b.reelIn = b.reelOut = b.fire = 0;
    b.extensionExact = 0.0f;
    b.missed = 0;
    b.anchored = 0;
    b.finish = 0;
    b.spare2 = 0;
    b.keepOnce = 0;
    b.swingsLeft = kUnlimitedSwings;
    b.state = kState_Inactive;
    b.previousState = kState_Inactive;
    // The roper gets its own bounce and drag back before the pointer is dropped, as nothing here
    // can reach it afterwards. A rope it hangs on is not detached by this.
    if (m_pRoper != nullptr)
    {
        m_pRoper->ResetRopeBounce();
        m_pRoper->ResetRopeDrag();
        m_pRoper = nullptr;
    }
}

void NinjaRopePhysics::SetRoper(PhysicsEntity* roper)
{
    // A plain pointer, neither counted nor deleted here. Passing null just forgets the roper; it
    // is Reset that restores a roper's own drag and bounce.
    m_pRoper = roper;
    if (roper == nullptr)
        return;
    // Still unset (neither the datum nor the game gave one): the roper keeps its own. Handed
    // over, the clamp would make it 0, a drag that stops every swing dead.
    if (m_tuning.drag >= 0.0f)
        roper->SetRopeDrag(m_tuning.drag);
    else
        roper->ResetRopeDrag();
    if (m_tuning.bounce >= 0.0f)
        roper->SetRopeBounce(m_tuning.bounce);
    else
        roper->ResetRopeBounce();
}

void NinjaRopePhysics::Detach()
{
    if (m_pRoper == nullptr)
        return;
    // The flags change only if there was a rope to drop, while the rope start is cleared either
    // way.
    if (m_pRoper->IsOnRope())
    {
        m_pRoper->DetachRope();
        m_block.anchored = 0;
        m_block.shooting = 0;
        m_block.finish = 1;
    }
    m_pRoper->ClearRopeStart();
}

void NinjaRopePhysics::SetControls(int32_t left, int32_t right, int32_t reelIn, int32_t reelOut, int32_t fire,
                                   int32_t facing)
{
    m_block.left = left;
    m_block.right = right;
    m_block.reelIn = reelIn;
    m_block.reelOut = reelOut;
    m_block.fire = fire;
    m_block.facing = facing;
}

void NinjaRopePhysics::SetAimDegrees(float degrees)
{
    // 0 degrees gives 1, 90 gives 0.5 and 180 gives 0. The limits come from Reset; until it has
    // run both are 0 and so is every result.
    float fraction = (180.0f - degrees) / 180.0f;
    if (fraction > m_tuning.aimAngleMax)
        fraction = m_tuning.aimAngleMax;
    if (fraction < m_tuning.aimAngleMin)
        fraction = m_tuning.aimAngleMin;
    m_block.aimFraction = fraction;
}

void NinjaRopePhysics::LetGo()
{
    if (m_pRoper != nullptr && m_pRoper->IsOnRope())
        m_pRoper->DetachRope();
}

// Entering Swinging keeps the rope and switches the roper to its roping limit; every other state
// makes it let go. Without a roper only the two state fields change.
void NinjaRopePhysics::SetState(int32_t state)
{
    m_block.previousState = m_block.state;
    m_block.state = state;
    if (m_pRoper == nullptr)
        return;
    if (state == kState_Swinging)
    {
        m_block.swung = 0;
        m_pRoper->UseRopeLimitRoping();
        return;
    }
    LetGo();
    if (state == kState_Finished || state == kState_Inactive)
        m_block.finish = 1;
}

bool NinjaRopePhysics::IsControllable()
{
    return true;
}

void NinjaRopePhysics::UseRopeLimit()
{
    if (m_pRoper != nullptr)
        m_pRoper->UseRopeLimit();
}

// Starts a shot from zero length, dropping a rope still held. A call during a shot does nothing,
// so holding fire can't restart it. The state left behind goes to previousState, which Miss needs
// to return to it.
void NinjaRopePhysics::FireAt(float aim)
{
    if (m_block.shooting != 0)
        return;
    m_block.aim = aim;
    m_block.extension = 0;
    m_block.extensionExact = 0.0f;
    m_block.shooting = 1;
    m_block.missed = 0;
    m_block.anchored = 0;
    m_block.previousState = m_block.state;
    m_block.state = kState_Shooting;
    LetGo();
}

void NinjaRopePhysics::Fire()
{
    // Clamped again because SetAimFraction stores its value unchecked.
    const float fraction = ClampFloat(m_block.aimFraction, m_tuning.aimAngleMin, m_tuning.aimAngleMax);
    m_block.aimFraction = fraction;
    // Maps the fraction to turns as AimDirection reads them, mirrored by facing: 0.5 gives 0.25
    // (right) when facing is set and 0.75 (left) when not. A fraction of 1 gives 0.5, straight up,
    // both ways.
    FireAt(m_block.facing != 0 ? fraction * 0.5f : 1.0f - fraction * 0.5f);
}

// Refused while a shot is under way. Unlike the other state changes, this one leaves previousState
// alone.
void NinjaRopePhysics::ReturnToAiming()
{
    if (m_block.shooting != 0)
        return;
    m_block.state = kState_Aiming;
    LetGo();
}

// Ends the shot and swaps the two state fields: a shot fired from Aiming goes back to Aiming with
// Shooting as the previous state. One fired from Released goes back to Released, so another
// re-fire is possible.
void NinjaRopePhysics::Miss()
{
    Block& b = m_block;
    b.shooting = 0;
    b.missed = 1;
    const int32_t restored = b.previousState;
    b.previousState = b.state;
    b.state = restored;
    if (restored == kState_Swinging)
    {
        b.swung = 0;
        if (m_pRoper != nullptr)
            m_pRoper->UseRopeLimitRoping();
        return;
    }
    LetGo();
    if (restored == kState_Finished || restored == kState_Inactive)
        b.finish = 1;
}

void NinjaRopePhysics::ShootStep()
{
    Block& b = m_block;
    if (b.shooting == 0 || m_pRoper == nullptr)
        return;
    if (m_pRoper->IsSinkingNow())
    {
        b.shooting = 0;
        return;
    }
    // The exact sum keeps the fractions that the whole-pixel length drops: at a speed of 2.5 the
    // lengths run 2, 5, 7, 10, where adding to the truncated value would give 2, 4, 6, 8.
    b.extensionExact += m_tuning.fireSpeed;
    b.extension = TruncateToInt(b.extensionExact);
    // Tested before the land search, so a tip that reaches the maximum length misses even if land
    // lies there.
    if (m_tuning.maxLength <= float(b.extension))
    {
        Miss();
        return;
    }
    const XVector2f at = m_pRoper->GetPosition();
    const XVector2f d = RopeMath::AimDirection(b.aim);
    const LandscapeMan* landscape = LandscapeMan::Get();
    int32_t x = 0;
    int32_t y = 0;
    const int32_t index = landscape != nullptr
                              ? landscape->StepToLand(b.extension, &x, &y, float(TruncateToInt(at.x)),
                                                      float(TruncateToInt(at.y)), d.x, d.y)
                              : -1;
    // No land within the present length: the shot stays active and grows again next step.
    if (index == -1)
        return;
    b.shooting = 0;
    b.anchor[0] = float(x);
    b.anchor[1] = float(y);
    // The step count to the land doubles as the rope length: 8 misses, 9 may fasten. The aim
    // points from roper to anchor while SegmentDirection points from the anchor, and negating the
    // turns reverses it: aim 0.5 is straight up, and SegmentDirection(-0.5) is straight down.
    if (index < kShortestShot || !m_pRoper->AttachRope(float(x), float(y), float(index), -b.aim))
    {
        Miss();
        return;
    }
    b.previousState = b.state;
    b.state = kState_Swinging;
    b.swung = 0;
    m_pRoper->UseRopeLimitRoping();
    b.attached = 1;
    b.anchored = 1;
}

void NinjaRopePhysics::SwingAndReel()
{
    Block& b = m_block;
    b.swung = 0;
    const int32_t d = b.right - b.left;
    if (d != 0)
    {
        // Left and right held together cancel out and give no impulse. The sideways part scales
        // with swingSpeed, the vertical part doesn't: right alone at a swingSpeed of 2 gives 0.2
        // across and 0.1 down.
        m_pRoper->ApplyImpulse(float(d) * kSwingImpulse * m_tuning.swingSpeed, kSwingImpulse, 0.0f);
        b.swung = 1;
    }
    float length = m_pRoper->GetRopeLength();
    // Reeling in wins when both inputs are held, except at or below the minimum length, where
    // reeling out gets its turn.
    if (b.reelIn != 0 && length > m_tuning.minLength)
        length -= m_tuning.reelSpeed;
    else if (b.reelOut != 0 && length < m_tuning.maxLength)
        length += m_tuning.reelSpeed;
    m_pRoper->SetRopeLength(length);
}

void NinjaRopePhysics::ControlStep()
{
    m_block.swung = 0;
    if (m_pRoper == nullptr || !IsControllable())
        return;
    SwingAndReel();
}

void NinjaRopePhysics::ReleaseRope()
{
    Block& b = m_block;
    // Only releases made in a simulation are counted here.
    if (IsSimulated() != 0)
    {
        if (StatsMan* stats = StatsMan::GetInstance())
            stats->AddSimulatedRopeRelease(1);
    }
    // Stays set until Reset, through any re-fire, and lets UpdateRope end the use once the roper
    // is on the ground and not swinging.
    b.released = 1;
    b.previousState = b.state;
    b.state = kState_Released;
    LetGo();
}

float NinjaRopePhysics::UpdateRope(float)
{
    Block& b = m_block;
    if (b.state == kState_Finished || b.state == kState_Inactive || m_pRoper == nullptr)
        return kLogicStep;
    // The rope was lost, or the roper landed after letting go: the use is over.
    if ((b.state == kState_Swinging && !m_pRoper->IsOnRope()) ||
        (b.state != kState_Swinging && b.released != 0 && m_pRoper->IsOnGround(false)))
    {
        // Reset comes first because it sets the state to Inactive and clears finish. It also drops
        // the roper, so SetRoper is needed again before another use.
        Reset();
        b.state = kState_Finished;
        b.previousState = kState_Inactive;
        b.finish = 1;
        return kLogicStep;
    }
    // Runs before the anchor check, so a rope that fastens in this step already takes the inputs.
    ShootStep();
    if (b.anchored != 0)
    {
        const CollisionMasks* masks = CollisionMasks::GetInstance();
        const CollisionMask* land = masks != nullptr ? masks->GetMask(kMaskId_Land) : nullptr;
        // The land holding the rope was destroyed.
        if (land != nullptr && land->IsPointSolid(TruncateToInt(b.anchor[0]), TruncateToInt(b.anchor[1])))
            ControlStep();
        else
            b.finish = 1;
    }
    // Exactly 1 counts as a press, and it is used up here. During a shot the press is lost, since
    // FireAt refuses it.
    if (IsControllable() && b.fire == 1)
    {
        b.fire = 0;
        if (b.anchored != 0)
        {
            // SkipNextRelease makes one press on a fastened rope do nothing; the press after it
            // releases.
            if (b.keepOnce != 0)
                b.keepOnce = 0;
            else
                b.finish = 1;
        }
        else if (b.state == kState_Released)
            FireAt(b.aim);
        else
            Fire();
    }
    if (b.finish != 0)
    {
        b.finish = 0;
        b.spare2 = 0;
        b.anchored = 0;
        b.shooting = 0;
        // Aim for a re-fire, taken from the spin at release and held to 36 degrees either side of
        // straight up (0.5). A spin of 0.95 gives 0.45, 0.5 gives 0 and is raised to 0.4, and 0.2
        // gives 0.7 and is lowered to 0.6.
        b.aim = ClampFloat(RopeMath::Frac(m_pRoper->GetSpinAngle() - 0.5f), kRefireLow, kRefireHigh);
        // With no swings left the release ends the use, instead of allowing a re-fire in the air.
        if (b.swingsLeft == 0)
        {
            b.previousState = b.state;
            b.state = kState_Finished;
            LetGo();
            b.finish = 1;
            b.fire = 0;
        }
        else
        {
            // The two special values are never counted down. Otherwise the message shows the
            // number after the decrement: 3 becomes 2 and "2" is shown.
            if (b.swingsLeft != kUnlimitedSwings && b.swingsLeft != kInfiniteSwings)
            {
                --b.swingsLeft;
                // Like every shared service, the commentary is left alone by a simulation.
                CommentaryMan* commentary = CommentaryMan::GetInstance();
                if (commentary != nullptr && IsSimulated() == 0)
                {
                    char count[16];
                    std::snprintf(count, sizeof(count), "%u", uint32_t(b.swingsLeft));
                    Gui::Text line(commentary->GetText(kCommentary_RopesLeft));
                    line.ReplaceToken("NumRopes", count);
                    commentary->AddMessage(line.CStr(), false);
                }
            }
            ReleaseRope();
        }
    }
    // Checked last so that damage overrides whatever this step decided, a fresh shot or release
    // included. Clearing finish and fire leaves no request behind.
    if (m_pRoper->HasPendingDamage())
    {
        LetGo();
        m_pRoper->ClearRopeStart();
        b.previousState = b.state;
        b.state = kState_Finished;
        b.fire = 0;
        b.anchored = 0;
        b.finish = 0;
        b.spare2 = 0;
        b.shooting = 0;
    }
    return kLogicStep;
}

void NinjaRopePhysics::DrawShootingRope()
{
    if (m_pRoper == nullptr || m_block.shooting == 0)
        return;
    NinjaRopeGraphicsMan* graphics = NinjaRopeGraphicsMan::GetInstance();
    RopeLineRecord* record =
        graphics != nullptr ? graphics->GetRopeSlot(m_style, m_pRoper->GetRopeDrawingIndex()) : nullptr;
    if (record == nullptr)
        return;
    // The line starts at the previous position plus the previous velocity, not at the current
    // position that ShootStep searches from.
    const float* position = m_pRoper->GetPreviousPositionRef();
    const float* velocity = m_pRoper->GetPreviousVelocityRef();
    const float start[2] = {position[0] + velocity[0], position[1] + velocity[1]};
    const XVector2f d = RopeMath::AimDirection(m_block.aim);
    const float reach = float(m_block.extension);
    // Point 0 is the tip and point 1 the roper's end.
    record->points[0][0] = start[0] + d.x * reach;
    record->points[0][1] = start[1] + d.y * reach;
    record->points[1][0] = start[0];
    record->points[1][1] = start[1];
    record->count = 2;
}

float NinjaRopePhysics::RenderUpdate(float)
{
    DrawShootingRope();
    if (m_pRoper != nullptr)
        m_pRoper->BuildRopeDrawingPoints(m_style);
    return 0.0f;
}
