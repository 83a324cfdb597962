/*
 * Binds data field numbers to the handlers that answer them and passes the whole table to the
 * registry in one call. A request then reaches its handler by number, and the handler tells a set
 * from a refresh. Only the confirm is implemented here; it ends an edit of the options by moving
 * the front end's working copy into the save data.
 */
#include "Skurls/DataFields/OptionsFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/DialogFields.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/GameOptionFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Profile/SaveGameMan.h"

// Confirm: the front end's working copy of the options goes into the save data, is applied to
// the running game and written out. A refresh only answers: it comes every frame.
uint32_t ConfirmOptionsField(cNDS_FieldRequest* request)
{
    return ActOnSet(request,
                    [](cNDS_FieldRequest& set)
                    {
                        // Without a front-end cache there is nothing to apply, but the save
                        // request and the release below still run.
                        if (NUI_Cache* cache = NUI_Cache::GetInstance())
                            cache->ApplyOptions(true);
                        // Asked for after ApplyOptions, so that the save data already holds the
                        // new choices.
                        SaveGameMan::RequestSave();
                        ReleaseItemLock(set);
                    });
}

namespace
{
// Two numbers may share one handler, as 553 and 554 do.
constexpr DataFieldRow kFields[] = {
    {218, &DialogTitleField},
    {219, &DialogBodyField},
    {220, &DialogButton1Field},
    {221, &DialogButton2Field},
    {222, &DialogButton3Field},
    {362, &QuitGameField},
    {470, &OnlineErrorTitleField},
    {471, &OnlineErrorBodyField},
    {474, &ApplyOptionsField},
    {475, &PassThroughField},
    {480, &CameraSensitivityField},
    {481, &NothingField},
    {482, &PreOrderVehiclesList},
    {483, &PreOrderWeaponsList},
    {484, &PreOrderVehiclesRow},
    {485, &PreOrderWeaponsRow},
    {486, &RumbleList},
    {487, &RumbleRow},
    {493, &OnlineRankedMatchesField},
    {494, &OnlineUnrankedMatchesField},
    {516, &LeaderboardErrorField},
    {530, &ConfirmOptionsField},
    {531, &RevertOptionsField},
    {533, &OwnProfileErrorField},
    {543, &SubtitlesList},
    {544, &SubtitlesRow},
    {547, &LookedUpProfileErrorField},
    {553, &WelcomeSeenField},
    {554, &WelcomeSeenField},
    {559, &OnlineErrorMessageField},
    {561, &TopMenuTextField},
    {563, &InviteProceedField},
    {564, &InviteCancelField},
    {566, &ServerAndBuildField},
    {567, &OnlineUserIdField},
    {710, &FortsWelcomeSeenField},
    {733, &GraphicsLevelList},
    {734, &GraphicsLevelRowField},
};
} // namespace

bool RegisterOptionsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
