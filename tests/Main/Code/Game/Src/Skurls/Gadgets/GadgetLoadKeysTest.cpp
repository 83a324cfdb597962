// A gadget saved in use and loaded into one of its class never set up (a world built afresh)
// holds the settings its definition gives, which no snapshot carries, exactly as the saved one.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GadgetFixture.h"
#include "Skurls/Gadgets/Melee/BlowTorchGadget.h"
#include "Skurls/Gadgets/Melee/FirePunchGadget.h"
#include "Skurls/Gadgets/Melee/KamikazeGadget.h"
#include "Skurls/Gadgets/Melee/MechSlamGadget.h"
#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "Skurls/Gadgets/GirderGadget.h"
#include "Skurls/Gadgets/SkipGoGadget.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Gadgets/Strikes/BombDropGadget.h"
#include "Skurls/Gadgets/Strikes/BulletStrikeGadget.h"
#include "Skurls/Gadgets/Strikes/DelayedBombDropGadget.h"
#include "Skurls/Gadgets/Strikes/LaserStrikeGadget.h"
#include "Skurls/Gadgets/Strikes/RandomStrikeGadget.h"
#include "Skurls/Gadgets/Launchers/HomingGadget.h"
#include "Skurls/Gadgets/Launchers/MagneticDroneGadget.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
#include "Skurls/Gadgets/Launchers/TetheredProjectileGadget.h"
#include "Skurls/Gadgets/TeleportGadget.h"
#include "Skurls/Gadgets/TimedDirectFireGadget.h"
#include "Skurls/Gadgets/Tools/JetPackGadget.h"
#include "Skurls/Gadgets/Tools/NinjaRopeGadget.h"
#include "Skurls/Gadgets/Tools/ParachuteGadget.h"
#include "Skurls/Gadgets/Toss/MagnetTossGadget.h"
#include "Skurls/Gadgets/Toss/MultiTossGadget.h"
#include "Skurls/Gadgets/Toss/TossGadget.h"
#include "Skurls/Render/BaseMesh.h"

using namespace GadgetTesting;

