/*
 * Holds the one instance; a reset assigns over it, so references already handed out stay valid.
 */
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"

namespace
{
FrontEndBytes s_bytes;
} // namespace

FrontEndBytes& GetFrontEndBytes()
{
    return s_bytes;
}

void ResetFrontEndBytes()
{
    s_bytes = FrontEndBytes{};
}
