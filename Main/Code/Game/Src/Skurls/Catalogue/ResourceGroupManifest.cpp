// ResourceGroupMan's reading of a manifest: its header's mounts, zip and translation table, then
// its entries, each to the controller of its type.
#include <cstdio>
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "HuxScript/Token.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameSettings.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Profile/ResourceGroups.h"
#include "WorldSystem/Runtime/RT_Message.h"
#include "XBase/XDefaultStorage.h"
#include "XZip/XZipManager.h"

namespace
{
using HuxScript::Datum;

// ToIndex turns an entry's Type text into its place in this table, and that place is used as the
// RGM_ResourceTypeEnum value, so the order must match the enum. "Mission" is at place 15,
// RGM_Mission. The texts are what manifests spell, so place 17 reads "FMODEventFile" although the
// enumerator is RGM_SoundEventFile.
constexpr const char* kTypeNames[RGM_TypeCount] = {
    "Theme",        "Speech",        "GraveStone",  "Scheme",        "Script",         "SkurlAttachment",
    "SkurlClass",   "VictoryDance",  "Fort",        "HealthBar",     "FeToy",          "GameToy",
    "Mood",         "PhysicsObject", "Contraption", "Mission",       "BonusMissions",  "FMODEventFile",
    "EquipEnabled", "Help",          "DLC",         "ProgressLocks", "ShaderLibrary",  "UGC",
    "ClanBadge",    "ClanTitle",     "UGCMission",  "FanFare",       "VehicleEnabled", "UGCBuilding",
};

// Content tables are named by language; the languages without one of their own use English.
const char* ContentLanguageName(uint32_t index, uint32_t region)
{
    switch (index)
    {
    case 1:
        return "Usa";
    case 3:
        return "Fra";
    case 4:
        return "Ger";
    case 5:
        return "Ita";
    case 6:
        return "Jpn";
    case 7:
        return "Pol";
    case 8:
        return "Rus";
    case 9:
        return "Spa";
    case 10:
        return "Por";
    default:
        // Index 0 and indices above 10, as well as the unlisted 2, end here, and only for them
        // does the region matter.
        return region == kLocaleRegion_US ? "Usa" : "Eng";
    }
}

constexpr size_t kMaxLanguagePath = 255;

// The zip's path hash: case kept, as the name hash of the world's messages.
uint32_t ArchivePathHash(const char* path)
{
    return WS_MessageNameHash(path);
}

// A translation table's base name names one file of the language folder.
bool IsPlainBaseName(const char* name)
{
    // An empty name passes because the loop never runs; callers test for emptiness before they
    // ask. Rejecting ':', '.' and both slashes keeps a name from changing the folder or mount of
    // the path it is put into.
    for (const char* c = name; *c != '\0'; ++c)
    {
        const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') ||
                           *c == '_' || *c == '-';
        if (!plain)
            return false;
    }
    return true;
}

// The key's text; empty when it is missing (reported unless optional).
const char* TextOf(const Datum* from, const char* key)
{
    const char* text = nullptr;
    // Never null, so callers can look at the first character without a check.
    return SUCCEEDED(HuxScript::AsText(from, key, &text)) && text != nullptr ? text : "";
}
} // namespace

HRESULT GetLanguageFilePath(uint32_t languageIndex, uint32_t region, const char* mountName,
                            const char* baseName, XString* out)
{
    if (mountName == nullptr || baseName == nullptr || out == nullptr)
        return E_FAIL;
    char path[kMaxLanguagePath + 1];
    // For index 3, mount "bootData" and base name "Pack" this gives
    // "bootData:/language/Pack_AllTextFra.bin". snprintf returns the length the whole text needs
    // even when it was cut, so the test below catches truncation; 255 characters still fit with
    // the terminator.
    const int length = std::snprintf(path, sizeof(path), "%s:/language/%s_AllText%s.bin", mountName, baseName,
                                     ContentLanguageName(languageIndex, region));
    if (length < 0 || static_cast<size_t>(length) > kMaxLanguagePath)
    {
        GameLogError(
            "content catalogue: the language table of \"%s\" would take a path of more than %zu characters",
            baseName, kMaxLanguagePath);
        return E_FAIL;
    }
    *out = path;
    return S_OK;
}