namespace
{
// Copies the characters into a std::string, so the readers below can stream them, join them with +
// and compare the result by value after the gadget has changed.
std::string Text(const XString& text)
{
    return std::string(static_cast<const char*>(text));
}

// Writes the punch settings as one line of text, so that two gadgets can be compared with a single
// string comparison and a failure prints both sides. The cast is unchecked: the gadget must be a
// PunchGadget or derive from it, which the torch, fire punch, mech slam and kamikaze cases rely on
// too.
std::string Punch(BaseGadget* gadget)
{
    const PunchGadget::PunchSettings& s = static_cast<PunchGadget*>(gadget)->GetPunchSettings();
    std::ostringstream out;
    // The four flags from canPunchSelf to outwardForce are written with no space between them, so
    // their position tells them apart. Of the target offset just the first component is written,
    // and of the drop origin just the second; the other halves don't take part in the comparison.
    out << s.targetHalfSize[0] << ',' << s.targetHalfSize[1] << ' ' << s.targetOffset[0] << ' '
        << s.heightAllowance << ' ' << s.canPunchSelf << s.canPunchMoving << s.preventHittingTargetsBehind
        << s.outwardForce << ' ' << s.prePunchLength << ' ' << s.backFlipLength << ' ' << Text(s.swingSound)
        << ' ' << Text(s.explosionParticleName) << ' ' << s.dropOriginOffset[1];
    return out.str();
}

// Puts the punch text in front of the torch's own figures, so a torch case also checks the
// settings it shares with a punch. The bar marks where the torch's part begins in a failure
// message.
std::string Torch(BaseGadget* gadget)
{
    const BlowTorchGadget::TorchSettings& s = static_cast<BlowTorchGadget*>(gadget)->GetTorchSettings();
    std::ostringstream out;
    out << Punch(gadget) << " | " << Text(s.torchSound) << ' ' << Text(s.releaseSound) << ' ' << s.duration
        << ' ' << s.burnSpeed << ' ' << s.gibletSpawnInterval;
    return out.str();
}

std::string FirePunch(BaseGadget* gadget)
{
    // The mesh is an object the gadget may not have, as when no definition has been applied.
    // Writing "no mesh" keeps the reader usable on such a gadget and makes a missing mesh differ
    // from one named "Flames".
    BaseMesh* mesh = static_cast<FirePunchGadget*>(gadget)->GetFireMesh();
    return Punch(gadget) + " | " + (mesh != nullptr ? Text(mesh->GetMeshName()) : std::string("no mesh"));
}

// The two hold times are the mech slam's own part; the punch text before them covers the target
// size that its case also sets.
std::string MechSlam(BaseGadget* gadget)
{
    const MechSlamGadget* slam = static_cast<MechSlamGadget*>(gadget);
    std::ostringstream out;
    out << Punch(gadget) << " | " << slam->GetDropHoldTime() << ' ' << slam->GetPunchHoldTime();
    return out.str();
}

std::string Laser(BaseGadget* gadget)
{
    const LaserStrikeGadget::Settings& s = static_cast<LaserStrikeGadget*>(gadget)->GetStrikeSettings();
    std::ostringstream out;
    // The rumble figures are cast to int so that they come out as whole numbers whatever type the
    // settings hold them in; a character-sized type would otherwise be streamed as a letter.
    out << Text(s.chargeAnim) << ' ' << Text(s.fireSound) << ' ' << Text(s.leaveSound) << ' ' << s.interest << ' '
        << int(s.rumbleSmall) << ' ' << int(s.rumbleLarge) << ' ' << s.rumbleDropoffEnd;
    return out.str();
}

std::string Girder(BaseGadget* gadget)
{
    // Reads three of the four keys in the girder case. Angles is given there as well but has no
    // place in this text, so a difference in it would not show here.
    const GirderGadget* girder = static_cast<GirderGadget*>(gadget);
    std::ostringstream out;
    out << Text(girder->GetRotateSound()) << ' ' << girder->GetRotationHeldCooldown() << ' '
        << girder->GetCameraMoveDelayAfterPlace();
    return out.str();
}

std::string Meteors(BaseGadget* gadget)
{
    // The name is read from the sound object itself, so a load that leaves the gadget without its
    // sound gives "no sound" where "Quake" is expected. NumMeteors is not part of the text.
    const BaseSound* rumble = static_cast<RandomStrikeGadget*>(gadget)->GetRumbleSound();
    return rumble != nullptr ? Text(rumble->GetEventName()) : "no sound";
}

std::string SkipGo(BaseGadget* gadget)
{
    const SkipGoGadget* skip = static_cast<SkipGoGadget*>(gadget);
    const BaseSound* sound = skip->GetSkipSound();
    // The accept sound is held as a name and the skip sound as an object, so just the second needs
    // the null check.
    return Text(skip->GetAcceptSound()) + " " + (sound != nullptr ? Text(sound->GetEventName()) : "no sound");
}

std::string Strike(BaseGadget* gadget)
{
    const BulletStrikeGadget::Settings& s = static_cast<BulletStrikeGadget*>(gadget)->GetStrikeSettings();
    std::ostringstream out;
    // Takes one figure from each of the two firing modes, the bullet count of the first and the
    // delay of the second, which is enough to show whether both sections of the definition were
    // read.
    out << Text(s.inAnim) << ' ' << Text(s.fireSoundWide) << ' ' << s.interest << ' ' << s.maxRange << ' '
        << s.vehiclePushScalar << ' ' << s.modes[0].numBullets << ' ' << s.modes[1].delay << ' '
        << Text(s.explosionParticle) << ' ' << s.spotlightOffset.y;
    return out.str();
}

// Shared by the two plane strikes, whose settings are separate types with the same field names.
// Drop must offer GetStrikeSettings, GetPlaneMesh and a nested Settings type. The caller passes in
// more, already turned to text, for a field of its own class.
template <class Drop> std::string Plane(BaseGadget* gadget, const std::string& more)
{
    Drop* drop = static_cast<Drop*>(gadget);
    const typename Drop::Settings& s = drop->GetStrikeSettings();
    std::ostringstream out;
    // The plane's mesh name is written twice, once from the settings and once from the mesh
    // object. A load that restored the name without making the mesh would end in "no mesh" and
    // fail the comparison.
    out << Text(s.fanfareSound) << ' ' << Text(s.planeMeshName) << ' ' << s.planeMeshScale.x << ' '
        << s.cameraClampAdjustment.y << ' '
        << (drop->GetPlaneMesh() != nullptr ? Text(drop->GetPlaneMesh()->GetMeshName())
                                            : std::string("no mesh"))
        << ' ' << more;
    return out.str();
}

std::string BombDrop(BaseGadget* gadget)
{
    return Plane<BombDropGadget>(
        gadget, Text(static_cast<BombDropGadget*>(gadget)->GetStrikeSettings().trailEffectName));
}

std::string DelayedDrop(BaseGadget* gadget)
{
    return Plane<DelayedBombDropGadget>(
        gadget, Text(static_cast<DelayedBombDropGadget*>(gadget)->GetStrikeSettings().entranceAnim));
}

std::string Timetable(BaseGadget* gadget)
{
    std::ostringstream out;
    // A space follows every delay, the last one included, so the number of delays is compared as
    // well as their values: 0.5 and 0.75 give "0.5 0.75 ". A gadget with no delays gives an empty
    // string.
    for (float delay : static_cast<TimedDirectFireGadget*>(gadget)->GetDelays())
        out << delay << ' ';
    return out.str();
}

std::string Beams(BaseGadget* gadget)
{
    TimedDirectFireGadget* gun = static_cast<TimedDirectFireGadget*>(gadget);
    std::ostringstream out;
    // Needs no separator after the timetable, which already ends in a space when it has a delay: a
    // delay of 0.5, the mesh "Ray" and a length of 40 read "0.5 Ray 40".
    out << Timetable(gadget) << Text(gun->GetBeamMeshName()) << ' ' << gun->GetBeamMeshLength();
    return out.str();
}

// Serves the plain, magnet drone, tethered and homing launchers, so each of those classes has to
// derive from ProjectileGadget for the unchecked cast to hold.
std::string Launcher(BaseGadget* gadget)
{
    const ProjectileGadget::LaunchSettings& s = static_cast<ProjectileGadget*>(gadget)->GetLaunchSettings();
    std::ostringstream out;
    out << s.powerUpTime << ' ' << s.launchDelay << ' ' << s.bulletsPerShot << ' ' << s.bulletDelay << ' '
        << s.bulletDelayAlt << ' ' << s.maxDistSquared << ' ' << s.dropRadialOffset.y << ' '
        << s.allowMoveBetweenShots << ' ' << s.chainedDropOffset << ' ' << s.minShotPower << ' ' << s.maxShotPower
        << ' ' << s.recoilMax << ' ' << Text(s.shellEffect) << ' ' << s.waitForPayloadToExpire
        << s.checkDeploymentPosAndLimit << ' ' << s.firstPayloadOverride << ' ' << s.deployedInterest << ' '
        << Text(s.fuseAnimName);
    return out.str();
}

// One set of keys for the four launcher cases. The pieces are joined into a single string by the
// language, so each entry must carry its own closing semicolon or brace before the next begins.
constexpr const char* kLauncherKeys =
    "PowerUpTime = 1.5; LaunchDelay = 0.25; NumBulletsPerShot = 3; DelayBetweenBullets = 0.5; "
    "DelayBetweenBulletsAlt = 0.1; MaxDistBetweenBullets = 50; DropRadialOffset = { x = 0; y = 12; } "
    "AllowMoveBetweenShots = true; ChainedDropOffset = -15; MinShotPower = 2; MaxShotPower = 20; "
    "RecoilAngleMax = 4; ShellEffect = \"Smoke\"; WaitForPayloadToExpire = true; "
    "CheckDeploymentPosAndLimit = true; FirstPayloadOverride = \"kPayload_Grenade\"; SetDeployedInterest = true; "
    "DeployedInterest = \"High\"; FuseAnimName = \"Fizz\";";

std::string Toss(BaseGadget* gadget)
{
    const TossGadget::TossSettings& s = static_cast<TossGadget*>(gadget)->GetTossSettings();
    std::ostringstream out;
    out << s.dropRadialOffset.x << ',' << s.dropRadialOffset.y << ' ' << s.launchDelay << ' ' << s.resetDelay << ' '
        << s.jumpingDropVelocity.x << ',' << s.jumpingDropVelocity.y << ' ' << s.dropVelocity.x << ','
        << s.dropVelocity.y << ' ' << s.setDeployedInterest << ' ' << s.deployedInterest;
    return out.str();
}

// Shared by the three toss cases. The Payloads section belongs to the definition but is not
// written by Toss, so the comparison does not cover it.
constexpr const char* kTossKeys =
    "DropRadialOffset = { x = 9; y = 4; } LaunchDelay = 0.5; TossGadgetResetDelay = 1.25; "
    "JumpingDropVelocity = { x = 2; y = 3; } DropVelocity = { x = 1; y = 0.5; } SetDeployedInterest = true; "
    "DeployedInterest = \"High\"; Payloads = { Payload1 = \"kPayload_Dynamite\"; }";

std::string Delays(BaseGadget* gadget)
{
    const TeleportGadget::Delays& d = static_cast<TeleportGadget*>(gadget)->GetDelays();
    std::ostringstream out;
    out << d.preOut << ' ' << d.fireAnim << ' ' << d.out << ' ' << d.preIn << ' ' << d.in << ' ' << d.suspended;
    return out.str();
}

std::string JetPack(BaseGadget* gadget)
{
    const JetPackGadget::Tuning& t = static_cast<JetPackGadget*>(gadget)->GetTuning();
    std::ostringstream out;
    out << t.maxSpeed << ' ' << t.fuelDecayRate << ' ' << t.gravityScale << ' ' << t.interestTimeOut;
    return out.str();
}

std::string Rope(BaseGadget* gadget)
{
    // The tuning belongs to the rope object, not to the gadget. There is no null check, so a rope
    // gadget must have its rope even before set-up, because the test also reads one that was never
    // set up.
    const NinjaRopePhysics::Tuning& t = static_cast<NinjaRopeGadget*>(gadget)->GetRope()->GetTuning();
    std::ostringstream out;
    out << t.minLength << ' ' << t.maxLength << ' ' << t.fireSpeed << ' ' << t.reelSpeed << ' ' << t.swingSpeed
        << ' ' << t.spinSpeed;
    return out.str();
}

std::string Parachute(BaseGadget* gadget)
{
    const ParachuteGadget::Block& b = static_cast<ParachuteGadget*>(gadget)->GetParachuteBlock();
    std::ostringstream out;
    out << b.control << ' ' << b.upControl << ' ' << b.downControl << ' ' << b.drag << ' ' << b.windFactor << ' '
        << b.autoDeployFallSpeed << ' ' << b.riseSpeed << ' ' << int(b.falls);
    return out.str();
}

// One gadget class to test: its keys and the reader that turns its settings into text. The reader
// must suit the class of id, since it casts without checking.
struct Case
{
    const char* name;
    const CLSID* id;
    // The inside of the "Gadget" section alone; Definition adds the wrapping, so "RumbleSound =
    // \"Quake\";" becomes "Equip = { Gadget = { RumbleSound = \"Quake\"; } }".
    const char* gadget;
    // Called on a gadget that was never set up as well as on the saved and loaded ones, so a
    // reader has to cope with meshes and sounds that are not there yet.
    std::function<std::string(BaseGadget*)> settings;
};

// Used by the punch and kamikaze cases and by the second test, where its values must differ from
// those of the other definition.
constexpr const char* kPunchKeys =
    "CanPunchSelf = true; CanPunchMoving = true; TargetOffset = { x = 3; y = 4; } TargetSize = { x = 11; y = "
    "7; } "
    "ObjectHeightOffset_Punch = 6; TargetOutwardForce = true; PreventHittingTargetsBehind = true; "
    "PrePunchLength = 0.25; BackFlipLength = 0.75; SwingSound = \"Swish\"; ExplosionParticleName = \"Pow\"; "
    "DropOriginOffset = { x = 1; y = -9; } ";

const std::vector<Case>& Cases()
{
    // Built at the first call and kept. A new row needs at least one key that changes what its
    // reader writes compared with an untouched gadget, or the test stops at that row. The timed
    // gun has two rows, one for its delays alone and one that adds the beam.
    static const std::vector<Case> cases = {
        {"punch", &CLSID_PunchGadget, kPunchKeys, Punch},
        {"fire punch", &CLSID_FirePunchGadget,
         "CanPunchSelf = true; TargetSize = { x = 12; y = 5; } PrePunchLength = 0.5; FireMeshName = "
         "\"Flames\";",
         FirePunch},
        {"mech slam", &CLSID_MechSlamGadget, "TargetSize = { x = 30; y = 9; } DropHoldTime = 0.5; PunchHoldTime = 1.25;",
         MechSlam},
        {"kamikaze", &CLSID_KamikazeGadget, kPunchKeys, Punch},
        {"skip-go", &CLSID_SkipGoGadget, "SkipSound = \"Hum\"; AcceptSound = \"Ding\";", SkipGo},
        {"blow torch", &CLSID_BlowTorchGadget,
         "TargetSize = { x = 9; y = 9; } TorchSound = \"Hiss\"; ReleaseSound = \"Pop\"; Duration = 4.5; "
         "BurnSpeed = 1.5; GibletSpawnInterval = 0.2;",
         Torch},
        {"bullet strike", &CLSID_BulletStrikeGadget,
         "InAnim = \"Swoop\"; WideFireSound = \"Rattle\"; Interest = \"Weapon\"; DirectFireMaxRange = 900; "
         "VehiclePushScalar = 2.5; StrikeNarrow = { NumBullets = 12; StrikeCone = 4; DelayBetweenBullets = "
         "0.1; } "
         "StrikeWide = { NumBullets = 30; StrikeCone = 20; DelayBetweenBullets = 0.05; } "
         "ExplosionParticleName = \"Sparks\"; SpotlightOffset = { x = 0; y = 40; }",
         Strike},
        {"laser strike", &CLSID_LaserStrikeGadget,
         "ChargeAnim = \"Hum\"; FireSound = \"Zap\"; LeaveSound = \"Whoosh\"; Interest = \"VeryHigh\"; "
         "Rumble_Small = 300; Rumble_Large = 90; RumbleDropoffEnd = 700;",
         Laser},
        {"girder", &CLSID_GirderGadget,
         "RotateSound = \"Clank\"; RotationHeldCooldown = 0.2; CameraMoveDelayAfterPlace = 1.5; Angles = 4;", Girder},
        {"meteor rain", &CLSID_RandomStrikeGadget, "RumbleSound = \"Quake\"; NumMeteors = 3;", Meteors},
        {"bomb drop", &CLSID_BombDropGadget,
         "DroppedByPlane = true; FlightFanfareSound = \"Horn\"; PlaneTrailFX = \"Smoke\"; PlaneMeshName = "
         "\"Jet\"; "
         "PlaneMeshScale = { x = 2; y = 2; } CameraClampAdjustment = { x = 0; y = 35; }",
         BombDrop},
        {"delayed bomb drop", &CLSID_DelayedBombDropGadget,
         "FlightFanfareSound = \"Siren\"; PlaneMeshName = \"Bomber\"; PlaneMeshScale = { x = 3; y = 3; } "
         "CameraClampAdjustment = { x = 0; y = 20; } EntranceAnim = \"Dive\";",
         DelayedDrop},
        {"timed gun", &CLSID_TimedDirectFireGadget, "BulletTimes = { a = 0.5; b = 0.75; c = 1.5; }",
         Timetable},
        {"timed gun's beams", &CLSID_TimedDirectFireGadget,
         "BulletTimes = { a = 0.5; } BeamMesh = \"Ray\"; BeamMeshLength = 40;", Beams},
        {"launcher", &CLSID_ProjectileGadget, kLauncherKeys, Launcher},
        {"magnet drone", &CLSID_MagneticDroneGadget, kLauncherKeys, Launcher},
        {"tethered launcher", &CLSID_TetheredProjectileGadget, kLauncherKeys, Launcher},
        {"toss", &CLSID_TossGadget, kTossKeys, Toss},
        {"multi-toss", &CLSID_MultiTossGadget, kTossKeys, Toss},
        {"magnet toss", &CLSID_MagnetTossGadget, kTossKeys, Toss},
        {"homing launcher", &CLSID_HomingGadget, kLauncherKeys, Launcher},
        {"teleport", &CLSID_TeleportGadget,
         "PreTeleportOutDelay = 2; FireAnimDelay = 0.5; TeleportOutDelay = 3; PreTeleportInDelay = 4; "
         "TeleportInDelay = 5; SuspendedSkurlDuration = 0.25;",
         Delays},
        {"jet pack", &CLSID_JetPackGadget,
         "MaxJetpackSpeed = 5; FuelDecayRate = 12; GravityScale = 1.5; InterestTimeOut = 2;", JetPack},
        {"ninja rope", &CLSID_NinjaRopeGadget,
         "InfiniteSwings = false; NinjaRopeMinLength = 11; NinjaRopeMaxLength = 222; NinjaRopeFireSpeed = 17; "
         "NinjaRopeReelSpeed = 3; NinjaRopeSwingSpeed = 2; NinjaRopeSpinSpeed = 0.5;",
         Rope},
        {"parachute", &CLSID_ParachuteGadget,
         "Falls = false; ParachuteControl = 0.5; ParachuteUpControl = 0.25; ParachuteDownControl = 2; "
         "ParachuteDrag = 0.9; ParachuteWindFactor = 0.4; AutoDeployFallSpeed = 6; RiseSpeed = 0.75;",
         Parachute},
    };
    return cases;
}

// Makes a gadget of any class, where the fixture's MakeGadget makes just the base one. A failed
// creation comes back as null, for the caller to assert on.
HuxPtr<BaseGadget> Make(GadgetRound& round, const CLSID& id)
{
    HuxPtr<BaseGadget> gadget = round.harness.Attach<BaseGadget>(id);
    if (gadget)
        gadget->Pause();
    return gadget;
}
} // namespace

