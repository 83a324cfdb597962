/*
 * Keeps the game's class registrations in the program and reports how many records the start-up
 * chain holds. The body is a long run of calls that name classes, their answers dropped, followed
 * by one walk along the chain. A record reaches the chain through a registrar in its own source
 * file while the statics are initialised, so the calls matter for the reference they give the
 * linker. Run it once static initialisation is over and before the registration pass; the count it
 * answers is the chain as it stands at that moment.
 */
#include "Skurls/App/LinkGameClasses.h"

#include "Skurls/AI/AIMan.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Render/BackgroundMan.h"
#include "Skurls/Render/BaseBackground.h"
#include "Skurls/Render/CustomDraw.h"
#include "Skurls/Render/XCustomDraw.h"
#include "Skurls/AI/AIDebug.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Equip/LegacyWeapons.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/Launchers/HomingGadget.h"
#include "Skurls/Gadgets/Launchers/MagneticDroneGadget.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
#include "Skurls/Gadgets/Launchers/TetheredProjectileGadget.h"
#include "Skurls/Gadgets/SkurlSelectGadget.h"
#include "Skurls/Gadgets/Toss/MagnetTossGadget.h"
#include "Skurls/Gadgets/Toss/MultiTossGadget.h"
#include "Skurls/Gadgets/Toss/TossGadget.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Landscape/LandscapeObjectMan.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/RezuzoZodadorada.h"
#include "Skurls/Render/FlameMan.h"
#include "Skurls/Render/Giblet.h"
#include "Skurls/Render/GibletMan.h"
#include "Skurls/Render/GibletPool.h"
#include "Skurls/Render/NinjaRopeGraphicsMan.h"
#include "Skurls/Vehicle/HelicopterVehicle.h"
#include "Skurls/Vehicle/HoverVehiclePart.h"
#include "Skurls/Vehicle/MechVehicle.h"
#include "Skurls/Vehicle/MechVehiclePart.h"
#include "Skurls/Vehicle/MobileVehicle.h"
#include "Skurls/Vehicle/DrillBoatVehicle.h"
#include "Skurls/Vehicle/RocketLeagueCarVehicle.h"
#include "Skurls/Vehicle/StaticDubstepGun.h"
#include "Skurls/Vehicle/StaticFlameThrower.h"
#include "Skurls/Vehicle/StaticGun.h"
#include "Skurls/Vehicle/StaticMachineGun.h"
#include "Skurls/Vehicle/StaticMortar.h"
#include "Skurls/Vehicle/StaticSniper.h"
#include "Skurls/Vehicle/StaticVehiclePart.h"
#include "Skurls/Vehicle/TankVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/WalkingVehiclePart.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Gadgets/TeleportGadget.h"
#include "Skurls/Gadgets/Tools/JetPackGadget.h"
#include "Skurls/Gadgets/Tools/NinjaRopeGadget.h"
#include "Skurls/Gadgets/Tools/ParachuteGadget.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/AngledGadget.h"
#include "Skurls/Gadgets/Strikes/BombDropGadget.h"
#include "Skurls/Gadgets/Strikes/BulletStrikeGadget.h"
#include "Skurls/Gadgets/Strikes/DelayedBombDropGadget.h"
#include "Skurls/Gadgets/Melee/BlowTorchGadget.h"
#include "Skurls/Gadgets/Melee/FirePunchGadget.h"
#include "Skurls/Gadgets/Melee/KamikazeGadget.h"
#include "Skurls/Gadgets/Melee/MechSlamGadget.h"
#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "Skurls/Gadgets/Melee/VehicleDrillGadget.h"
#include "Skurls/Gadgets/GirderGadget.h"
#include "Skurls/Gadgets/PendingGadgets.h"
#include "Skurls/Gadgets/Strikes/LaserStrikeGadget.h"
#include "Skurls/Gadgets/Strikes/RandomStrikeGadget.h"
#include "Skurls/Gadgets/SkipGoGadget.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Gadgets/TimedDirectFireGadget.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/WaterMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Camera/SkurlHUDPanel.h"
#include "Skurls/Camera/SkurlHUDDamage.h"
#include "Skurls/Camera/SkurlHUDPowerBar.h"
#include "Skurls/Camera/SkurlHUDAimReticle.h"
#include "Skurls/Camera/TargetCursor.h"
#include "Skurls/Camera/SkurlHUDCurrentArrow.h"
#include "Skurls/Camera/SkurlHUDFuseTimer.h"
#include "Skurls/Camera/SkurlHUDSelect.h"
#include "Skurls/Camera/SkurlHUDGadgetIcon.h"
#include "Skurls/Camera/SkurlHUDActivity.h"
#include "Skurls/Camera/SkurlHUDReplay.h"
#include "Skurls/Camera/SkurlHUDCrateContents.h"
#include "Skurls/Input/SkurlHUDMobileControls.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Match/Flow/BaseBriefLogic.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseTurnLogic.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/Flow/RoundEnderCrates.h"
#include "Skurls/Match/Flow/RoundEnderFastest.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Match/BaseSkurlPlacerLogic.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/Physics/OceanPhysicsEntity.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Physics/Rope/GoatRopePhysics.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "XBase/HuxClass.h"

