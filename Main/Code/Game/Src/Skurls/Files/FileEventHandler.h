// FileEventHandler: the game's file event handler, installed on the default storage by the
// application's start-up. User content, the language tables, the configuration and a few
// optional files may be missing, and so may archives and collision tables (found by their
// ".wad" and ".tco" names); any other missing or corrupt file sets the application's error
// text, which asks the player to validate the installation.
#pragma once

#include "Skurls/Files/BaseFileEventHandler.h"

class FileEventHandler final : public BaseFileEventHandler
{
public:
    static constexpr const char* kErrorFormat =
        "Missing or Corrupt file '%s'. Please validate and re-download from the store!";

    // A new handler with its first reference taken by the caller.
    FileEventHandler() = default;

    // False for the exempt paths (letter case aside) and for archives and collision tables.
    bool IsChecked(const char* path) override;
    // The error text naming the remembered path becomes the application's.
    void ReportFailure() override;

private:
    ~FileEventHandler() override = default;
};
