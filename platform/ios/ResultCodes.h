// The result header: the named results of the platform layer and the online game code, one
// constant per name in every file that includes it. Each file registers the whole list, in this
// order, while its statics are initialised, so every file holds the same codes before its first
// use of them; compare results with these constants. ResultNameTable lists the same names.
#pragma once

#include "ios/ResultRegistry.h"

// One row of the table. The registry finds a code by comparing this text and keeps the pointer
// without copying it, so the text must live as long as the registry, as string literals do.
struct ResultNameEntry
{
    const char* name;
    // Register keeps only the low eight bits and places them above the slot index in the code. The
    // rows here use values from 0 to 9.
    uint32_t category;
};

// The names in registration order with their categories.
inline constexpr ResultNameEntry ResultNameTable[] = {
    {"kResult_Success", 0},
    {"kResult_Running", 0},
    {"kResult_Pending", 0},
    {"kResult_Aborted", 0},
    {"kResult_Failure", 0},
    {"kResult_Expired", 1},
    {"kResult_UnhandledDataPage", 9},
    {"kResult_DataPage_InvalidName", 9},
    {"kResult_DataPage_InvalidSize", 9},
    {"kResult_DataPage_InvalidType", 9},
    {"kResult_CouldntCreateSignal", 6},
    {"kResult_CouldntCreateThread", 6},
    {"kResult_CouldntSignalThread", 6},
    {"kResult_PipeOverflow", 1},
    {"kResult_NoSwitchFound", 9},
    {"kResult_MultipleSwitchsFound", 9},
    {"kResult_SwitchNotFound", 9},
    {"kResult_NoGamersLoggedIn", 4},
    {"kResult_GamerLoggedOut", 4},
    {"kResult_OpenReqTimedOut", 4},
    {"kResult_FailedToAnnounceMatch", 3},
    {"kResult_FailedDiscoveringMatch", 3},
    {"kResult_MatchNotFound", 2},
    {"kResult_ProtocolViolation", 2},
    {"kResult_ConfabLocked", 2},
    {"kResult_ConfabKicked", 2},
    {"kResult_ConfabWindowSize", 9},
    {"kResult_CantConnectFullGrid", 9},
    {"kResult_RivalBlocked", 2},
    {"kResult_ConfabFailed", 2},
    {"kResult_FileCorrupt", 0},
    {"kResult_FileDuplicated", 0},
    {"kResult_SocketTimedOut", 0},
    {"kResult_SocketShutdown", 0},
    {"kResult_SocketDesync", 0},
    {"kResult_RemoteCorrupted", 0},
    {"kResult_RemoteOverflow", 0},
    {"kResult_RemoteKicked", 0},
    {"kResult_Winsock_SocketFailed", 2},
    {"kResult_Winsock_SetSockOptFailed", 2},
    {"kResult_Winsock_IoCtlSocketFailed", 2},
    {"kResult_Winsock_BindFailed", 2},
    {"kResult_Winsock_GetHostNameFailed", 2},
    {"kResult_Winsock_GetAddrInfoFailed", 2},
    {"kResult_Winsock_NoLocalAddress", 2},
    {"kResult_Winsock_GetAdaptersInfoFailed", 2},
    {"kResult_Winsock_WSAStringToAddressFailed", 2},
    {"kResult_Steam_ClientNotRunning", 7},
    {"kResult_Steam_AutoRestart", 7},
    {"kResult_Steam_Shutdown", 7},
    {"kResult_GOG_ClientNotRunning", 7},
    {"kResult_Succeded_But_OffLine", 0},
    {"kResult_Xb360_XnAddrToInAddrFailed", 2},
    {"kResult_Supressed_Connect_Error_OffLine", 0},
    {"kResult_Supressed_Connect_Error_SignedOut", 0},
    {"kResult_Supressed_Connect_Error_NoOnlineAccount", 0},
    {"kResult_Supressed_Connect_Error_PatchNeeded", 0},
    {"kResult_Supressed_Connect_Error_Restricted", 0},
    {"kResult_Supressed_Connect_Error_BadRequest", 0},
    {"kResult_Supressed_Connect_Error_LeaderboardRead", 0},
    {"kResult_Connect_Error_Generic", 0},
};
// Taken from the array itself, so it follows the rows.
inline constexpr uint32_t kResultNameCount = sizeof(ResultNameTable) / sizeof(ResultNameTable[0]);
// Stops the build when a row is added or dropped and this number is not changed. It does not
// notice two rows that swap places, so the index in each constant below has to be checked against
// the table by hand.
static_assert(kResultNameCount == 61, "the result header lists 61 names");