HRESULT GetLanguageFilePath(uint32_t languageIndex, const char* mountName, const char* baseName, XString* out)
{
    const GameApp* app = GameApp::GetGameInstance();
    // Without a running game the region counts as Europe, so index 0 then gives the "Eng" table.
    const uint32_t region = app != nullptr ? app->GetSettings().LocaleRegion : kLocaleRegion_Europe;
    return GetLanguageFilePath(languageIndex, region, mountName, baseName, out);
}

bool ManifestArchive::Open(const char* zipPath)
{
    IXStorage* files = GetDefaultStorage();
    XZipManager* zips = XZipManager::GetInstance();
    HuxPtr<IXStream> opened;
    if (files == nullptr || zips == nullptr ||
        FAILED(files->OpenStream(zipPath, kXStorage_Read, opened.Receive())) || !opened)
        return false;
    // A file that opened counts as opened even when it is no archive: it is not read again for
    // every manifest that names it.
    stream = opened;
    // From here on the path counts as named, and MountManifestArchive will not open it again. The
    // failure return above leaves the hash at 0, which is what allows a later retry.
    pathHash = ArchivePathHash(zipPath);
    HuxPtr<IXStorage> storage;
    if (FAILED(zips->OpenArchiveFromStream(opened.Get(), storage.Receive())) || !storage)
    {
        GameLogError("content catalogue: \"%s\" is not a zip archive", zipPath);
        return false;
    }
    archive = storage;
    return true;
}

const char* const kContentPackMount = "dlc";

bool IsContentPackPrefix(const char* prefix)
{
    const size_t length = std::strlen(kContentPackMount);
    // The character after the mount must be the colon: "dlc:/a" matches, "dlc2:/a" does not.
    return prefix != nullptr && std::strncmp(prefix, kContentPackMount, length) == 0 && prefix[length] == ':';
}

namespace
{
bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The rest of a "mount:/rest" path when it begins with the mount; null otherwise.
const char* AfterMount(const char* path, const char* mount)
{
    // An empty mount is refused explicitly, since comparing zero characters would match every path
    // and ":/a" would then pass. With mount "dlc", "dlc:/Data.zip" yields "Data.zip"; repeated
    // separators after the colon are skipped, so the rest is relative.
    const size_t length = std::strlen(mount);
    if (length == 0 || std::strncmp(path, mount, length) != 0 || path[length] != ':')
        return nullptr;
    const char* rest = path + length + 1;
    while (IsSeparator(*rest))
        ++rest;
    return rest;
}

// A relative path naming a file below its folder: no empty rest, no ".." or ':' part.
bool StaysBelow(const char* rest)
{
    return rest != nullptr && rest[0] != '\0' && std::strchr(rest, ':') == nullptr &&
           !ResourceGroups::HasParentPart(rest);
}
} // namespace

bool ResourceGroupMan::IsNewPackMount(const char* name, const char* target, uint32_t archiveHash) const
{
    // The pack mount itself is reserved: every pack is read through it, so no pack may claim the
    // name.
    if (!IsPlainBaseName(name) || std::strcmp(name, kContentPackMount) == 0)
        return false;
    for (const ManifestMount& mount : m_mounts)
        if (std::strcmp(mount.name, name) == 0)
            return std::strcmp(mount.target, target) == 0 && mount.archiveHash == archiveHash;
    IXStorage* files = GetDefaultStorage();
    XString resolved;
    // A name that resolves is already a mount of the program's; only one that fails to resolve is
    // free.
    return files == nullptr || FAILED(files->ResolvePath(XString(name) + ":", &resolved, nullptr));
}

