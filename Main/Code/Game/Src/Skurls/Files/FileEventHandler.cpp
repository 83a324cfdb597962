#include "Skurls/Files/FileEventHandler.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "Skurls/App/GameApp.h"

namespace
{
// Everything below these may be missing: the player's own landscapes and downloaded content.
constexpr const char* kExemptPrefixes[] = {"root:/UserLandscapes", "onlineUserContent:/"};

// Files that may be missing. An entry of three characters or more that ends in ":/" would
// exempt everything below it.
constexpr const char* kExemptFiles[] = {
    "root:/replay_test.bin",  "zips:/data.zip",    "root:/CommonData/local.cfg",
    "root:/ces.txt",          "root:/eng.txt",     "root:/fra.txt",
    "root:/deu.txt",          "root:/ita.txt",     "root:/jpn.txt",
    "root:/pol.txt",          "root:/rus.txt",     "root:/spa.txt",
    "root:/BuildVersion.txt", "common:/ProfileDB",
};

bool StartsWithNoCase(const char* text, const char* prefix)
{
    return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

bool IsExemptFile(const char* path, const char* entry)
{
    const size_t length = std::strlen(entry);
    if (length >= 3 && entry[length - 2] == ':' && entry[length - 1] == '/')
        return StartsWithNoCase(path, entry);
    return strcasecmp(path, entry) == 0;
}
} // namespace

bool FileEventHandler::IsChecked(const char* path)
{
    for (const char* prefix : kExemptPrefixes)
    {
        if (StartsWithNoCase(path, prefix))
            return false;
    }
    for (const char* entry : kExemptFiles)
    {
        if (IsExemptFile(path, entry))
            return false;
    }
    return std::strstr(path, ".wad") == nullptr && std::strstr(path, ".tco") == nullptr;
}

void FileEventHandler::ReportFailure()
{
    // Put together rather than formatted: a formatted text is cut at a fixed length, and a deep
    // path would lose the request to the player.
    const char* slot = std::strstr(kErrorFormat, "%s");
    std::string text(kErrorFormat, static_cast<size_t>(slot - kErrorFormat));
    text += static_cast<const char*>(GetLastReportedPath());
    text += slot + 2;
    if (GameApp* application = GameApp::GetGameInstance())
        application->SetErrorText(text.c_str());
}
