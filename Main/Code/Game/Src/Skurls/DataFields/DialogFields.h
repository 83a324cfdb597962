// The generic dialogs' texts and buttons, the messages shown when an online feature is not
// available, the online match counts, the server line and user id, and the front end's quit,
// welcome-seen and invite-answer actions. The options screen's registrar lists them.
#pragma once

#include <cstdint>
#include <string>

#include "ui/DataBinding/cNDS_CallbackData.h"

// 218 to 222: the dialog request the context names (requests 1 and 2): its title, its body and
// its three buttons; a set button is chosen and closes the dialog unless it keeps it open.
uint32_t DialogTitleField(cNDS_FieldRequest* request);
uint32_t DialogBodyField(cNDS_FieldRequest* request);
uint32_t DialogButton1Field(cNDS_FieldRequest* request);
uint32_t DialogButton2Field(cNDS_FieldRequest* request);
uint32_t DialogButton3Field(cNDS_FieldRequest* request);
// 362: a set request quits the game.
uint32_t QuitGameField(cNDS_FieldRequest* request);
// 470, 471: the online error dialog's title and body for the lobby's last error.
uint32_t OnlineErrorTitleField(cNDS_FieldRequest* request);
uint32_t OnlineErrorBodyField(cNDS_FieldRequest* request);
// 493, 494: the ranked and unranked matches being played online.
uint32_t OnlineRankedMatchesField(cNDS_FieldRequest* request);
uint32_t OnlineUnrankedMatchesField(cNDS_FieldRequest* request);
// 516, 533, 547, 559: the leaderboard's, the own profile's, a looked-up profile's and the
// combined online error message.
uint32_t LeaderboardErrorField(cNDS_FieldRequest* request);
uint32_t OwnProfileErrorField(cNDS_FieldRequest* request);
uint32_t LookedUpProfileErrorField(cNDS_FieldRequest* request);
uint32_t OnlineErrorMessageField(cNDS_FieldRequest* request);
// 553, 554, 710: the welcome screens marked seen.
uint32_t WelcomeSeenField(cNDS_FieldRequest* request);
uint32_t FortsWelcomeSeenField(cNDS_FieldRequest* request);
// 561: the text of the scene's top menu.
uint32_t TopMenuTextField(cNDS_FieldRequest* request);
// 563, 564: the invite prompt answered.
uint32_t InviteProceedField(cNDS_FieldRequest* request);
uint32_t InviteCancelField(cNDS_FieldRequest* request);
// 566, 567: the game server with the build, and the player's online user id.
uint32_t ServerAndBuildField(cNDS_FieldRequest* request);
uint32_t OnlineUserIdField(cNDS_FieldRequest* request);
// 475 passes its context through; 481 answers 0.
uint32_t PassThroughField(cNDS_FieldRequest* request);
uint32_t NothingField(cNDS_FieldRequest* request);

// The login server's address as the options screen shows it: lower case, without its schemes,
// cut at the first "/" after the start, then four spaces and the build.
std::string ServerAndBuildText(const char* url, unsigned long build);