// Only checks and computes, defining nothing, so a refused header leaves no mount behind.
// ReadManifest calls it before any DefineMount and then uses the folder and zip path returned
// here.
bool ResourceGroupMan::AcceptPackHeader(const Datum* paths, const char* prefix, XString* folder, XString* zip) const
{
    IXStorage* files = GetDefaultStorage();
    if (files == nullptr || FAILED(files->ResolvePath(prefix, folder, nullptr)))
        return false;
    const char* rootMount = TextOf(paths, "RootMappedPath");
    const char* zipPath = TextOf(paths, "DataZip");
    const char* zipMount = TextOf(paths, "ZipMappedPath");
    if (rootMount[0] != '\0' && !IsNewPackMount(rootMount, *folder, 0))
        return false;
    *zip = XString();
    // A header that names neither a zip nor a zip mount needs only its folder mount, which has
    // passed by now.
    if (zipPath[0] == '\0' && zipMount[0] == '\0')
        return true;
    // A zip mount without its zip would stand for the storage's root.
    if (zipPath[0] == '\0' || zipMount[0] == '\0' || std::strcmp(zipMount, rootMount) == 0)
        return false;
    // The zip may be written through the pack mount or through the root mount this same header
    // introduces. The latter is not defined yet, so the path is taken apart as text instead of
    // being resolved.
    const char* rest = AfterMount(zipPath, kContentPackMount);
    if (rest == nullptr)
        rest = AfterMount(zipPath, rootMount);
    if (!StaysBelow(rest))
        return false;
    // Named by where it lies: every pack's "dlc:/Data.zip" is a zip of its own.
    *zip = *folder + rest;
    return IsNewPackMount(zipMount, "\\", ArchivePathHash(*zip));
}

bool ResourceGroupMan::DefineMount(const char* name, const char* target, IXStorage* storage, uint32_t archiveHash)
{
    IXStorage* files = GetDefaultStorage();
    if (files == nullptr || name == nullptr || name[0] == '\0')
        return false;
    for (ManifestMount& mount : m_mounts)
    {
        if (std::strcmp(mount.name, name) != 0)
            continue;
        // Matching needs the same target and either the same storage or none so far. A zip mount
        // defined while its file would not open has a null storage, and a later manifest that
        // opens the file fills it in here. The reverse, null storage over an existing archive,
        // falls through to the error.
        if (std::strcmp(mount.target, target) == 0 && (mount.storage.Get() == storage || !mount.storage))
        {
            // The same definition again, or a zip mount getting the archive it lacked.
            if (mount.storage.Get() != storage)
            {
                mount.storage = storage;
                files->SetMount(name, target, storage);
            }
            return true;
        }
        GameLogError(
            "content catalogue: a manifest may not repoint the mount \"%s\" another manifest defined", name);
        return false;
    }
    // The name is unknown to the manifests, so if it still resolves, it belongs to the program and
    // stays as it is.
    XString resolved;
    const XString probe = XString(name) + ":";
    if (SUCCEEDED(files->ResolvePath(probe, &resolved, nullptr)))
    {
        GameLogError("content catalogue: a manifest may not repoint the program's mount \"%s\"", name);
        return false;
    }
    files->SetMount(name, target, storage);
    // Recorded so that later manifests naming this mount are compared with it in the loop above;
    // without the record they would be told it is the program's.
    m_mounts.push_back({XString(name), XString(target), HuxPtr<IXStorage>(storage), archiveHash});
    return true;
}

bool ResourceGroupMan::MountManifestArchive(const char* zipPath, const char* mountName)
{
    const uint32_t hash = ArchivePathHash(zipPath);
    // Entries with hash 0 never opened, so they do not count as named and the zip is tried again
    // under a new entry.
    for (const ManifestArchive& archive : m_archives)
        if (archive.pathHash != 0 && archive.pathHash == hash)
            return false;
    // The entry is added before opening and stays even when opening or mounting fails. The
    // reference below remains valid because DefineMount changes m_mounts, not m_archives.
    m_archives.emplace_back();
    ManifestArchive& archive = m_archives.back();
    if (zipPath[0] != '\0')
        archive.Open(zipPath);
    return DefineMount(mountName, "\\", archive.archive.Get(), hash);
}

