// The computer player's commands: a 16-bit code whose top four bits name the family (1 think,
// 2 wait, 3 move, 4 pad, 5 shot) and whose low twelve bits number it within the family. One table
// gives every code its name; each think command also names the simulation kind it works in.
#pragma once

#include <cstdint>

// clang-format off
#define HUX_AI_COMMANDS(X) \
    X(kAICommand_Think_Reset, 0x1000) \
    X(kAICommand_Think_Search, 0x1001) \
    X(kAICommand_Think_NoSearch, 0x1002) \
    X(kAICommand_Think_PickEquip, 0x1003) \
    X(kAICommand_Think_TestSkipGo, 0x1004) \
    X(kAICommand_Think_TestSkurlSelect, 0x1005) \
    X(kAICommand_Think_TestEquip, 0x1006) \
    X(kAICommand_Think_ForbidUtilities, 0x1007) \
    X(kAICommand_Think_FindBestShot, 0x1009) \
    X(kAICommand_Think_RedoFindBestShot, 0x100A) \
    X(kAICommand_Think_FindNextShot, 0x100B) \
    X(kAICommand_Think_CrateSearch, 0x100C) \
    X(kAICommand_Think_ReachedCrate, 0x100D) \
    X(kAICommand_Think_AssessSituation, 0x100F) \
    X(kAICommand_Think_Start, 0x1010) \
    X(kAICommand_Think_RetreatQuick, 0x1011) \
    X(kAICommand_Think_RetreatFull, 0x1012) \
    X(kAICommand_Think_Dynamite, 0x1013) \
    X(kAICommand_Think_ScoreDynamiteWalk, 0x1014) \
    X(kAICommand_Think_ChooseShot, 0x1015) \
    X(kAICommand_Wait_SkurlIdle, 0x2000) \
    X(kAICommand_Wait_EquipDeployed, 0x2001) \
    X(kAICommand_Wait_DetonationTime, 0x2002) \
    X(kAICommand_Wait_NoActivity, 0x2003) \
    X(kAICommand_Wait_OneSecond, 0x2004) \
    X(kAICommand_Wait_OneUpdate, 0x2005) \
    X(kAICommand_Wait_ActivitySecond, 0x2006) \
    X(kAICommand_Wait_SkurlReady, 0x2009) \
    X(kAICommand_Wait_GadgetResponded, 0x200A) \
    X(kAICommand_Wait_AttachGadgetWatcher, 0x200B) \
    X(kAICommand_Wait_SkurlIdle_ReleaseInputs, 0x200C) \
    X(kAICommand_Wait_SkurlLeftGround_ReleaseInputs, 0x200D) \
    X(kAICommand_Wait_SkurlOnGround, 0x200E) \
    X(kAICommand_Wait_SkurlLanded_ReleaseInputs, 0x200F) \
    X(kAICommand_Wait_NotMovingUp, 0x2010) \
    X(kAICommand_Wait_GlideRelease, 0x2011) \
    X(kAICommand_Wait_FacingRight, 0x2012) \
    X(kAICommand_Wait_FacingLeft, 0x2013) \
    X(kAICommand_Wait_SkurlSelectReady, 0x2014) \
    X(kAICommand_Wait_InTurn, 0x2015) \
    X(kAICommand_Move_WalkLeft, 0x3000) \
    X(kAICommand_Move_WalkRight, 0x3001) \
    X(kAICommand_Move_CruiseLeft, 0x3002) \
    X(kAICommand_Move_CruiseRight, 0x3003) \
    X(kAICommand_Move_JumpLeft, 0x3006) \
    X(kAICommand_Move_JumpLeft_MinTouch, 0x3007) \
    X(kAICommand_Move_JumpLeft_MaxTouch, 0x3008) \
    X(kAICommand_Move_JumpRight, 0x3009) \
    X(kAICommand_Move_JumpRight_MinTouch, 0x300A) \
    X(kAICommand_Move_JumpRight_MaxTouch, 0x300B) \
    X(kAICommand_Move_GlideFwdLeft, 0x300C) \
    X(kAICommand_Move_GlideUpLeft, 0x300D) \
    X(kAICommand_Move_GlideFwdRight, 0x300E) \
    X(kAICommand_Move_GlideUpRight, 0x300F) \
    X(kAICommand_Move_FlipLeft, 0x3010) \
    X(kAICommand_Move_FlipRight, 0x3011) \
    X(kAICommand_Move_EnterVehicle, 0x3012) \
    X(kAICommand_Move_ExitVehicle, 0x3013) \
    X(kAICommand_Move_Fly, 0x3014) \
    X(kAICommand_Move_StartHoverMode, 0x3015) \
    X(kAICommand_Move_StopHoverMode, 0x3016) \
    X(kAICommand_Move_JetPack, 0x3017) \
    X(kAICommand_Move_Rope, 0x3018) \
    X(kAICommand_Move_ShotWalk, 0x3019) \
    X(kAICommand_Move_RetreatWalk, 0x301A) \
    X(kAICommand_Move_CrateWalk, 0x301B) \
    X(kAICommand_Move_Dig, 0x301C) \
    X(kAICommand_Move_CheckResult, 0x301D) \
    X(kAICommand_Move_SelectParachute, 0x301E) \
    X(kAICommand_Move_SelectJetpack, 0x301F) \
    X(kAICommand_Move_DeactivateJetPack, 0x3020) \
    X(kAICommand_Pad_PressLeft, 0x4000) \
    X(kAICommand_Pad_ReleaseLeft, 0x4001) \
    X(kAICommand_Pad_PressRight, 0x4002) \
    X(kAICommand_Pad_ReleaseRight, 0x4003) \
    X(kAICommand_Pad_PressUp, 0x4004) \
    X(kAICommand_Pad_ReleaseUpDown, 0x4005) \
    X(kAICommand_Pad_PressDown, 0x4006) \
    X(kAICommand_Pad_ReleaseDown, 0x4007) \
    X(kAICommand_Pad_PressJumpBtn, 0x4008) \
    X(kAICommand_Pad_ReleaseJumpBtn, 0x4009) \
    X(kAICommand_Pad_PressBackflipBtn, 0x400A) \
    X(kAICommand_Pad_ReleaseBackflipBtn, 0x400B) \
    X(kAICommand_Pad_PressFireBtn, 0x400C) \
    X(kAICommand_Pad_ReleaseFireBtn, 0x400D) \
    X(kAICommand_Pad_PressTargetSelect, 0x4010) \
    X(kAICommand_Pad_ReleaseTargetSelect, 0x4011) \
    X(kAICommand_Pad_PressSkurlSelectSelect, 0x4012) \
    X(kAICommand_Pad_ReleaseSkurlSelectSelect, 0x4013) \
    X(kAICommand_Pad_PressSkurlSelectCycle, 0x4014) \
    X(kAICommand_Pad_ReleaseSkurlSelectCycle, 0x4015) \
    X(kAICommand_Pad_CancelHotseat, 0x4016) \
    X(kAICommand_Pad_PressFuseNext, 0x4017) \
    X(kAICommand_Pad_ReleaseFuseNext, 0x4018) \
    X(kAICommand_Pad_PressSkurlEnterExitVehicle, 0x4019) \
    X(kAICommand_Pad_ReleaseSkurlEnterExitVehicle, 0x401A) \
    X(kAICommand_Shot_SelectEquip, 0x5000) \
    X(kAICommand_Shot_SetFuseTime, 0x5001) \
    X(kAICommand_Shot_TakeShot, 0x5002) \
    X(kAICommand_Shot_TakeNextShot, 0x5003) \
    X(kAICommand_Shot_Aim, 0x5005) \
    X(kAICommand_Shot_AdjustAim, 0x5006) \
    X(kAICommand_Shot_PowerUp, 0x5007) \
    X(kAICommand_Shot_FaceShotDirection, 0x5008) \
    X(kAICommand_Shot_Target, 0x5009) \
    X(kAICommand_Shot_SetAirRaidDirection, 0x500A) \
    X(kAICommand_Shot_SetElectromagnetMode, 0x500B) \
    X(kAICommand_Shot_SkurlSelectTarget, 0x500C)
