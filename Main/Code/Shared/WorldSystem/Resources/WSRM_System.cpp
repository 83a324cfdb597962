/*
 * Brings the resource registry up in a fixed order and then answers lookups from it. Initialise
 * has paths, themes and empty tables ready before the two lists are read, because list lines look
 * up their theme and store their resource through them. Lookups, creation, removal and callbacks
 * reach their table through GetManager, which folds ten prefab kinds onto one table, so a callback
 * set for one of these holds for the others too. A table owns what CreateResource stores in it,
 * and making the tables again raises a count that tells holders their pointers are stale.
 */
#include "WorldSystem/Resources/WSRM_System.h"

#include <strings.h>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Resources/WSRM_Prefab.h"
#include "WorldSystem/Resources/WSRM_PrefabUGC.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Resources/WSRM_Theme.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/XDefaultStorage.h"
#include "XWad/XWadSystem.h"

namespace
{
constexpr const char* kPathsFileName = "root:/WorldSystemPathsIOS.txt";
constexpr const char* kThemeFileName = "wsthemes.thm";
constexpr const char* kSystemListName = "system_reslist.txt";
constexpr const char* kListName = "reslist.txt";

struct ExtensionKind
{
    const char* extension;
    uint16_t kind;
};

// Extensions stand here in lower case and without the dot, because GetKindFromExtension lowers the
// path before it compares. World prefabs are recognised under two extensions, "wld" and "sgr",
// while BuildPrefabPath writes only "wld".
constexpr ExtensionKind kExtensions[] = {
    {"png", WSRM_Kind::RM_TYPE_TEXTURE},
    {"dds", WSRM_Kind::RM_TYPE_TEXTURE},
    {"tga", WSRM_Kind::RM_TYPE_TEXTURE},
    {"wld", WSRM_Kind::RM_TYPE_PREFAB_WORLD},
    {"lnd", WSRM_Kind::RM_TYPE_PREFAB_LAND},
    {"sld", WSRM_Kind::RM_TYPE_PREFAB_SUBLAND},
    {"drs", WSRM_Kind::RM_TYPE_PREFAB_DRESSING},
    {"dec", WSRM_Kind::RM_TYPE_PREFAB_DECAL},
    {"wls", WSRM_Kind::RM_TYPE_PREFAB_WORLDSEED},
    {"lyr", WSRM_Kind::RM_TYPE_PREFAB_LAYER},
    {"bld", WSRM_Kind::RM_TYPE_PREFAB_BUILDING},
    {"rgr", WSRM_Kind::RM_TYPE_PREFAB_RANDOM_GROUP},
    {"cgm", WSRM_Kind::RM_TYPE_PREFAB_CONGLOMERATE},
    {"sgr", WSRM_Kind::RM_TYPE_PREFAB_WORLD},
};

// What touching a resource does unless its kind installs its own.
void* DefaultTouch(WSRM_Resource* resource)
{
    return resource != nullptr ? resource->Acquire() : nullptr;
}

// The wad system as the object manager keeps it, with a reference held while it is used.
HuxPtr<XWadSystem> GetWadSystem()
{
    IXUnknown* unknown = Huxmo::GetInstance()->GetSingleton(&CLSID_XWadSystem);
    if (unknown == nullptr)
        return HuxPtr<XWadSystem>();
    // The casts go down the class hierarchy one level at a time with no run-time check, so the
    // singleton kept under CLSID_XWadSystem must be an XWadSystem handed out through its IXStorage
    // base.
    return HuxPtr<XWadSystem>(
        static_cast<XWadSystem*>(static_cast<IXWadSystem*>(static_cast<IXStorage*>(unknown))));
}
} // namespace

WSRM_System* WSRM_System::GetInstance()
{
    // Never destroyed: resources and themes are reached from other static objects' destructors.
    static WSRM_System* const instance = new WSRM_System();
    return instance;
}

WSRM_System::WSRM_System()
{
    WSRM_System::Reset();
}

WSRM_System::~WSRM_System() = default;