// A linker may leave a source file out of a static library when no symbol in it is referred to,
// and the file's registrar then never runs. A new class that the rest of the program reaches only
// by class id therefore needs its include above and a line here; without them, making it by id can
// fail at run time although the build succeeds.
uint32_t LinkGameClasses()
{
    // The game's records link by their files' registrars; naming one here keeps the game's
    // application file, and with it its record, in every program that starts the game.
    GameApp::GetStaticClass();
    // The match flow's classes, which the flow makes by class id only once a match runs.
    BaseBriefLogic::GetStaticClass();
    // Each of these calls is a reference on its own, so their order means nothing to the linker,
    // and a new line can go in at any point before the count.
    BaseTurnLogic::GetStaticClass();
    // Naming BaseTurnLogic does not stand in for this line: the two classes have headers of their
    // own, and a reference to one class's file asks the linker for nothing from another's.
    TurnLogic::GetStaticClass();
    BaseMatchStats::GetStaticClass();
    BaseRoundStats::GetStaticClass();
    BaseTurnStats::GetStaticClass();
    // A class id that arrives as data, for example read from a file, names no symbol of the class
    // it stands for. The direct call gives the linker the reference that such an id cannot.
    LandscapeMan::GetStaticClass();
    PhysicsMan::GetStaticClass();
    WaterMan::GetStaticClass();
    CommentaryMan::GetStaticClass();
    SkurlMan::GetStaticClass();
    AIMan::GetStaticClass();
    BaseRoundEnder::GetStaticClass();
    RoundEnderCrates::GetStaticClass();
    RoundEnderFastest::GetStaticClass();
    ActivityMan::GetStaticClass();
    StatsMan::GetStaticClass();
    TeamLogic::GetStaticClass();
    BaseSkurlPlacerLogic::GetStaticClass();
    TargetHelper::GetStaticClass();
    AimAngleHelper::GetStaticClass();
    FuseTimeHelper::GetStaticClass();
    // A class named here has to declare a GetStaticClass of its own. Without one, C++ name lookup
    // finds the function of its base: the line still compiles, but it refers to the base's file
    // and the derived class can drop out unnoticed.
    BaseGadget::GetStaticClass();
    AngledGadget::GetStaticClass();
    BombDropGadget::GetStaticClass();
    DelayedBombDropGadget::GetStaticClass();
    BulletStrikeGadget::GetStaticClass();
    LaserStrikeGadget::GetStaticClass();
    RandomStrikeGadget::GetStaticClass();
    GirderGadget::GetStaticClass();
    HomingGadget::GetStaticClass();
    TeleportGadget::GetStaticClass();
    JetPackGadget::GetStaticClass();
    NinjaRopeGadget::GetStaticClass();
    ParachuteGadget::GetStaticClass();
    PunchGadget::GetStaticClass();
    BlowTorchGadget::GetStaticClass();
    FirePunchGadget::GetStaticClass();
    VehicleDrillGadget::GetStaticClass();
    MechSlamGadget::GetStaticClass();
    KamikazeGadget::GetStaticClass();
    SkipGoGadget::GetStaticClass();
    ProjectileGadget::GetStaticClass();
    TetheredProjectileGadget::GetStaticClass();
    MagneticDroneGadget::GetStaticClass();
    TossGadget::GetStaticClass();
    MultiTossGadget::GetStaticClass();
    MagnetTossGadget::GetStaticClass();
    SkurlSelectGadget::GetStaticClass();
    // A free function among the class calls: the classes behind it are kept by the code in
    // PendingGadgets rather than by lines in this list, so look there too before adding a gadget
    // here.
    LinkPendingGadgets();
    DirectFireGadget::GetStaticClass();
    TimedDirectFireGadget::GetStaticClass();
    PayloadMan::GetStaticClass();
    // The reference works as long as GetStaticClass is defined in the class's source file, next to
    // its registrar, as SleepService does it. An inline definition in the header would satisfy the
    // call right here and leave that source file unreferenced.
    VehicleMan::GetStaticClass();
    MobileVehicle::GetStaticClass();
    TankVehicle::GetStaticClass();
    DrillBoatVehicle::GetStaticClass();
    RocketLeagueCarVehicle::GetStaticClass();
    WalkingVehiclePart::GetStaticClass();
    MechVehiclePart::GetStaticClass();
    HoverVehiclePart::GetStaticClass();
    HelicopterVehicle::GetStaticClass();
    MechVehicle::GetStaticClass();
    StaticVehiclePart::GetStaticClass();
    StaticGun::GetStaticClass();
    StaticMachineGun::GetStaticClass();
    StaticMortar::GetStaticClass();
    StaticFlameThrower::GetStaticClass();
    StaticSniper::GetStaticClass();
    StaticDubstepGun::GetStaticClass();
    SkurlHUDMan::GetStaticClass();
    SkurlHUDPanel::GetStaticClass();
    SkurlHUDDamage::GetStaticClass();
    SkurlHUDPowerBar::GetStaticClass();
    SkurlHUDAimReticle::GetStaticClass();
    TargetCursor::GetStaticClass();
    SkurlHUDCurrentArrow::GetStaticClass();
    SkurlHUDFuseTimer::GetStaticClass();
    SkurlHUDSelect::GetStaticClass();
    SkurlHUDGadgetIcon::GetStaticClass();
    SkurlHUDActivity::GetStaticClass();
    SkurlHUDReplay::GetStaticClass();
    SkurlHUDCrateContents::GetStaticClass();
    SkurlHUDMobileControls::GetStaticClass();
    CrateMan::GetStaticClass();
    CameraMan::GetStaticClass();
    BackgroundMan::GetStaticClass();
    BaseBackground::GetStaticClass();
    CustomDraw::GetStaticClass();
    XCustomDraw::GetStaticClass();
    AIInfluenceMap::GetStaticClass();
    // The cell has no include under its own name; its declaration comes in through one of the
    // headers above, so removing an include that looks unrelated can break this line.
    AIInfluenceMapCell::GetStaticClass();
    AIDebug::GetStaticClass();
    CraftingMan::GetStaticClass();
    LegacyWeaponData::GetStaticClass();
    LegacyWeapons::GetStaticClass();
    GadgetMan::GetStaticClass();
    UISettings::GetStaticClass();
    BuildingMan::GetStaticClass();
    LandscapeObjectMan::GetStaticClass();
    // The match flow is named in two places: the brief and turn logic stand at the top of the
    // function, the match and round logic here. Search the whole list before adding a flow class.
    BaseMatchEnder::GetStaticClass();
    BaseMatchLogic::GetStaticClass();
    BaseRoundLogic::GetStaticClass();
    RezuzoZodadorada::GetStaticClass();
    GibletMan::GetStaticClass();
    Giblet::GetStaticClass();
    GibletPool::GetStaticClass();
    FlameMan::GetStaticClass();
    NinjaRopeGraphicsMan::GetStaticClass();
    // The bodies' base and the explosion manager.
    DestructibleEntity::GetStaticClass();
    ExplosionMan::GetStaticClass();
    // PhysicsEntity and LandPhysicsEntity have no include of their own name either and rely on
    // another header above to declare them, while OceanPhysicsEntity is included directly.
    PhysicsEntity::GetStaticClass();
    LandPhysicsEntity::GetStaticClass();
    OceanPhysicsEntity::GetStaticClass();
    // The rope logic the rope gadget and the roped animals make by class id.
    NinjaRopePhysics::GetStaticClass();
    // Of the two rope logics, this is the one whose header is included by name; NinjaRopePhysics
    // is declared through another include.
    GoatRopePhysics::GetStaticClass();
    // The creature's poser and the neighbours it makes or reaches by class id.
    SkurlPoserCore::GetStaticClass();
    // SkurlPoserCore and SkurlPoser are separate records and each is named, although one include
    // serves under the poser's name.
    SkurlPoser::GetStaticClass();
    BaseMesh::GetStaticClass();
    EffectsMan::GetStaticClass();
    SkurlSpeechMan::GetStaticClass();
    SkurlTracker::GetStaticClass();
    SkurlSelectHelper::GetStaticClass();
    // The count comes from the chain and not from the calls above, so naming a class twice does
    // not raise it, and records that were linked without being named here are counted as well.
    uint32_t count = 0;
    // The walk reads the links and changes nothing. It ends at the record whose link is null, so
    // the chain must not loop, and no record should be added while it runs. With A linked to B, B
    // to C and C to null, the body runs three times and count ends at 3.
    for (HuxClass* record = HuxClass::GetStartupChainHead(); record != nullptr; record = record->GetLink())
        ++count;
    // An empty chain gives 0. The total covers whatever is on the chain, so do not expect it to
    // equal the number of classes named above.
    return count;
}
