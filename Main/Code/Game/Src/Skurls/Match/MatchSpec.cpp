#include "Skurls/Match/MatchSpec.h"

bool MatchSpec::IsNetworkGame()
{
    return false;
}
