#include "Skurls/LinkGameClasses.h"

#include "Skurls/GameApp.h"
#include "XBase/HuxClass.h"

uint32_t LinkGameClasses()
{
    // The game's records link by their files' registrars; naming one here keeps the game's
    // application file, and with it its record, in every program that starts the game.
    GameApp::GetStaticClass();
    uint32_t count = 0;
    for (HuxClass* record = HuxClass::GetStartupChainHead(); record != nullptr; record = record->GetLink())
        ++count;
    return count;
}
