/*
 * Fills the creature tuning values from GameVars by key, giving each lookup a preset to start
 * from. Read is the single entry point: it resets the object, then goes through the small helpers,
 * which hide the out-parameter style of the GameVars calls. Some values are converted once here,
 * to squares, a cosine or a clamped range, so users of those fields must compare in the same form.
 * The last part maps creature states to camera interests, with None as the starting value for each
 * state.
 */
#include "Skurls/Creature/SkurlTuning.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kPi = 3.14159265f;

float Float(const char* key, float preset)
{
    // The local starts as the preset and is what gets returned unless ToFloat writes over it; its
    // result is not checked. Int and Bool work the same way.
    float value = preset;
    GameVars::ToFloat(key, &value);
    return value;
}

int32_t Int(const char* key, int32_t preset)
{
    int32_t value = preset;
    GameVars::ToInt(key, &value);
    return value;
}

bool Bool(const char* key, bool preset)
{
    bool value = preset;
    GameVars::ToBool(key, &value);
    return value;
}

// Takes no preset: both components start at zero, and out is overwritten in either case.
void Vector(const char* key, float (&out)[2])
{
    XVector2f value = {0.0f, 0.0f};
    GameVars::ToVector2(key, &value);
    out[0] = value.x;
    out[1] = value.y;
}

// A count that a loop of every frame runs over, held to what a creature can use: a value from
// the data beyond it would stall the frame (the walk probes this far up and down per pixel).
int32_t Count(const char* key, int32_t value, int32_t largest)
{
    if (value >= 0 && value <= largest)
        return value;
    // Only out-of-range values get here, so one sign test picks the nearer end. With a largest of
    // 8, -3 is held to 0 and 12 to 8, and the error log names both the read and the used value.
    const int32_t held = value < 0 ? 0 : largest;
    GameLogError("SkurlTuning: %s = %d is outside 0..%d; %d is used", key, value, largest, held);
    return held;
}

// Camera interest of "Interest." + key; None when missing.
int32_t Interest(const char* key)
{
    // The lookup by name runs first so that an absent interest yields None without asking for its
    // index.
    return GameVars::FindInterestValue(key) != nullptr ? GameVars::GetInterestIndex(key)
                                                       : ActivityMan::kInterest_None;
}
} // namespace

