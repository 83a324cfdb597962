/*
 * Answers two questions about a command code: its name, by a linear search of a table expanded
 * from the header's list, and its simulation kind, by a family test followed by a switch.
 */
#include "Skurls/AI/AICommand.h"

namespace
{
struct CommandName
{
    uint32_t code;
    const char* name;
};

// The row swaps the arguments and quotes the name, so 0x1001 is stored beside the text
// "kAICommand_Think_Search".
#define HUX_AI_COMMAND_ROW(name, code) {code, #name},
constexpr CommandName kCommandNames[] = {HUX_AI_COMMANDS(HUX_AI_COMMAND_ROW)};
#undef HUX_AI_COMMAND_ROW
} // namespace

const char* GetAICommandName(uint32_t command)
{
    for (const CommandName& row : kCommandNames)
        if (row.code == command)
            return row.name;
    return nullptr;
}

SimulationKind GetAIThinkKind(uint32_t command)
{
    if (!IsAIThinkCommand(command))
        return kSimulationKind_None;
    switch (command)
    {
    case kAICommand_Think_Search:
    case kAICommand_Think_NoSearch:
    case kAICommand_Think_CrateSearch:
    case kAICommand_Think_ReachedCrate:
    case kAICommand_Think_AssessSituation:
    case kAICommand_Think_RetreatQuick:
    case kAICommand_Think_RetreatFull:
    case kAICommand_Think_Dynamite:
    case kAICommand_Think_ScoreDynamiteWalk:
        return kSimulationKind_Traversal;
    case kAICommand_Think_TestSkipGo:
    case kAICommand_Think_TestSkurlSelect:
    case kAICommand_Think_TestEquip:
    case kAICommand_Think_ChooseShot:
        return kSimulationKind_Shot;
    default:
        // Listed think codes without a case, such as 0x1000, end here, and so do unlisted ones
        // such as 0x1008.
        return kSimulationKind_Legacy;
    }
}
