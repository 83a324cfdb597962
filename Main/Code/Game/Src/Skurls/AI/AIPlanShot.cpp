// The shot planner: the chosen shot expanded into the commands of its equipment. Every
// sequence is a list pushed bottom first, so the stack runs it from its last entry: most start
// by walking to the shot's node and selecting the equipment, and end with the retreat. The
// lists share a few runs of commands, written once as markers the expansion replaces.
#include <cstring>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AITurnCommandKit.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "HuxScript/Datum.h"

using namespace AITurnCommandKit;

namespace
{
// The time-left threshold a re-think works to, and a shotgun's (it plays out its second shot).
constexpr float kRethinkSecsLeft = 10.0f;

// The shared runs: family 15 is no command's.
enum SharedRun : uint32_t
{
    // The markers start at 0xF000 so that a list can mix them with commands in one uint32_t array.
    // LayOne pushes whatever its switch does not name as a plain command, so a new marker needs
    // its own case there.
    kShared_Tail = 0xF000,   // select the equipment after walking to the shot's node
    kShared_Fire,            // press, one update, release, one second
    kShared_AimFace,         // face, (a static gun settles), aim
    kShared_Target,          // select the target, wait for the gadget, retreat
    kShared_Rethink,         // start the turn's thinking again and take the shot it chooses
    kShared_LaunchFire,      // charge, or one press for a shot without a power range
    kShared_DropFire,        // one press for a shot fired on foot
    // Zero ends every list, and Lay stops at the first one it meets, so a command valued 0 could
    // not be laid through a list.
    kShared_End = 0,
};

// The way an equipment is played, shared by those that need the same commands. FindSequence gives
// the value for an equipment and SequenceList gives its list, so a new value needs a case there or
// it lays nothing.
enum Sequence : uint32_t
{
    kSeq_Launch,
    kSeq_Shotgun,
    kSeq_JetPack,
    kSeq_Sentry,
    kSeq_Melee,
    kSeq_Bat,
    kSeq_Magnet,
    kSeq_Placed,
    kSeq_Sheep,
    kSeq_SuperSheep,
    kSeq_OldLady,
    kSeq_AirRaid,
    kSeq_Bunker,
    kSeq_OMG,
    kSeq_Homing,
    kSeq_Donkey,
    kSeq_SkipGo,
    kSeq_Rope,
    kSeq_BlowTorch,
    kSeq_Teleport,
    kSeq_SkurlSelect,
    kSeq_Helicopter,
    kSeq_Sniper,
    kSeq_MachineGun,
    kSeq_None,
};

// Ties an equipment to its sequence by name instead of id. A renamed equipment still compiles but
// no longer matches its row.
struct EquipRow
{
    const char* name;
    Sequence sequence;
};

// The match is exact and case sensitive, and the first row wins. An equipment with no row here
// ends up as kSeq_None, which makes LayShotSequence return false and PlanShot redo the whole plan.
constexpr EquipRow kEquipRows[] = {
    {"Bazooka", kSeq_Launch}, {"Grenade", kSeq_Launch}, {"ClusterBomb", kSeq_Launch},
    {"BananaBomb", kSeq_Launch}, {"HolyHandGrenade", kSeq_Launch}, {"DodgyPhoneBattery", kSeq_Launch},
    {"UnwantedPresent", kSeq_Launch}, {"BazookaPie", kSeq_Launch}, {"GasGrenade", kSeq_Launch},
    {"SuperBananaBomb", kSeq_Launch}, {"TankGun", kSeq_Launch}, {"StaticMortarGun", kSeq_Launch},
    {"StaticFlameThrower", kSeq_Launch}, {"Shotgun", kSeq_Shotgun}, {"LaserSightedShotgun", kSeq_Shotgun},
    {"Jetpack", kSeq_JetPack}, {"JetpackDropTank", kSeq_JetPack}, {"SentryGun", kSeq_Sentry},
    {"FirePunch", kSeq_Melee}, {"Prod", kSeq_Melee}, {"MechSlam", kSeq_Melee}, {"BaseballBat", kSeq_Bat},
    {"Electromagnet", kSeq_Magnet}, {"Dynamite", kSeq_Placed}, {"Mine", kSeq_Placed}, {"MingVase", kSeq_Placed},
    {"TankMine", kSeq_Placed}, {"Sheep", kSeq_Sheep}, {"SuperSheep", kSeq_SuperSheep}, {"OldLady", kSeq_OldLady},
    {"AirStrike", kSeq_AirRaid}, {"CarpetBomb", kSeq_AirRaid}, {"BunkerBuster", kSeq_Bunker},
    {"MegaBunkerBuster", kSeq_Bunker}, {"OMGStrike", kSeq_OMG}, {"HomingMissile", kSeq_Homing},
    {"HomingClustile", kSeq_Homing}, {"Donkey", kSeq_Donkey}, {"Devezoruva", kSeq_SkipGo},
    {"SkipGo", kSeq_SkipGo}, {"NinjaRope", kSeq_Rope}, {"NinjaRopeEasy", kSeq_Rope}, {"BlowTorch", kSeq_BlowTorch},
    {"FullBlowTorch", kSeq_BlowTorch}, {"Teleport", kSeq_Teleport}, {"SkurlSelect", kSeq_SkurlSelect},
    {"HelicopterGun", kSeq_Helicopter}, {"StaticSniperGun", kSeq_Sniper}, {"Uzi", kSeq_MachineGun},
    {"Minigun", kSeq_MachineGun}, {"StaticMachineGun", kSeq_MachineGun},
};

// Resolves the id to its name and scans the table in order. An id without a name and a name
// without a row both give kSeq_None.
Sequence FindSequence(uint32_t equip)
{
    const char* name = GetEquipName(equip);
    // strcmp must not be given a null pointer, so this test has to come before the scan.
    if (name == nullptr)
        return kSeq_None;
    for (const EquipRow& row : kEquipRows)
        if (std::strcmp(row.name, name) == 0)
            return row.sequence;
    return kSeq_None;
}

// The lists, bottom first, each ended by kShared_End.
// clang-format off
constexpr uint32_t kLaunch[] = {kAICommand_Think_RetreatQuick, kAICommand_Wait_OneUpdate, kAICommand_Wait_EquipDeployed,
    kShared_LaunchFire, kShared_AimFace, kAICommand_Shot_SetFuseTime, kShared_Tail, kShared_End};
// Runs as walk, select, face, aim, fire, then waits until the gun is deployed, a second has
// passed, the skurl is idle and it is in turn. The bottom entry is the take-next-shot command, for
// which SequenceList picks kShotgunNext.
constexpr uint32_t kShotgunFirst[] = {kAICommand_Shot_TakeNextShot, kAICommand_Wait_InTurn, kAICommand_Wait_SkurlIdle,
    kAICommand_Wait_OneSecond, kAICommand_Wait_EquipDeployed, kShared_Fire, kAICommand_Shot_Aim,
    kAICommand_Shot_FaceShotDirection, kAICommand_Shot_SelectEquip, kAICommand_Move_ShotWalk, kShared_End};
// The next shot is searched for first, because the walk, the facing and the aim that follow depend
// on it. There is no select: the first list has already selected the gun.
constexpr uint32_t kShotgunNext[] = {kAICommand_Think_RetreatFull, kAICommand_Wait_EquipDeployed, kShared_Fire,
    kAICommand_Shot_Aim, kAICommand_Shot_FaceShotDirection, kAICommand_Move_ShotWalk, kAICommand_Think_FindNextShot,
    kShared_End};
// One press and release comes before the flight and another after it. The rethink lies at the
// bottom, so the shot is chosen from wherever the flight ended.
constexpr uint32_t kJetPack[] = {kShared_Rethink, kAICommand_Pad_ReleaseFireBtn, kAICommand_Pad_PressFireBtn,
    kAICommand_Move_JetPack, kAICommand_Pad_ReleaseFireBtn, kAICommand_Pad_PressFireBtn, kAICommand_Shot_SelectEquip,
    kShared_End};
constexpr uint32_t kSentry[] = {kAICommand_Think_RetreatFull, kAICommand_Wait_OneSecond, kAICommand_Wait_EquipDeployed,
    kAICommand_Pad_ReleaseFireBtn, kAICommand_Pad_PressFireBtn, kAICommand_Shot_FaceShotDirection, kShared_Tail,
    kShared_End};
// Faces the target but has no aim step. One update passes before the press and one between press
// and release.
constexpr uint32_t kMelee[] = {kAICommand_Think_RetreatFull, kAICommand_Wait_SkurlIdle, kAICommand_Wait_EquipDeployed,
    kAICommand_Pad_ReleaseFireBtn, kAICommand_Wait_OneUpdate, kAICommand_Pad_PressFireBtn, kAICommand_Wait_OneUpdate,
    kAICommand_Shot_FaceShotDirection, kShared_Tail, kShared_End};
// Unlike kMelee it aims after facing, and the press follows the aim directly.
constexpr uint32_t kBat[] = {kAICommand_Think_RetreatFull, kAICommand_Wait_SkurlIdle, kAICommand_Wait_EquipDeployed,
    kAICommand_Pad_ReleaseFireBtn, kAICommand_Wait_OneUpdate, kAICommand_Pad_PressFireBtn, kAICommand_Shot_Aim,
    kAICommand_Shot_FaceShotDirection, kShared_Tail, kShared_End};
// The mode is set after the equipment is selected and before the press, so the press acts with the
// mode already chosen.
constexpr uint32_t kMagnet[] = {kAICommand_Think_RetreatFull, kAICommand_Wait_EquipDeployed,
    kAICommand_Pad_ReleaseFireBtn, kAICommand_Pad_PressFireBtn, kAICommand_Shot_SetElectromagnetMode,
    kAICommand_Shot_FaceShotDirection, kShared_Tail, kShared_End};
// The dynamite think runs before the press, while the skurl still stands at the node. After the
// release and the deployed wait, the walk is scored first and then walked, in place of the single
// retreat think other lists end with.
constexpr uint32_t kPlaced[] = {kAICommand_Move_RetreatWalk, kAICommand_Think_ScoreDynamiteWalk,
    kAICommand_Wait_EquipDeployed, kAICommand_Pad_ReleaseFireBtn, kAICommand_Wait_OneUpdate, kAICommand_Wait_OneUpdate,
    kAICommand_Wait_OneUpdate, kAICommand_Pad_PressFireBtn, kAICommand_Think_Dynamite, kAICommand_Shot_FaceShotDirection,
    kShared_Tail, kShared_End};
// Two presses: the first release is followed by the wait for the detonation time, and only then
// comes the second press and release. The retreat is thought out last.
constexpr uint32_t kSheep[] = {kAICommand_Think_RetreatFull, kAICommand_Pad_ReleaseFireBtn, kAICommand_Pad_PressFireBtn,
    kAICommand_Wait_DetonationTime, kAICommand_Pad_ReleaseFireBtn, kAICommand_Pad_PressFireBtn,
    kAICommand_Shot_FaceShotDirection, kShared_Tail, kShared_End};
// Ends on the release: this list lays no deployed wait and no retreat.
constexpr uint32_t kSuperSheep[] = {kAICommand_Pad_ReleaseFireBtn, kAICommand_Pad_PressFireBtn, kAICommand_Shot_Target,
    kAICommand_Shot_FaceShotDirection, kShared_Tail, kShared_End};
constexpr uint32_t kOldLady[] = {kAICommand_Think_RetreatFull, kAICommand_Wait_EquipDeployed,
    kAICommand_Pad_ReleaseFireBtn, kAICommand_Pad_PressFireBtn, kAICommand_Shot_FaceShotDirection, kShared_Tail,
    kShared_End};
// The direction is set before the target is chosen, and the shared target run then confirms both.
constexpr uint32_t kAirRaid[] = {kShared_Target, kAICommand_Shot_Target, kAICommand_Shot_SetAirRaidDirection, kShared_Tail,
    kShared_End};
constexpr uint32_t kBunker[] = {kShared_Target, kAICommand_Shot_Target, kShared_Tail, kShared_End};
// The same as the air raid, except that the gadget must respond after the select before the
// direction is set.
constexpr uint32_t kOMG[] = {kShared_Target, kAICommand_Shot_Target, kAICommand_Shot_SetAirRaidDirection,
    kAICommand_Wait_GadgetResponded, kShared_Tail, kShared_End};
// The target select's confirm takes the homing gadget on into its aim, where a fire press starts
// the launch: a fire press and release between the confirm and the aim would launch the missile
// unaimed at almost no power. The aim follows the confirm, as the donkey's does.
constexpr uint32_t kHoming[] = {kAICommand_Think_RetreatQuick, kAICommand_Wait_OneUpdate, kAICommand_Wait_OneUpdate,
    kAICommand_Wait_EquipDeployed, kAICommand_Shot_PowerUp, kAICommand_Shot_Aim, kAICommand_Pad_ReleaseTargetSelect, kAICommand_Wait_GadgetResponded,
    kAICommand_Pad_PressTargetSelect, kAICommand_Wait_OneSecond, kAICommand_Wait_OneSecond, kAICommand_Shot_Target,
    kAICommand_Shot_SelectEquip, kAICommand_Shot_FaceShotDirection, kAICommand_Move_ShotWalk, kShared_End};
// Matches kHoming but for the two single-update waits before the retreat. In both, facing comes
// before the select, so neither can use kShared_Tail, which selects straight after the walk.
constexpr uint32_t kDonkey[] = {kAICommand_Think_RetreatQuick, kAICommand_Wait_EquipDeployed, kAICommand_Shot_PowerUp,
    kAICommand_Shot_Aim, kAICommand_Pad_ReleaseTargetSelect, kAICommand_Wait_GadgetResponded,
    kAICommand_Pad_PressTargetSelect, kAICommand_Wait_OneSecond, kAICommand_Wait_OneSecond, kAICommand_Shot_Target,
    kAICommand_Shot_SelectEquip, kAICommand_Shot_FaceShotDirection, kAICommand_Move_ShotWalk, kShared_End};
// Aboard a vehicle the drop-fire marker expands to nothing, which leaves only the walk and the
// select.
constexpr uint32_t kSkipGo[] = {kShared_DropFire, kAICommand_Shot_SelectEquip, kAICommand_Move_ShotWalk, kShared_End};
// Faces, swings, then thinks again. The list itself holds no select and no fire press.
constexpr uint32_t kRope[] = {kShared_Rethink, kAICommand_Move_Rope, kAICommand_Shot_FaceShotDirection, kShared_End};
// The release waits for the gadget to respond to the press, and the dig starts only after that
// release.
constexpr uint32_t kBlowTorch[] = {kAICommand_Think_RetreatQuick, kAICommand_Wait_EquipDeployed, kAICommand_Move_Dig,
    kAICommand_Pad_ReleaseFireBtn, kAICommand_Wait_GadgetResponded, kAICommand_Pad_PressFireBtn, kAICommand_Shot_Aim,
    kAICommand_Shot_FaceShotDirection, kShared_Tail, kShared_End};
// There is no walk to a node and no retreat: select, target, two seconds, then the confirm, held
// until the gadget has responded.
constexpr uint32_t kTeleport[] = {kAICommand_Pad_ReleaseTargetSelect, kAICommand_Wait_GadgetResponded,
    kAICommand_Pad_PressTargetSelect, kAICommand_Wait_OneSecond, kAICommand_Wait_OneSecond, kAICommand_Shot_Target,
    kAICommand_Shot_SelectEquip, kShared_End};
// After the selection is confirmed and a second has passed, the six bottom entries think the turn
// through again. They are the same six, in the same order, that AIProcessor::StartTurn pushes, so
// a change to one usually belongs in the other.
constexpr uint32_t kSkurlSelect[] = {kAICommand_Shot_TakeShot, kAICommand_Pad_CancelHotseat,
    kAICommand_Think_FindBestShot, kAICommand_Think_CrateSearch, kAICommand_Think_AssessSituation,
    kAICommand_Think_Reset, kAICommand_Wait_OneSecond, kAICommand_Pad_ReleaseSkurlSelectSelect,
    kAICommand_Wait_GadgetResponded, kAICommand_Pad_PressSkurlSelectSelect, kAICommand_Wait_OneSecond,
    kAICommand_Shot_SkurlSelectTarget, kAICommand_Wait_OneSecond, kAICommand_Shot_SelectEquip, kShared_End};
constexpr uint32_t kHelicopter[] = {kAICommand_Think_RetreatFull, kAICommand_Move_ShotWalk, kShared_End};
// The settling waits are written out here, with the same entries as kStaticGunSettle. It therefore
// settles whatever IsStaticGunEquip says, as it does not use kShared_AimFace.
constexpr uint32_t kSniper[] = {kAICommand_Think_RetreatFull, kAICommand_Wait_EquipDeployed, kShared_Fire,
    kAICommand_Shot_Aim, kAICommand_Wait_OneSecond, kAICommand_Wait_OneUpdate, kAICommand_Wait_OneSecond,
    kAICommand_Shot_FaceShotDirection, kAICommand_Shot_SelectEquip, kAICommand_Move_ShotWalk, kShared_End};
// The aim is adjusted after the fire button is released, then a short wait follows before the
// deployed wait and the retreat.
constexpr uint32_t kMachineGun[] = {kAICommand_Think_RetreatFull, kAICommand_Wait_EquipDeployed,
    kAICommand_Wait_OneSecond, kAICommand_Wait_OneUpdate, kAICommand_Shot_AdjustAim, kAICommand_Pad_ReleaseFireBtn,
    kAICommand_Wait_GadgetResponded, kAICommand_Pad_PressFireBtn, kShared_AimFace, kShared_Tail, kShared_End};

// Select is pushed first and the walk on top of it, so the walk runs first.
constexpr uint32_t kTail[] = {kAICommand_Shot_SelectEquip, kAICommand_Move_ShotWalk, kShared_End};
// From the top this is one second of waiting, the press, one update and the release. The update
// between keeps press and release from falling together.
constexpr uint32_t kFire[] = {kAICommand_Pad_ReleaseFireBtn, kAICommand_Wait_OneUpdate, kAICommand_Pad_PressFireBtn,
    kAICommand_Wait_OneSecond, kShared_End};
// Waits two seconds before the confirm and holds it for three updates, so the press is seen before
// the release.
constexpr uint32_t kTarget[] = {kAICommand_Think_RetreatQuick, kAICommand_Wait_EquipDeployed,
    kAICommand_Pad_ReleaseTargetSelect, kAICommand_Wait_OneUpdate, kAICommand_Wait_OneUpdate, kAICommand_Wait_OneUpdate,
    kAICommand_Pad_PressTargetSelect, kAICommand_Wait_OneSecond, kAICommand_Wait_OneSecond, kShared_End};
// Waits for the skurl to be idle, then starts, resets and picks equipment with utilities
// forbidden. Forbidding them matters to the jet pack and rope lists, which end in this run and
// could otherwise choose another move of that kind.
constexpr uint32_t kRethink[] = {kAICommand_Shot_TakeShot, kAICommand_Think_ChooseShot, kAICommand_Think_TestSkipGo,
    kAICommand_Think_TestSkurlSelect, kAICommand_Think_PickEquip, kAICommand_Think_ForbidUtilities,
    kAICommand_Think_NoSearch, kAICommand_Think_Reset, kAICommand_Think_Start, kAICommand_Wait_SkurlIdle, kShared_End};
constexpr uint32_t kLaunchPress[] = {kAICommand_Pad_ReleaseFireBtn, kAICommand_Wait_OneUpdate,
    kAICommand_Pad_PressFireBtn, kShared_End};
// Held two updates longer than kLaunchPress and preceded by a second of waiting.
constexpr uint32_t kDropPress[] = {kAICommand_Pad_ReleaseFireBtn, kAICommand_Wait_OneUpdate, kAICommand_Wait_OneUpdate,
    kAICommand_Wait_OneUpdate, kAICommand_Pad_PressFireBtn, kAICommand_Wait_OneSecond, kShared_End};
constexpr uint32_t kStaticGunSettle[] = {kAICommand_Wait_OneSecond, kAICommand_Wait_OneUpdate, kAICommand_Wait_OneSecond,
    kShared_End};
// clang-format on

const uint32_t* SequenceList(Sequence sequence, uint32_t command)
{
    switch (sequence)
    {
    case kSeq_Launch: return kLaunch;
    case kSeq_Shotgun:
        // The command tells the two shots apart, since both have the same equipment and sequence.
        if (command == kAICommand_Shot_TakeShot)
            return kShotgunFirst;
        // Any other command gives null for a shotgun. LayShotSequence then lays nothing and still
        // returns true.
        return command == kAICommand_Shot_TakeNextShot ? kShotgunNext : nullptr;
    case kSeq_JetPack: return kJetPack;
    case kSeq_Sentry: return kSentry;
    case kSeq_Melee: return kMelee;
    case kSeq_Bat: return kBat;
    case kSeq_Magnet: return kMagnet;
    case kSeq_Placed: return kPlaced;
    case kSeq_Sheep: return kSheep;
    case kSeq_SuperSheep: return kSuperSheep;
    case kSeq_OldLady: return kOldLady;
    case kSeq_AirRaid: return kAirRaid;
    case kSeq_Bunker: return kBunker;
    case kSeq_OMG: return kOMG;
    case kSeq_Homing: return kHoming;
    case kSeq_Donkey: return kDonkey;
    case kSeq_SkipGo: return kSkipGo;
    case kSeq_Rope: return kRope;
    case kSeq_BlowTorch: return kBlowTorch;
    case kSeq_Teleport: return kTeleport;
    case kSeq_SkurlSelect: return kSkurlSelect;
    case kSeq_Helicopter: return kHelicopter;
    case kSeq_Sniper: return kSniper;
    case kSeq_MachineGun: return kMachineGun;
    case kSeq_None: break;
    }
    return nullptr;
}

// Turns a list into pushes on the plan. It holds references only and serves a single
// LayShotSequence call, so the plan, state and shot must outlive it.
struct Expansion
{
    AIPlanStack& plan;
    AITurnState& state;
    const AIShot& shot;
    bool onFoot;