// File-level copies, registered in table order (namespace-scope statics of one file are
// initialised in the order they are declared).
static const ResultCode kResult_Success = RegisterResultCode(ResultNameTable[0].category, ResultNameTable[0].name);
// Takes slot 1. In category 0 the code is just the slot index, so this is 1 when nothing was
// registered before the header's list.
static const ResultCode kResult_Running = RegisterResultCode(ResultNameTable[1].category, ResultNameTable[1].name);
// The next file that includes the header finds this name already stored and gets the same code
// back without using another slot. The list therefore fills 61 slots once, however many files
// register it.
static const ResultCode kResult_Pending = RegisterResultCode(ResultNameTable[2].category, ResultNameTable[2].name);
// Each including file has its own copy of these constants. A copy holds zero until its file's
// statics are initialised, and zero is also the code of slot 0 in category 0, so static
// initialisers in other files must not depend on it.
static const ResultCode kResult_Aborted = RegisterResultCode(ResultNameTable[3].category, ResultNameTable[3].name);
// Slot 4 in category 0 gives code 4, the same number the registry falls back on while no failure
// name is registered. Moving this row, changing its category, or registering another name ahead of
// the list would make the two differ.
static const ResultCode kResult_Failure = RegisterResultCode(ResultNameTable[4].category, ResultNameTable[4].name);
// The first row outside category 0, so its code is no longer the bare index: 5 | (1 <<
// kCategoryShift).
static const ResultCode kResult_Expired = RegisterResultCode(ResultNameTable[5].category, ResultNameTable[5].name);
// Slots 6 to 9 share category 9 and differ only in the index part, this one being 6 | (9 <<
// kCategoryShift). Compare whole codes to tell such results apart, since the category alone
// cannot.
static const ResultCode kResult_UnhandledDataPage = RegisterResultCode(ResultNameTable[6].category, ResultNameTable[6].name);
static const ResultCode kResult_DataPage_InvalidName = RegisterResultCode(ResultNameTable[7].category, ResultNameTable[7].name);
static const ResultCode kResult_DataPage_InvalidSize = RegisterResultCode(ResultNameTable[8].category, ResultNameTable[8].name);
static const ResultCode kResult_DataPage_InvalidType = RegisterResultCode(ResultNameTable[9].category, ResultNameTable[9].name);
// Slots 10 to 12, category 6.
static const ResultCode kResult_CouldntCreateSignal = RegisterResultCode(ResultNameTable[10].category, ResultNameTable[10].name);
static const ResultCode kResult_CouldntCreateThread = RegisterResultCode(ResultNameTable[11].category, ResultNameTable[11].name);
static const ResultCode kResult_CouldntSignalThread = RegisterResultCode(ResultNameTable[12].category, ResultNameTable[12].name);
// Category 1 again, as for kResult_Expired; the slots, 13 against 5, keep the two codes distinct.
static const ResultCode kResult_PipeOverflow = RegisterResultCode(ResultNameTable[13].category, ResultNameTable[13].name);
// Slots 14 to 16 return to category 9. Rows of one category need not be neighbours, so a range of
// slots does not identify a category.
static const ResultCode kResult_NoSwitchFound = RegisterResultCode(ResultNameTable[14].category, ResultNameTable[14].name);
static const ResultCode kResult_MultipleSwitchsFound = RegisterResultCode(ResultNameTable[15].category, ResultNameTable[15].name);
static const ResultCode kResult_SwitchNotFound = RegisterResultCode(ResultNameTable[16].category, ResultNameTable[16].name);
// Slots 17 to 19, category 4. The category and the name must come from the same row: a mismatched
// pair of indexes would still compile and register the name under the wrong category.
static const ResultCode kResult_NoGamersLoggedIn = RegisterResultCode(ResultNameTable[17].category, ResultNameTable[17].name);
static const ResultCode kResult_GamerLoggedOut = RegisterResultCode(ResultNameTable[18].category, ResultNameTable[18].name);
static const ResultCode kResult_OpenReqTimedOut = RegisterResultCode(ResultNameTable[19].category, ResultNameTable[19].name);
// Slots 20 and 21 are the only rows in category 3.
static const ResultCode kResult_FailedToAnnounceMatch = RegisterResultCode(ResultNameTable[20].category, ResultNameTable[20].name);
static const ResultCode kResult_FailedDiscoveringMatch = RegisterResultCode(ResultNameTable[21].category, ResultNameTable[21].name);
// Slots 22 to 25, category 2. The slot is unique across the whole registry rather than within a
// category, so numbering does not restart here.
static const ResultCode kResult_MatchNotFound = RegisterResultCode(ResultNameTable[22].category, ResultNameTable[22].name);
static const ResultCode kResult_ProtocolViolation = RegisterResultCode(ResultNameTable[23].category, ResultNameTable[23].name);
static const ResultCode kResult_ConfabLocked = RegisterResultCode(ResultNameTable[24].category, ResultNameTable[24].name);
static const ResultCode kResult_ConfabKicked = RegisterResultCode(ResultNameTable[25].category, ResultNameTable[25].name);
// Slots 26 and 27 are in category 9, although the rows on both sides are in category 2.
static const ResultCode kResult_ConfabWindowSize = RegisterResultCode(ResultNameTable[26].category, ResultNameTable[26].name);
static const ResultCode kResult_CantConnectFullGrid = RegisterResultCode(ResultNameTable[27].category, ResultNameTable[27].name);
// Slots 28 and 29, category 2 again.
static const ResultCode kResult_RivalBlocked = RegisterResultCode(ResultNameTable[28].category, ResultNameTable[28].name);
static const ResultCode kResult_ConfabFailed = RegisterResultCode(ResultNameTable[29].category, ResultNameTable[29].name);
// Slots 30 to 37 are back in category 0, so their codes are the plain numbers 30 to 37 after an
// otherwise empty start. A category of 0 therefore does not mean success: kResult_Failure has it
// as well.
static const ResultCode kResult_FileCorrupt = RegisterResultCode(ResultNameTable[30].category, ResultNameTable[30].name);
static const ResultCode kResult_FileDuplicated = RegisterResultCode(ResultNameTable[31].category, ResultNameTable[31].name);
static const ResultCode kResult_SocketTimedOut = RegisterResultCode(ResultNameTable[32].category, ResultNameTable[32].name);
static const ResultCode kResult_SocketShutdown = RegisterResultCode(ResultNameTable[33].category, ResultNameTable[33].name);
static const ResultCode kResult_SocketDesync = RegisterResultCode(ResultNameTable[34].category, ResultNameTable[34].name);
static const ResultCode kResult_RemoteCorrupted = RegisterResultCode(ResultNameTable[35].category, ResultNameTable[35].name);
static const ResultCode kResult_RemoteOverflow = RegisterResultCode(ResultNameTable[36].category, ResultNameTable[36].name);
static const ResultCode kResult_RemoteKicked = RegisterResultCode(ResultNameTable[37].category, ResultNameTable[37].name);
// Slots 38 to 46, category 2. These names are registered on this platform too; leaving them out
// would move every later row to a lower slot and change its code.
static const ResultCode kResult_Winsock_SocketFailed = RegisterResultCode(ResultNameTable[38].category, ResultNameTable[38].name);
static const ResultCode kResult_Winsock_SetSockOptFailed = RegisterResultCode(ResultNameTable[39].category, ResultNameTable[39].name);
static const ResultCode kResult_Winsock_IoCtlSocketFailed = RegisterResultCode(ResultNameTable[40].category, ResultNameTable[40].name);
static const ResultCode kResult_Winsock_BindFailed = RegisterResultCode(ResultNameTable[41].category, ResultNameTable[41].name);
static const ResultCode kResult_Winsock_GetHostNameFailed = RegisterResultCode(ResultNameTable[42].category, ResultNameTable[42].name);
static const ResultCode kResult_Winsock_GetAddrInfoFailed = RegisterResultCode(ResultNameTable[43].category, ResultNameTable[43].name);
static const ResultCode kResult_Winsock_NoLocalAddress = RegisterResultCode(ResultNameTable[44].category, ResultNameTable[44].name);
static const ResultCode kResult_Winsock_GetAdaptersInfoFailed = RegisterResultCode(ResultNameTable[45].category, ResultNameTable[45].name);
static const ResultCode kResult_Winsock_WSAStringToAddressFailed = RegisterResultCode(ResultNameTable[46].category, ResultNameTable[46].name);
// Slots 47 to 50 are the only rows in category 7.
static const ResultCode kResult_Steam_ClientNotRunning = RegisterResultCode(ResultNameTable[47].category, ResultNameTable[47].name);
static const ResultCode kResult_Steam_AutoRestart = RegisterResultCode(ResultNameTable[48].category, ResultNameTable[48].name);
static const ResultCode kResult_Steam_Shutdown = RegisterResultCode(ResultNameTable[49].category, ResultNameTable[49].name);
static const ResultCode kResult_GOG_ClientNotRunning = RegisterResultCode(ResultNameTable[50].category, ResultNameTable[50].name);
// Slot 51, category 0. Its code differs from kResult_Success, so a test for equality with that
// constant does not accept this result.
static const ResultCode kResult_Succeded_But_OffLine = RegisterResultCode(ResultNameTable[51].category, ResultNameTable[51].name);
// Slot 52, a single category 2 row between category 0 rows.
static const ResultCode kResult_Xb360_XnAddrToInAddrFailed = RegisterResultCode(ResultNameTable[52].category, ResultNameTable[52].name);
// Slots 53 to 60 close the list in category 0. The exact spelling is the key in the registry, so a
// name changed in only one place would be stored as a separate result with another code.
static const ResultCode kResult_Supressed_Connect_Error_OffLine = RegisterResultCode(ResultNameTable[53].category, ResultNameTable[53].name);
static const ResultCode kResult_Supressed_Connect_Error_SignedOut = RegisterResultCode(ResultNameTable[54].category, ResultNameTable[54].name);
static const ResultCode kResult_Supressed_Connect_Error_NoOnlineAccount = RegisterResultCode(ResultNameTable[55].category, ResultNameTable[55].name);
static const ResultCode kResult_Supressed_Connect_Error_PatchNeeded = RegisterResultCode(ResultNameTable[56].category, ResultNameTable[56].name);
static const ResultCode kResult_Supressed_Connect_Error_Restricted = RegisterResultCode(ResultNameTable[57].category, ResultNameTable[57].name);
static const ResultCode kResult_Supressed_Connect_Error_BadRequest = RegisterResultCode(ResultNameTable[58].category, ResultNameTable[58].name);
static const ResultCode kResult_Supressed_Connect_Error_LeaderboardRead = RegisterResultCode(ResultNameTable[59].category, ResultNameTable[59].name);
// The last row, slot 60. A new name placed after it leaves the earlier codes as they are, while
// one inserted higher up shifts each slot below it. Either way the table, this list and the
// asserted count change together.
static const ResultCode kResult_Connect_Error_Generic = RegisterResultCode(ResultNameTable[60].category, ResultNameTable[60].name);
