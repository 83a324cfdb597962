// ResourceGroupMan: the content catalogue. It reads content manifests (a datum file whose
// statements after an optional Header are entries, each with a Type) and hands each entry to the
// controller of its type, one per kept type; the game then finds entries by type and index or
// name. A manifest's header may make its folder and its zip reachable under mount names of its
// own and add its translation table. The application's start-up makes the service under the task
// manager's root; the game flow loads the base manifests into it, making the controllers first.
#pragma once

#include <memory>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Catalogue/CosmeticCatalogue.h"
#include "Skurls/Catalogue/MissionCatalogue.h"
#include "Skurls/Catalogue/ResourceGroupController.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XBase/IXStream.h"
#include "XBase/XString.h"

extern const CLSID CLSID_ResourceGroupMan;

// The manifest's resource types; the numbers index the controllers.
enum RGM_ResourceTypeEnum : uint32_t
{
    RGM_Theme = 0,
    RGM_Speech = 1,
    RGM_GraveStone = 2,
    RGM_Scheme = 3,
    RGM_Script = 4,
    RGM_SkurlAttachment = 5,
    RGM_SkurlClass = 6,
    RGM_VictoryDance = 7,
    RGM_Fort = 8,
    RGM_HealthBar = 9,
    RGM_FeToy = 10,
    RGM_GameToy = 11,
    RGM_Mood = 12,
    RGM_PhysicsObject = 13,
    RGM_Contraption = 14,
    RGM_Mission = 15,
    RGM_BonusMissions = 16,
    RGM_SoundEventFile = 17,
    RGM_EquipEnabled = 18,
    RGM_Help = 19,
    RGM_DLC = 20,
    RGM_ProgressLocks = 21,
    RGM_ShaderLibrary = 22,
    RGM_UGC = 23,
    RGM_ClanBadge = 24,
    RGM_ClanTitle = 25,
    RGM_UGCMission = 26,
    RGM_FanFare = 27,
    RGM_VehicleEnabled = 28,
    RGM_UGCBuilding = 29,
    RGM_TypeCount = 30,
};

// One zip archive opened for a manifest, kept for the service's life.
struct ManifestArchive
{
    HuxPtr<IXStorage> archive; // null when the file did not open
    HuxPtr<IXStream> stream;
    uint32_t pathHash = 0; // 0 while the file is not open
    // Opens the zip through the default storage; false when it is no archive (the file is kept
    // as opened) or the file does not open (nothing kept: a later manifest tries again).
    bool Open(const char* zipPath);
};

class ResourceGroupMan : public PublishedService<ResourceGroupMan>
{
public:
    ResourceGroupMan();
    static HuxClass* GetStaticClass();

    // The 17 controllers, at their types' places; once (a later call keeps them). S_OK.
    HRESULT CreateControllers();
    bool HasControllers() const { return m_controllersCreated; }
    // Reads prefix + file as a manifest. An unreadable file is reported by the loader and
    // changes nothing; entries read before the controllers exist are dropped.
    void LoadManifest(const char* prefix, const char* file);
    // The header (mounts, translations, version), then every entry to its type's controller.
    void ReadManifest(const char* prefix, HuxScript::Datum* root);

    // The datum as an entry of the type, as a manifest of that version hands it over; E_FAIL
    // when the type has no controller (none before CreateControllers) or the controller refuses.
    HRESULT AddEntry(uint32_t type, HuxScript::Datum* datum, uint32_t version = 0);
    // Null for a type of 30 or more or one without a controller.
    ResourceGroupControllerBase* GetController(uint32_t type) const;
    // 0 for a type without a controller.
    uint32_t GetEntryCount(uint32_t type) const;
    // Null for a type without a controller or an index past the count.
    HuxScript::Datum* GetEntryDatum(uint32_t type, uint32_t index) const;
    // 0 for a type without a controller or an index past the count.
    uint32_t GetEntryNameHash(uint32_t type, uint32_t index) const;
    // The first entry whose name hashes as the text does (case-insensitive): S_OK and its index
    // (when index is not null); E_FAIL, index untouched, when none.
    HRESULT FindEntry(uint32_t type, const char* name, uint32_t* index) const;
    HRESULT FindEntryByHash(uint32_t type, uint32_t hash, uint32_t* index) const;

    // The typed controllers, made when the service has none yet; null without the service.
    static RGSpeech* GetSpeeches();
    static RGGraveStone* GetGraveStones();
    static RGSkurlAttachment* GetSkurlAttachments();
    static RGVictoryDance* GetVictoryDances();
    static RGCampaign* GetCampaigns();
    static RGEquipEnabled* GetEquipEnabled();
    static RGDlc* GetDlcs();
    static RGFanfare* GetFanfares();
    static RGVehicleEnabled* GetVehicleEnabled();

    // The archives opened for manifests, in the order they were first named.
    const std::vector<ManifestArchive>& GetArchives() const { return m_archives; }
    // The manifests' translation tables appended again for the language: a new main table
    // drops the chain they were on.
    void ReloadTranslations(uint32_t languageIndex) const;

protected:
    ~ResourceGroupMan() override;

private:
    template <class Controller> static Controller* Typed(uint32_t type);
    // Defines name -> target in storage (null: a folder) unless the name is mounted already
    // otherwise: a manifest may not repoint a mount the program or another manifest made.
    bool DefineMount(const char* name, const char* target, IXStorage* storage, uint32_t archiveHash = 0);
    // False when the zip was named before (its mount stands as it was) or the mount is refused.
    bool MountManifestArchive(const char* zipPath, const char* mountName);
    // A content pack's header (its manifest read under the pack mount): the mounts it names
    // must be new (or defined so already), its zip must lie in the pack's folder. On success
    // the folder "dlc:/" reaches and the zip's path in it (empty without a zip).
    bool AcceptPackHeader(const HuxScript::Datum* paths, const char* prefix, XString* folder, XString* zip) const;
    bool IsNewPackMount(const char* name, const char* target, uint32_t archiveHash) const;
    void AddTranslations(const char* baseName);
    static void AppendTranslationTable(const char* baseName, uint32_t languageIndex);

    // A mount a manifest defined; a zip mount without its archive may still get it later.
    struct ManifestMount
    {
        XString name;
        XString target;
        HuxPtr<IXStorage> storage;
        // The path hash of the zip a zip mount stands for; 0 for a folder mount.
        uint32_t archiveHash = 0;
    };

    bool m_controllersCreated = false;
    std::unique_ptr<ResourceGroupControllerBase> m_controllers[RGM_TypeCount];
    std::vector<ManifestArchive> m_archives;
    std::vector<ManifestMount> m_mounts;
    // The translation tables' base names, each once, in the order the manifests named them.
    std::vector<XString> m_translations;
};

// The language table of the content named baseName under mountName for the language index
// ("%s:/language/%s_AllText<language>.bin"); E_FAIL, out untouched and one error line, when the
// path would be longer than 255 characters.
HRESULT GetLanguageFilePath(uint32_t languageIndex, const char* mountName, const char* baseName,
                            XString* out);
// The same with the region given (1: US English for the languages without their own table).
HRESULT GetLanguageFilePath(uint32_t languageIndex, uint32_t region, const char* mountName,
                            const char* baseName, XString* out);
// The mount every content pack is reached through while its manifest is read ("dlc").
extern const char* const kContentPackMount;
// Whether a manifest's prefix is the content-pack mount's ("dlc:...").
bool IsContentPackPrefix(const char* prefix);
// The progress-lock id of a lock name, registered when new; 0 only when that fails.
uint32_t GetProgressLockId(const char* name);