    // Lay and LayOne call each other, so a marker inside a shared run would be expanded as well. A
    // run must never contain its own marker, or the expansion would not end.
    void Lay(const uint32_t* list)
    {
        for (; *list != kShared_End; ++list)
            LayOne(*list);
    }
    // Entries are pushed in list order, which is the reverse of the order they run in. For example
    // kShared_Tail pushes select, then walk, and the walk is on top.
    void LayOne(uint32_t entry)
    {
        switch (entry)
        {
        case kShared_Tail: Lay(kTail); return;
        case kShared_Fire: Lay(kFire); return;
        case kShared_Target: Lay(kTarget); return;
        case kShared_Rethink:
            // The threshold is set while the list is laid, so it already holds during the flight
            // or swing that runs before the rethink.
            state.timeLeftThreshold = kRethinkSecsLeft;
            Lay(kRethink);
            return;
        case kShared_AimFace:
            // Aim is pushed first so that it runs last, after the facing and any settling of a
            // static gun.
            Push(plan, kAICommand_Shot_Aim);
            if (IsStaticGunEquip(shot.equip))
                Lay(kStaticGunSettle);
            Push(plan, kAICommand_Shot_FaceShotDirection);
            return;
        case kShared_LaunchFire:
            // With a power range the power-up command takes the place of the plain press, release
            // and the update between them.
            if (shot.hasPowerRange != 0)
                Push(plan, kAICommand_Shot_PowerUp);
            else
                Lay(kLaunchPress);
            return;
        case kShared_DropFire:
            if (onFoot)
                Lay(kDropPress);
            return;
        default:
            Push(plan, AICommand(entry));
            return;
        }
    }
};

// The fuse-time helper takes the equipment's settings and the fuse nearest the shot's.
void LoadFuse(FuseTimeHelper* helper, const AIShot& shot)
{
    // The definition may be null, and the section is looked up only when it is not.
    const HuxScript::Datum* definition = GetEquipDatum(shot.equip);
    // The helper reads its section and keeps no hold on it.
    HuxScript::Datum* section = definition != nullptr ? const_cast<HuxScript::Datum*>(definition)->Find("Gadget") : nullptr;
    // Without a helper or a Gadget section the fuse setting stays as it was.
    if (helper == nullptr || section == nullptr)
        return;
    // The settings must be loaded first, since the nearest fuse is picked from them.
    helper->Load(section, 0);
    helper->SelectNearest(shot.fuseTime);
}

// Only reports: the plan already laid is left as it is.
void TraceIfNotAllowed(uint32_t equip)
{
    const TeamLogic* teams = TeamLogic::Get();
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // The team is tested as a signed number before it is cast, because a negative one would become
    // a huge index.
    if (teams == nullptr || team < 0 || team >= int32_t(AIMan::kTeams) || equip >= AIProcessor::kEquipCount)
        return;
    if (teams->IsEquipAvailable(uint32_t(team), equip, true))
        return;
    AIMan::Trace("AI is using an equip %s[%d] that it's not allowed to use! (ammo:%d, delay:%d)", GetEquipName(equip),
                 int32_t(equip), int32_t(teams->GetAmmo(uint32_t(team), equip)),
                 int32_t(teams->GetDelay(uint32_t(team), equip)));
}
} // namespace

