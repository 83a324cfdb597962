#include "Skurls/Screens/ScreenCallbacks.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Screens/ControlBindingEditor.h"
#include "Skurls/Screens/ControlLayoutEditor.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/MasterMenuScenes.h"
#include "Skurls/Screens/PadPairingState.h"
#include "Skurls/Screens/TitleScenes.h"

namespace
{
// Screens whose callbacks all come through the kinds' tables keep a registrar of their own so
// that a screen-only callback set has its place; none registers anything today.
bool RegisterFrontEndExtras(cIP2_CallbackInterface*)
{
    return true;
}

bool RegisterMatchExtras(cIP2_CallbackInterface*)
{
    return true;
}

bool RegisterOnlineExtras(cIP2_CallbackInterface*)
{
    return true;
}

bool RegisterLeaderboardExtras(cIP2_CallbackInterface*)
{
    return true;
}

bool RegisterEditorExtras(cIP2_CallbackInterface*)
{
    return true;
}

bool RegisterControlExtras(cIP2_CallbackInterface*)
{
    return true;
}

constexpr cIP2_RegisterFunc kKinds[] = {&RegisterFlowQuestions, &RegisterFlowExceptions, &RegisterSceneCallbacks,
                                        &RegisterMonitors,      &RegisterActivators,     &RegisterDialogCallbacks};

constexpr cIP2_RegisterFunc kExtras[] = {&RegisterFrontEndExtras,    &RegisterMatchExtras,  &RegisterOnlineExtras,
                                         &RegisterLeaderboardExtras, &RegisterEditorExtras, &RegisterControlExtras};
} // namespace

bool RegisterScreenCallbacks(cIP2_CallbackInterface* callbacks)
{
    // Each UI start begins the front end's marks and the callbacks' kept steps afresh.
    FrontEndMarks::Get().Reset();
    ResetFrontEndBytes();
    ResetTitleScreen();
    // An invitation the last game asked for is answered by that game's platform, or never.
    ResetInviteDialog();
    // A name dialog the last game left open is not this game's: its actions served that game's editor.
    TextEntryFields::GetRequest() = TextEntryRequest();
    ControlLayoutEditor::Get().Clear();
    ControlBindingEditor::Get().Reset();
    PadPairingState::Get().Clear();
    // A kind that fails has logged its own refusals; the next kind still registers.
    for (cIP2_RegisterFunc registrar : kKinds)
        registrar(callbacks);
    return true;
}

bool RegisterExtraScreenCallbacks(cIP2_CallbackInterface* callbacks)
{
    for (cIP2_RegisterFunc registrar : kExtras)
        registrar(callbacks);
    return true;
}