TEST(GadgetLoadKeysTest, AGadgetLoadedInUseIntoOneNeverSetUpHoldsItsDefinitionsSettings)
{
    for (const Case& c : Cases())
    {
        // A new round for each case: its destructor resets the definition registry, so one case's
        // definitions cannot be found by the next. Declared first, it is destroyed last, after the
        // gadgets and the definition that follow it.
        GadgetRound round;
        ControlState control = GadgetRound::Standing();
        HuxPtr<BaseGadget> saved = Make(round, *c.id);
        // Never set up or loaded: it shows what the settings look like when no definition has been
        // applied.
        HuxPtr<BaseGadget> fresh = Make(round, *c.id);
        HuxPtr<BaseGadget> loaded = Make(round, *c.id);
        // A failed ASSERT leaves the whole test, so the cases after it do not run; the EXPECT
        // checks further down let the loop go on.
        ASSERT_TRUE(saved && fresh && loaded) << c.name;
        // Has to come before SetUp, which looks up the number given here; without it the load
        // would have nothing by which to find the definition again.
        HuxPtr<HuxScript::Datum> definition = Numbered(Definition(c.gadget));
        saved->SetUp(3, definition.Get());
        saved->Equip(&control);
        ASSERT_TRUE(saved->IsInUse()) << c.name;
        const std::string expected = c.settings(saved.Get());
        // Without this check a load that restored nothing could still pass, if the definition's
        // values happened to match those of an untouched gadget.
        ASSERT_NE(expected, c.settings(fresh.Get())) << c.name << ": the definition sets something";

        // SaveSnapshot is given a bare pointer and no length, so the buffer must already have the
        // size the gadget reports.
        std::vector<uint8_t> bytes(saved->GetSnapshotSize(0));
        saved->SaveSnapshot(bytes.data());
        // The returned count must match the saved size; a difference would mean that saving and
        // loading disagree about the layout of the block.
        ASSERT_EQ(loaded->LoadSnapshot(bytes.data()), bytes.size()) << c.name;
        // The second stage of a load, run once the block has been read. The settings are compared
        // only after it.
        loaded->PostSnapshotLoad();
        EXPECT_EQ(c.settings(loaded.Get()), expected) << c.name;
        // This gadget was never equipped, so its being in use can only have come from the load.
        EXPECT_TRUE(loaded->IsInUse()) << c.name;
        loaded->Unequip(&control);
        saved->Unequip(&control);
    }
}