void ResourceGroupMan::AddTranslations(const char* baseName)
{
    if (!IsPlainBaseName(baseName))
    {
        GameLogError("content catalogue: the translation table \"%s\" is not a plain name; none is added",
                     baseName);
        return;
    }
    // A repeated name is remembered once, so ReloadTranslations appends its table a single time,
    // but the append below still runs for each call.
    bool known = false;
    for (const XString& name : m_translations)
        known = known || name == baseName;
    if (!known)
        m_translations.emplace_back(baseName);
    const GameApp* app = GameApp::GetGameInstance();
    AppendTranslationTable(baseName, app != nullptr ? app->GetLanguageIndex() : 0);
}

void ResourceGroupMan::AppendTranslationTable(const char* baseName, uint32_t languageIndex)
{
    XString path;
    // Tables are read through the "bootData" mount, not through a mount of the manifest's own. A
    // path that is too long has been logged already and adds nothing.
    if (SUCCEEDED(GetLanguageFilePath(languageIndex, "bootData", baseName, &path)))
        Gui::AddLanguage(path);
}

void ResourceGroupMan::ReloadTranslations(uint32_t languageIndex) const
{
    for (const XString& name : m_translations)
        AppendTranslationTable(name, languageIndex);
}

void ResourceGroupMan::ReadManifest(const char* prefix, Datum* root)
{
    if (root == nullptr)
        return;
    uint32_t version = 0;
    uint32_t first = 0;
    // Only the first statement can be the header; a "Header" further down is treated like any
    // other entry. With a header, entries start at index 1, otherwise at 0.
    const Datum* header = root->GetChildCount() != 0 ? root->GetChild(0) : nullptr;
    if (header != nullptr && header->GetNameHash() != HuxScript::Hash("Header"))
        header = nullptr;
    if (header != nullptr)
    {
        first = 1;
        if (const Datum* paths = header->Find("Paths"))
        {
            const char* rootMount = TextOf(paths, "RootMappedPath");
            const char* zip = TextOf(paths, "DataZip");
            const char* zipMount = TextOf(paths, "ZipMappedPath");
            IXStorage* files = GetDefaultStorage();
            XString folder;
            XString packZip;
            const bool pack = IsContentPackPrefix(prefix);
            if (pack && !AcceptPackHeader(paths, prefix, &folder, &packZip))
            {
                // Downloaded content may only add mounts of its own over its own files.
                GameLogError("content catalogue: a content pack's manifest under \"%s\" is refused: its mounts or "
                             "its zip reach outside the pack",
                             prefix);
                // Refusal drops the whole manifest: no mounts, no translations and no entries.
                return;
            }
            if (pack)
                zip = packZip;
            // For a pack, AcceptPackHeader has already filled folder; otherwise the prefix is
            // resolved here. The mount is registered as a content-pack mount only when it was
            // defined and the manifest is a pack's. The folder mount comes before the zip, so an
            // ordinary manifest can write DataZip through it.
            if (rootMount[0] != '\0' && files != nullptr && prefix != nullptr &&
                (pack || SUCCEEDED(files->ResolvePath(prefix, &folder, nullptr))) &&
                DefineMount(rootMount, folder, nullptr) && pack)
                ResourceGroups::AddContentPackMount(rootMount);
            if ((zip[0] != '\0' || zipMount[0] != '\0') && MountManifestArchive(zip, zipMount) && pack)
                ResourceGroups::AddContentPackMount(zipMount);
        }
        const char* translations = TextOf(header, "?Translations");
        if (translations[0] != '\0')
            AddTranslations(translations);
        // A missing or unreadable version counts as 0, the same as having no header.
        if (FAILED(HuxScript::ToNumber(header, "Version", &version)))
            version = 0;
    }
    for (uint32_t i = first; i < root->GetChildCount(); ++i)
    {
        Datum* child = root->GetChild(i);
        uint32_t type = 0;
        // An entry whose Type is missing or not in the table is skipped, and the rest are still
        // read.
        if (FAILED(HuxScript::ToIndex(child, "Type", &type, RGM_TypeCount, kTypeNames)))
            continue;
        // The controller's answer is not looked at, so one refused entry does not stop those after
        // it.
        if (ResourceGroupControllerBase* controller = GetController(type))
            controller->AddEntry({version, HuxPtr<Datum>(child)});
    }
}
