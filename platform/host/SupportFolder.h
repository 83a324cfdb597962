// The user's application-support folder, where the device keeps each gamer's save files. The
// phone's system gives it; on the host it is "$XDG_DATA_HOME/skurls" (or "$HOME/.local/share/skurls"),
// and a program or test may point it elsewhere, such as at a temporary folder.
#pragma once

#include <string>

namespace host
{
// The folder's path, created when missing; empty when it cannot be made.
std::string GetSupportFolder();
// Another folder from now on; an empty path puts the default back.
void SetSupportFolder(const std::string& path);
} // namespace host