// Loaded over a gadget set up for other equipment, the loaded definition's settings win.
TEST(GadgetLoadKeysTest, ALoadOverAGadgetSetUpForOtherEquipmentTakesTheLoadedDefinitionsSettings)
{
    GadgetRound round;
    ControlState control = GadgetRound::Standing();
    HuxPtr<BaseGadget> saved = Make(round, CLSID_PunchGadget);
    HuxPtr<BaseGadget> other = Make(round, CLSID_PunchGadget);
    ASSERT_TRUE(saved && other);
    HuxPtr<HuxScript::Datum> definition = Numbered(Definition(kPunchKeys));
    // Differs from the first definition in two ways. It gives other values, such as a
    // PrePunchLength of 2 against 0.25, which the load must replace, and it leaves out keys such
    // as BackFlipLength, which the load must fill in. Both definitions are numbered, so the load
    // has two to choose between.
    HuxPtr<HuxScript::Datum> otherDefinition =
        Numbered(Definition("TargetSize = { x = 2; y = 2; } SwingSound = \"Thud\"; PrePunchLength = 2;"));
    saved->SetUp(3, definition.Get());
    other->SetUp(4, otherDefinition.Get());
    // Only the gadget about to be overwritten is equipped; the saved one is not. The load
    // therefore has to clear the in-use state as well as change the settings, which the last check
    // confirms.
    other->Equip(&control);
    std::vector<uint8_t> bytes(saved->GetSnapshotSize(0));
    saved->SaveSnapshot(bytes.data());
    other->LoadSnapshot(bytes.data());
    other->PostSnapshotLoad();
    // The saved gadget is the reference, so no expected text is spelled out here. Any value left
    // over from the other definition, such as the sound "Thud" in place of "Swish", makes the two
    // strings differ.
    EXPECT_EQ(Punch(other.Get()), Punch(saved.Get()));
    EXPECT_FALSE(other->IsInUse());
}
