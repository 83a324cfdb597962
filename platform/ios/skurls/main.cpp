// skurls: the program. As on the phone, main hands the process to the application object with
// the name of the delegate class; the view controller's first load starts the engine and the
// game, and the Metal view's frames run it. The host's own options ("--frames N", "--no-pacing",
// "--no-metal", ...; "--help" lists them) bound and shape the run, which also ends once the game
// has quit.
#include "host/UIApplication.h"

int main(int argc, char** argv)
{
    int result = 0;
    {
        host::AutoreleasePool pool;
        result = host::UIApplicationMain(argc, argv, nullptr, "AppDelegate");
    }
    return result;
}