void WSRM_System::Reset()
{
    m_currentFolder.Clear();
    m_currentThemeIndex = 0;
    m_currentDomain = 0;
    // With this value the list reader registers entries of whatever domain; with another value it
    // drops those read while m_currentDomain differs from it.
    m_domainFilter = kAcceptEveryDomain;
    m_pathTable.Reset();
    m_prepareMode = 0;
    m_loaded = false;
    m_filesFromArchives = false;
}

bool WSRM_System::Initialise(int32_t prepareMode, const char* baseFolder)
{
    XID_TypeIDSystem::GetInstance();
    m_prepareMode = prepareMode;

    // Must come before MountArchiveRoot, which resolves the archive folder through this table and
    // then replaces its root prefix.
    m_pathTable.Initialise(WSRM_PathTable::kDefaultCapacity, baseFolder, kPathsFileName);
    MountArchiveRoot();

    // The themes are made again: the list reading state must not keep one of the old ones.
    m_currentThemeIndex = 0;
    if (!m_themes.Initialise())
    {
        WSRM_PrintError("Cannot initialise the World Resource System --> Theme Manager Issue");
        return false;
    }
    if (!m_themes.SerialiseIn(kThemeFileName))
    {
        WSRM_PrintError("Cannot initialise the World Resource System --> Theme Manager Load Issue");
        return false;
    }

    // The tables must exist before the lists are read: the reader stores each resource through
    // CreateResource, which deletes it again when the table refuses it.
    CreateKindTables();

    if (!ReadResourceList(kSystemListName))
    {
        WSRM_PrintError("Cannot initialise the World Resource System --> Could not open system_reslist.txt");
        return false;
    }
    if (!ReadResourceList(kListName))
    {
        WSRM_PrintError("Cannot initialise the World Resource System --> Could not open reslist.txt");
        return false;
    }
    // A list stopped by an "end" keyword has set this already; this line covers lists whose bytes
    // simply ran out.
    m_loaded = true;
    return true;
}

void WSRM_System::MountArchiveRoot()
{
    // Cleared first, so that a second start-up without archives does not keep the answer of the
    // first.
    m_filesFromArchives = false;
    const HuxPtr<XWadSystem> wads = GetWadSystem();
    if (!wads || !wads->AreCallbacksInstalled() || wads->GetGameMark() != 0)
        return;
    m_filesFromArchives = true;
    WSRM_String folder;
    m_pathTable.Resolve("[ROOT]", "<WAD>", folder);
    folder.Append("uidata/");
    if (IXStorage* storage = GetDefaultStorage())
        storage->SetMount("worldsystem", folder.GetText(), nullptr);
    // The list reader puts this prefix in front of the paths it registers, and BuildPrefabPath
    // takes it off again to get the relative path.
    m_pathTable.SetRootPrefix("uidata:");
}

void WSRM_System::CreateKindTables()
{
    // Counted up before the tables are emptied, so the count has already moved on when the first
    // old resource is deleted.
    m_tablesGeneration.fetch_add(1, std::memory_order_acq_rel);
    for (uint32_t table = 0; table < WSRM_Kind::kTableCount; ++table)
        m_tables[table].Clear();
    // Storage goes to three tables only; the ten prefab kinds that GetManagerKind folds together
    // use the one of RM_TYPE_PREFAB.
    GetManager(WSRM_Kind::RM_TYPE_TEXTURE)->Initialise(kTextureCapacity, WSRM_Kind::RM_TYPE_TEXTURE);
    GetManager(WSRM_Kind::RM_TYPE_PREFAB)->Initialise(kPrefabCapacity, WSRM_Kind::RM_TYPE_PREFAB);
    GetManager(WSRM_Kind::RM_TYPE_PREFAB_UGC)->Initialise(kUserPrefabCapacity, WSRM_Kind::RM_TYPE_PREFAB_UGC);
}

uint16_t WSRM_System::GetKindFromExtension(const char* path)
{
    WSRM_String text(path);
    text.ToLower();
    WSRM_String extension;
    if (!text.GetExtension(extension))
        return 0;
    for (const ExtensionKind& entry : kExtensions)
        if (extension.EqualsText(entry.extension))
            return entry.kind;
    return 0;
}