// Lays the commands for the shot on top of whatever the plan holds. False means only that the
// equipment has no sequence, and in that case neither plan nor state has been touched.
bool AITurnCommands::LayShotSequence(AIProcessor& processor, const AIShot& shot, uint32_t command)
{
    const Sequence sequence = FindSequence(shot.equip);
    if (sequence == kSeq_None)
        return false;
    AITurnState& state = processor.GetState();
    AIShotMan& shots = Shots(processor);
    // A launch node of -1 means there is none and counts as on foot. It is tested first so that
    // GetVehicle is never asked about node -1.
    const bool onFoot = shot.launchNode == -1 || processor.GetMoveSearch().GetVehicle(shot.launchNode) == -1;
    switch (sequence)
    {
    case kSeq_Launch:
        // The helper is loaded here, before the plan's set-fuse-time command can run.
        LoadFuse(processor.GetFuseHelper(), shot);
        break;
    case kSeq_Shotgun:
        // The first shot drops the time-left threshold to 0 and the second moves the shot phase to
        // 2. RedoPlan reads that phase, so an abort from then on looks for a next shot instead of
        // starting the turn's thinking over.
        if (command == kAICommand_Shot_TakeShot)
            state.timeLeftThreshold = 0.0f;
        else if (command == kAICommand_Shot_TakeNextShot)
            shots.SetShotPhase(2);
        break;
    case kSeq_SkurlSelect:
        // Recorded while the list is laid, so the thinking at the bottom of that same list already
        // sees the selection as done.
        state.skurlSelectDone = true;
        state.searchSkipped = false;
        break;
    default:
        break;
    }
    if (const uint32_t* list = SequenceList(sequence, command))
    {
        Expansion expansion{processor.GetPlan(), state, shot, onFoot};
        expansion.Lay(list);
    }
    return true;
}

