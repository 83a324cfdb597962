// SchemeList: every scheme a player can choose, the built-in ones read at start-up from the
// scheme manifest. The game flow loads it while starting the game services and lets it finish
// at exit. Until the schemes are built it reads nothing and holds no scheme.
#pragma once

class SchemeList
{
public:
    static constexpr const char* kManifestFolder = "scripts:/Scripts/Schemes/";
    static constexpr const char* kManifest = "SchemeList.txt";

    // The built-in schemes of the manifest in kManifestFolder.
    static void Load(const char* manifest = kManifest);
    static void Shutdown();
};