uint16_t WSRM_System::GetManagerKind(uint32_t kind)
{
    switch (kind)
    {
    case WSRM_Kind::RM_TYPE_PREFAB_WORLD:
    case WSRM_Kind::RM_TYPE_PREFAB_LAND:
    case WSRM_Kind::RM_TYPE_PREFAB_SUBLAND:
    case WSRM_Kind::RM_TYPE_PREFAB_DRESSING:
    case WSRM_Kind::RM_TYPE_PREFAB_DECAL:
    case WSRM_Kind::RM_TYPE_PREFAB_LAYER:
    case WSRM_Kind::RM_TYPE_PREFAB:
    case WSRM_Kind::RM_TYPE_PREFAB_BUILDING:
    case WSRM_Kind::RM_TYPE_PREFAB_RANDOM_GROUP:
    case WSRM_Kind::RM_TYPE_PREFAB_CONGLOMERATE:
        return WSRM_Kind::RM_TYPE_PREFAB;
    default:
        return static_cast<uint16_t>(kind);
    }
}

WSRM_Manager* WSRM_System::GetManager(uint32_t kind)
{
    // Kinds come from files ("m_ResID" type halves): anything outside the tables has none.
    if (!WSRM_Kind::HasTable(kind))
        return nullptr;
    // For example, kind 3010 is folded to 3009 and gives table 9, while 3002 stays itself and
    // gives table 2.
    return &m_tables[GetManagerKind(kind) - WSRM_Kind::kFirstKind];
}

WSRM_Resource* WSRM_System::CreateResource(XID id)
{
    const uint16_t kind = id.GetType();
    if (kind == 0)
        return nullptr;
    WSRM_Resource* resource = nullptr;
    switch (kind)
    {
    case WSRM_Kind::RM_TYPE_TEXTURE:
        resource = new (std::nothrow) WSRM_Texture();
        break;
    case WSRM_Kind::RM_TYPE_PREFAB_UGC:
        resource = new (std::nothrow) WSRM_PrefabUGC();
        break;
    // This number names the shared table rather than a kind of file, so no resource is made for
    // it.
    case WSRM_Kind::RM_TYPE_PREFAB:
        return nullptr;
    default:
        if (kind >= WSRM_Kind::RM_TYPE_PREFAB_WORLD && kind <= WSRM_Kind::RM_TYPE_PREFAB_CONGLOMERATE)
            resource = new (std::nothrow) WSRM_Prefab();
        break;
    }
    if (resource == nullptr)
        return nullptr;
    WSRM_Manager* table = GetManager(kind);
    // An empty id from Add means the table refused the resource. Ownership passes to the table
    // only on success, so a refused resource is deleted here.
    if (table == nullptr || table->Add(resource, id) == XID())
    {
        delete resource;
        return nullptr;
    }
    return resource;
}

WSRM_Resource* WSRM_System::FindResource(const char* relativePath, uint32_t kind)
{
    if (kind == 0)
        kind = GetKindFromExtension(relativePath);
    if (kind == 0)
        return nullptr;
    WSRM_String path(relativePath);
    // The list reader normalises the names it registers, so the wanted path needs the same
    // treatment before the two are compared.
    path.NormaliseSeparators();
    WSRM_Manager* table = GetManager(kind);
    if (table == nullptr)
        return nullptr;
    // The kind only picks the table; the resource found is not checked against it.
    const int32_t index = table->FindByName(path.GetText());
    return index >= 0 ? table->GetAt(static_cast<uint32_t>(index)) : nullptr;
}

WSRM_Resource* WSRM_System::GetResource(XID id)
{
    if (id.GetType() == 0 || id.GetIndex() == 0)
        return nullptr;
    WSRM_Manager* table = GetManager(id.GetType());
    // Within the table only the index counts: ids of kind 3003 and 3010 with index 5 both reach
    // the prefab stored at 5.
    return table != nullptr ? table->GetAt(id.GetIndex()) : nullptr;
}