// Takes the chosen shot, or a reset one if none was chosen, and expands it for m_shotCommand. If
// the equipment has no sequence the plan is redone, otherwise the shot may be checked against the
// team's stock.
void AITurnCommands::PlanShot(AIProcessor& processor)
{
    AIShotMan& shots = Shots(processor);
    AIShot fallback;
    fallback.Reset();
    const AIShot* chosen = shots.GetChosenShot();
    const AIShot& shot = chosen != nullptr ? *chosen : fallback;
    if (Skurl* skurl = processor.GetCurrentSkurl())
        skurl->ClearThoughtRequests();
    // From here FrameUpdate stops showing thoughts, except during the dynamite think. If laying
    // fails, RedoPlan clears the flag again through ResetPlan.
    processor.GetState().shotCommitted = true;
    if (!LayShotSequence(processor, shot, m_shotCommand))
    {
        // The trace reads the shot before RedoPlan, which resets the shots that the reference may
        // point into.
        const char* name = GetEquipName(shot.equip);
        AIMan::Trace("AI tried to use an UNSUPPORTED equip! -- %s[%d]\n", name != nullptr ? name : "?",
                     int32_t(shot.equip));
        processor.RedoPlan();
        return;
    }
    // Read after the laying, so a phase of 2 set by this very call is already seen and the second
    // shotgun shot is not checked.
    const uint32_t phase = shots.GetShotPhase();
    if (phase == 1 || phase == 2 || shot.equip == kEquip_SkipGo || shot.equip == GameVars::GetDebugWeapon())
        return;
    TraceIfNotAllowed(shot.equip);
}