// clang-format on

enum AICommand : uint32_t
{
// Turns each row of the list into an enumerator. The name table in the source file expands the
// same list, so a new row reaches both at once. GetAIThinkKind is not built from the list: a new
// think command falls into its Legacy default until a case is added there.
#define HUX_AI_COMMAND_ENUM(name, code) name = code,
    HUX_AI_COMMANDS(HUX_AI_COMMAND_ENUM)
#undef HUX_AI_COMMAND_ENUM
};

// These numbers are compared with the result of GetAICommandFamily, so each must equal the fourth
// hex digit of its commands: 0x2005 shifted right by twelve is 2, a wait. Renumbering one means
// recoding its rows in the list.
enum AICommandFamily : uint32_t
{
    // The family of codes below 0x1000. Peek on an empty command stack returns 0, which therefore
    // decodes to this family and not to a real command.
    kAIFamily_None = 0,
    // The one family IsAIThinkCommand accepts, and so the one for which GetAIThinkKind gives a
    // kind other than none.
    kAIFamily_Think = 1,
    // Listed from 0x2000 to 0x2015 with a gap at 0x2007 and 0x2008; a gap code still decodes to
    // this family but has no name.
    kAIFamily_Wait = 2,
    // Listed from 0x3000 to 0x3020, with 0x3004 and 0x3005 left out.
    kAIFamily_Move = 3,
    // A press code is followed by a release code one higher, 0x400C and 0x400D for the fire
    // button; 0x4016 has no such partner.
    kAIFamily_Pad = 4,
    // Listed from 0x5000 to 0x500C, with 0x5004 left out.
    kAIFamily_Shot = 5,
};

// The worlds a trial of the computer player borrows: none stands for no trial.
enum SimulationKind : uint32_t
{
    // Given for the search, crate, situation, retreat and dynamite think commands. Its value is 0,
    // so zero-filled storage of this type reads as a traversal trial and not as no trial.
    kSimulationKind_Traversal = 0,
    // Given for the skip-go, skurl-select and equip tests and for ChooseShot.
    kSimulationKind_Shot = 1,
    // The fallback within the think family: Reset, Start, PickEquip and the FindBestShot commands
    // get it, as does a think code the list does not hold.
    kSimulationKind_Legacy = 2,
    // The last value and not zero, so a check for no trial must compare with this name; testing
    // for a non-zero kind would take traversal for none.
    kSimulationKind_None = 3,
};

// The top four bits of the low sixteen.
inline uint32_t GetAICommandFamily(uint32_t command)
{
    // The mask drops whatever stands above bit 15: 0x13001 shifts to 0x13 and masks to 3, a move.
    // Without it the result would match no family.
    return (command >> 12) & 0xFu;
}
// Looks at the family digit alone and does not consult the table, so 0x1FFF passes although
// GetAICommandName returns null for it.
inline bool IsAIThinkCommand(uint32_t command)
{
    return GetAICommandFamily(command) == kAIFamily_Think;
}
// The command's name; null for a code the table does not hold.
const char* GetAICommandName(uint32_t command);
// The kind a think command works in (Legacy for the family's unassigned codes); none for any
// other command.
SimulationKind GetAIThinkKind(uint32_t command);