// Assigning a fresh object first drops what an earlier Read left behind. That matters for fields
// without a preset of their own here, such as fallDamageLevel, so the reset has to stay ahead of
// the lookups.
void SkurlTuning::Read()
{
    *this = SkurlTuning();
    walkStep = Count("SkurlWalkStep", Int("SkurlWalkStep", 0), kMaxWalkStep);
    walkSpeed = Float("SkurlWalkSpeed", 0.0f);
    newCollisionVelocityTransfer = Bool("UseNewSkurlCollisionVelocitytransfer", false);
    pushFrictionMinPrawnSecs = Float("SkurlPushFrictionMinPrawnSecs", 10.0f);
    const float decay = Float("SkurlPushFrictionDecay", 1.0f);
    // Held to 0..1: a read value of 1.4 becomes 1 and -0.2 becomes 0.
    pushFrictionDecay = decay < 0.0f ? 0.0f : decay > 1.0f ? 1.0f : decay;
    const float resetDistance = Float("SkurlPushFrictionResetDist", 0.0f);
    // Kept squared so it can be compared with a squared distance without a root; a distance of 3
    // is stored as 9.
    pushFrictionResetDistSquared = resetDistance * resetDistance;
    preJumpSecs = Float("SkurlPreJumpSecs", 0.0f);
    Vector("SkurlJumpForward", jumpForward);
    Vector("SkurlJumpBackflip", jumpBackflip);
    jumpForwardAftertouch = Float("SkurlJumpForward.AftertouchForce", 0.0f);
    jumpBackflipAftertouch = Float("SkurlJumpBackflip.AftertouchForce", 0.0f);
    prawnVelY = Float("SkurlPrawnVelY", 0.0f);
    airDrag = Float("SkurlAirDrag", 0.0f);
    const float twangSpeed = Float("SkurlTwangMinSpeed", 0.0f);
    twangMinSpeedSquared = twangSpeed * twangSpeed;
    // Degrees are turned into radians and then into a cosine, so 60 is stored as about 0.5. A
    // larger angle gives a smaller cosine, which reverses the sense of comparisons; the preset of
    // 0 degrees gives 1.
    twangMaxAngleCos = XMath::Cos(Float("SkurlTwangMaxAngleDeg", 0.0f) * (kPi / 180.0f));
    // Passes the field itself, so the default set by the reset above serves as the preset.
    GameVars::ToUint("FallDamageLevel", &fallDamageLevel);
    fallDamageMinVelocity = Float("FallDamageMinVelocity", 8.67f);
    fallDamageMaxVelocity = Float("FallDamageMaxVelocity", 20.0f);
    fallDamageScaleMin = Float("FallDamageScaleMin", 0.002f);
    fallDamageScaleMax = Float("FallDamageScaleMax", 0.07f);
    fallDamageConstant = Int("FallDamageConstant", 1);
    fallDamageAfterExplosions = Bool("FallDamageAfterExplosions", true);
    ropeAimAngleMin = Float("NinjaRopeAimAngleMin", 0.0f);
    ropeAimAngleMax = Float("NinjaRopeAimAngleMax", 0.0f);
    skim = Float("SkurlSkim", 2.0f);
    bounceX = Float("SkurlBounceX", 0.6f);
    bounceY = Float("SkurlBounceY", 0.0f);
    landDrag = Float("SkurlLandDrag", 0.96f);
    // Uses the landDrag just read as its preset, so it must follow that line: with neither key set
    // both are 0.96, and setting only SkurlLandDrag changes both.
    knockedLandDrag = Float("KnockedSkurlLandDrag", landDrag);
    yOffset = Float("SkurlYOffset", 0.0f);
    shoveCollisionDelay = Float("SkurlShoveCollisionDelay", 0.5f);
    shoveTransferStrength = Float("SkurlShoveTransferStrength", 0.9f);
    beHitSpeechFrequency = Float("SkurlBeHitSpeechFrequency", 1.0f);
    // The key already carries its "Interest." prefix and is read as a plain float, not through the
    // Interest helper.
    drowningTimeout = Float("Interest.SkurlDrowningTimeout", 0.0f);
    HuxScript::Datum* section = nullptr;
    // Only the presence of the section is recorded; both a success code and a non-null section are
    // required.
    hasDeathExplosion =
        SUCCEEDED(GameVars::FindSection("SkurlDeathExplosion", &section)) && section != nullptr;
    // The order is fixed by index: left, right, aim up, aim down.
    deadZones[0] = Float("ControlDeadZones.Left", 0.0f);
    deadZones[1] = Float("ControlDeadZones.Right", 0.0f);
    deadZones[2] = Float("ControlDeadZones.AimUp", 0.0f);
    deadZones[3] = Float("ControlDeadZones.AimDown", 0.0f);
    // Runs before the assignments below, so states they do not name hold None.
    for (int32_t& interest : stateInterest)
        interest = ActivityMan::kInterest_None;
    retreatStartInterest = Interest("SkurlRetreatStart");
    vehicleRetreatStartInterest = Interest("VehicleRetreatStart");
    currentMovingInterest = Interest("CurrentSkurlMoving");
    enterTurnInterest = Interest("SkurlEnterTurn");
    pendingDamageInterest = Interest("SkurlPendingDamage");
    damageOverInterest = Interest("SkurlDamageOver");
    stateInterest[kSkurlState_Powerup] = Interest("SkurlPowerUp");
    // Looked up once and shared, so blasted, prawning and skimming creatures draw the same
    // interest.
    const int32_t blasted = Interest("SkurlBlasted");
    stateInterest[kSkurlState_Blasted] = blasted;
    stateInterest[kSkurlState_Prawning] = blasted;
    stateInterest[kSkurlState_Skimming] = blasted;
    stateInterest[kSkurlState_Falling] = Interest("SkurlFalling");
    // Both land death states, with and without the teleport, share one interest, while drowning
    // has its own.
    const int32_t dying = Interest("SkurlDying");
    stateInterest[kSkurlState_LandDieing] = dying;
    stateInterest[kSkurlState_LandDieingTeleport] = dying;
    stateInterest[kSkurlState_Drowning] = Interest("SkurlDrowning");
    stateInterest[kSkurlState_GadgetControl] = Interest("SkurlGadgetControl");
    escapeDeathDamage = Int("Replay_EscapeDeathDamage", 0);
}
