// WSRM_System: the process-wide registry of the files worlds are built from: textures, prefab
// files and user-made prefabs, each named by an id whose type half is its kind and whose index
// half is the number its resource list gives it. Start-up fills it once from the theme list and
// the two resource lists ("system_reslist.txt", then "reslist.txt"); nodes then resolve their
// "m_ResID" through GetResource and the level generator finds prefab files by path. Made on first
// use and never destroyed; filled on the main thread, afterwards read from it and the generator's.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_PathTable.h"
#include "WorldSystem/Resources/WSRM_ResourceKinds.h"
#include "WorldSystem/Resources/WSRM_ThemeManager.h"

class WSRM_Resource;
class WSRM_Texture;
class WSRM_Theme;

class WSRM_System
{
public:
    static constexpr uint32_t kTextureCapacity = 40000;
    static constexpr uint32_t kPrefabCapacity = 2000;
    static constexpr uint32_t kUserPrefabCapacity = 2000;
    static constexpr int32_t kAcceptEveryDomain = 2;
    static constexpr uint32_t kMaxLineLength = 2047;
    static constexpr uint32_t kMaxQuotedLength = 2023;

    static WSRM_System* GetInstance();

    // List reading state, path table, prepare mode and loaded back to their start. The kind
    // tables and the themes stay.
    virtual void Reset();
    // Start-up: the type registry, the path table, the archive mount, the themes, the 14 kind
    // tables and both resource lists. False (with its report) at the first step that fails.
    bool Initialise(int32_t prepareMode, const char* baseFolder);
    // Reads a list from the system folder; false when it is missing or empty.
    bool ReadResourceList(const char* fileName);
    // The reading of a list's bytes, line by line; true unless it is empty.
    bool ParseResourceList(const uint8_t* bytes, uint32_t length);
    // The 14 kind tables (step 6 of start-up), storage for textures, prefabs and user prefabs.
    // Tables made again delete every resource of the old ones.
    void CreateKindTables();
    // How many times the kind tables were made. What keeps a resource of them (a texture node's
    // texture, the level generator's prefab pools) keeps the count it took it under and never
    // touches it once the count moved on: that resource was deleted with its table.
    uint32_t GetTablesGeneration() const { return m_tablesGeneration.load(std::memory_order_acquire); }

    // Kind from the text after the last dot, without case; 0 when none fits.
    static uint16_t GetKindFromExtension(const char* path);
    // The kind whose table stores the kind: RM_TYPE_PREFAB for the ten prefab kinds.
    static uint16_t GetManagerKind(uint32_t kind);

    // A new resource of the id's kind stored under its index (0 takes a free one); null when
    // the kind makes none or its table does not keep it.
    WSRM_Resource* CreateResource(XID id);
    // By relative path (kind 0: from the extension); null when none.
    WSRM_Resource* FindResource(const char* relativePath, uint32_t kind);
    // By id; null for kinds outside 3000..3013, index 0 and indices past the table.
    WSRM_Resource* GetResource(XID id);
    // The texture of the id; null for an id of any other kind (ids come from files).
    WSRM_Texture* GetTexture(XID id);
    // The resource stored under the id when it is the storing of that serial (see
    // WSRM_Resource::GetStoreSerial); null when the table deleted it since.
    WSRM_Resource* GetStoredResource(XID id, uint64_t serial);
    // The table that stores the kind; null for kinds outside 3000..3013.
    WSRM_Manager* GetManager(uint32_t kind);
    void RemoveResource(XID id);

    // For kinds 3000..3013 (others are ignored). A null touch callback gives the default, which
    // acquires the resource.
    void SetAssetCallbacks(uint32_t kind, WSRM_CreateFunc create, WSRM_ReleaseFunc release, WSRM_TouchFunc touch,
                           int32_t loadFileFirst);
    void SetExtraDataLoader(uint32_t kind, WSRM_ExtraDataFunc loader);
    // False until loaded; then prepares the kind's table with the prepare mode.
    bool PrepareAll(uint32_t kind);

    // The path of a prefab file of the theme under the id's index ("shared" without one):
    // full and relative. False (both empty) for kinds without prefab files.
    bool BuildPrefabPath(const char* name, uint32_t kind, XID themeID, WSRM_String& fullPath,
                         WSRM_String& relativePath);

    WSRM_PathTable& GetPathTable() { return m_pathTable; }
    WSRM_ThemeManager& GetThemeManager() { return m_themes; }
    bool IsLoaded() const { return m_loaded; }
    int32_t GetPrepareMode() const { return m_prepareMode; }
    // World files come from archives: the archive texture loader is installed and the wad
    // system's game mark is clear.
    bool AreFilesFromArchives() const { return m_filesFromArchives; }
    const WSRM_String& GetCurrentFolder() const { return m_currentFolder; }
    // The theme of the last [THEME] line; null when none, or when the theme table no longer
    // holds a theme under its index.
    const WSRM_Theme* GetCurrentTheme() const { return m_themes.GetAt(m_currentThemeIndex); }
    int32_t GetCurrentDomain() const { return m_currentDomain; }

private:
    friend class WSRM_ListReader;

    WSRM_System();
    virtual ~WSRM_System();

    // Step 3: with files in archives, "worldsystem" is mounted on the archive root's "uidata/"
    // and the root prefix becomes "uidata:".
    void MountArchiveRoot();

    bool m_loaded = false;
    // Read by the level generator's thread too (it measures the textures it fits).
    std::atomic<uint32_t> m_tablesGeneration{0};
    int32_t m_prepareMode = 0;
    bool m_filesFromArchives = false;
    WSRM_Manager m_tables[WSRM_Kind::kTableCount];
    WSRM_PathTable m_pathTable;
    WSRM_ThemeManager m_themes;
    WSRM_String m_currentFolder;
    // By index: the theme table may be read again or cleared between two lists.
    uint32_t m_currentThemeIndex = 0;
    int32_t m_currentDomain = 0;
    int32_t m_domainFilter = kAcceptEveryDomain;
};