WSRM_Texture* WSRM_System::GetTexture(XID id)
{
    // The texture table keeps only textures.
    if (id.GetType() != WSRM_Kind::RM_TYPE_TEXTURE)
        return nullptr;
    return static_cast<WSRM_Texture*>(GetResource(id));
}

WSRM_Resource* WSRM_System::GetStoredResource(XID id, uint64_t serial)
{
    WSRM_Resource* resource = GetResource(id);
    // An index can be filled again after a removal, so the id alone does not prove that this is
    // the same resource; the serial does. Serial 0 never matches.
    return resource != nullptr && serial != 0 && resource->GetStoreSerial() == serial ? resource : nullptr;
}

void WSRM_System::RemoveResource(XID id)
{
    if (id.GetType() == 0 || id.GetIndex() == 0)
        return;
    if (WSRM_Manager* table = GetManager(id.GetType()))
        table->Remove(id);
}

void WSRM_System::SetAssetCallbacks(uint32_t kind, WSRM_CreateFunc create, WSRM_ReleaseFunc release,
                                    WSRM_TouchFunc touch, int32_t loadFileFirst)
{
    // The settings belong to the table, so a call for one of the ten folded prefab kinds replaces
    // what an earlier call set for another.
    WSRM_Manager* table = GetManager(kind);
    if (table == nullptr)
        return;
    table->SetCreateCallback(create);
    table->SetReleaseCallback(release);
    table->SetLoadFileFirst(loadFileFirst);
    table->SetTouchCallback(touch != nullptr ? touch : &DefaultTouch);
}

void WSRM_System::SetExtraDataLoader(uint32_t kind, WSRM_ExtraDataFunc loader)
{
    if (WSRM_Manager* table = GetManager(kind))
        table->SetExtraDataLoader(loader);
}

bool WSRM_System::PrepareAll(uint32_t kind)
{
    if (!m_loaded)
        return false;
    if (WSRM_Manager* table = GetManager(kind))
        table->PrepareAll(m_prepareMode);
    // Also true for a kind without a table, where nothing was prepared.
    return true;
}

bool WSRM_System::BuildPrefabPath(const char* name, uint32_t kind, XID themeID, WSRM_String& fullPath,
                                  WSRM_String& relativePath)
{
    const WSRM_KindInfo* info = WSRM_FindKindInfo(kind);
    // Textures, RM_TYPE_PREFAB and RM_TYPE_PREFAB_UGC have a row but no folder, so they fail here
    // just like unknown numbers.
    if (info == nullptr || info->prefabFolder == nullptr)
    {
        fullPath.Clear();
        relativePath.Clear();
        return false;
    }
    // The output is overwritten from here on, before name is read, so name must not point into
    // fullPath's own text.
    m_pathTable.Resolve("[THEMES]", "<THEMES>", fullPath);
    fullPath.Replace("worldsystem:/", "worldsystem:");
    // Dots are removed while only the themes folder is in the path; done later, this would also
    // take the dot before the extension.
    fullPath.Replace(".", "");
    fullPath.ReplaceChar('/', '\\');

    const WSRM_Theme* theme = m_themes.Find(themeID);
    // Without a theme, name "hut" and kind 3010 add "shared\buildings\hut.bld" to the themes
    // folder, and the separators are normalised afterwards.
    fullPath.Append(theme != nullptr ? theme->GetName() : "shared");
    fullPath.Append("\\");
    fullPath.Append(info->prefabFolder);
    fullPath.Append(name);
    fullPath.AppendChar('.');
    fullPath.Append(info->extension);
    fullPath.NormaliseSeparators();
    // The archive prefix "uidata:" has no slash after its colon, so one left there is dropped to
    // keep the same form.
    if (m_filesFromArchives)
        fullPath.Replace(":/", ":");

    relativePath.Assign(fullPath);
    // With the prefix "uidata:", a full path "uidata:x/hut.bld" gives "x/hut.bld"; with an empty
    // prefix both paths stay equal.
    if (m_pathTable.GetRootPrefix().IsNotEmpty())
        relativePath.Replace(m_pathTable.GetRootPrefix().GetText(), "");
    return true;
}
