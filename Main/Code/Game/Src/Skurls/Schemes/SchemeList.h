// SchemeList: every scheme a player can choose, the built-in ones read at start-up from the
// content catalogue's scheme manifest and the ones the signed-in players made (kept in their save
// data), and the working copy g_CurrentScheme the option screens edit and the lobby takes over.
// The game flow loads it while starting the game services and shuts it down at exit; the save
// manager fills in a player's schemes when it loads that player's save. Lookups that find nothing
// answer g_EmptyScheme. Players are local user slots. Main thread only.
#pragma once

#include <cstdint>

#include "Skurls/Schemes/Scheme.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

class SchemeList
{
public:
    static constexpr const char* kManifestFolder = "scripts:/Scripts/Schemes/";
    static constexpr const char* kManifest = "SchemeList.txt";
    // The content catalogue's resource type of scheme entries.
    static constexpr uint32_t kSchemeResourceType = 3;
    static constexpr uint32_t kMaxUserSchemesPerPlayer = 20;
    // The choice a player's save data names when it names none.
    static constexpr const char* kFallbackDefaultScheme = "FE.Scheme.Beginner";

    // The content catalogue's calls the list makes. None installed: no manifest loads and the
    // list holds no built-in scheme.
    class Catalogue
    {
    public:
        virtual ~Catalogue() = default;
        // Reads folder + file as a content manifest, making the catalogue's controllers first
        // when they do not exist yet; a missing file adds nothing.
        virtual void LoadManifest(const char* folder, const char* file) = 0;
        virtual uint32_t GetEntryCount(uint32_t type) const = 0;
        // The entry's datum in manifest order (index below the count).
        virtual const HuxScript::Datum* GetEntryDatum(uint32_t type, uint32_t index) const = 0;
        // The case-insensitive name hash of the entry's datum.
        virtual uint32_t GetEntryNameHash(uint32_t type, uint32_t index) const = 0;
    };
    // The save data and save manager, per gamer. None installed: nothing can be saved and every
    // player's stored default choice is the fallback.
    class Storage
    {
    public:
        virtual ~Storage() = default;
        // The save manager is idle with nothing pending.
        virtual bool IsIdle() const = 0;
        virtual void RequestSave() = 0;
        // The gamer's "SchemeList" gets exactly count "Scheme" entries.
        virtual void SetSchemeCount(const HuxPlatform::Gamer& gamer, uint32_t count) = 0;
        // Entry index of the gamer's "SchemeList" becomes a copy of the tree.
        virtual void SetScheme(const HuxPlatform::Gamer& gamer, uint32_t index,
                               const HuxScript::Datum* tree) = 0;
        // The gamer's "UserDefaultScheme"; the fallback when the save holds none.
        virtual XString GetUserDefaultScheme(const HuxPlatform::Gamer& gamer) const = 0;
        virtual void SetUserDefaultScheme(const HuxPlatform::Gamer& gamer, const char* name) = 0;
    };
    // Install (null: none); the caller keeps them alive while installed.
    static void SetCatalogue(Catalogue* catalogue);
    static Catalogue* GetCatalogue();
    static void SetStorage(Storage* storage);
    static Storage* GetStorage();

    // ---- life cycle ----
    // The option maps, then the manifest's built-in schemes (a list loaded before starts again);
    // selects the default scheme, else the first, else the empty one into the working copy.
    static void Load(const char* manifest = kManifest);
    // Unloads the option maps and destroys every entry; the working copy is untouched.
    static void Shutdown();

    // ---- lookups (an index at or past the end answers the empty scheme) ----
    static uint32_t GetCount();
    static Scheme GetScheme(uint32_t index);
    static void GetDisplayName(uint32_t index, XString* out);
    static bool IsUserScheme(uint32_t index);
    static bool IsBuiltInScheme(uint32_t index);
    // The first entry whose display name matches (directly or translated), else the first whose
    // name does; -1 for none and for a null text.
    static int32_t FindScheme(const char* text);
    static Scheme FindSchemeRecord(const char* text);
    static bool IsSchemeNameTaken(const char* text);
    // The name rule of schemes, teams and creatures: well-formed UTF-8 of 1 to 16 characters,
    // no space or tab at either end, none of '"', '%', '[' and ']'.
    static bool IsValidSchemeName(const char* text);
    static Scheme GetIntermediateScheme();
    static Scheme GetProScheme();

    // ---- selection into the working copy ----
    static bool SelectScheme(uint32_t index);
    static bool SelectSchemeRecord(const Scheme& scheme);
    static void SelectSchemeByName(const char* text);
    // A clone of the source's tree into the target (which keeps its kind and modified flag); the
    // empty scheme for a null source or one without a tree (false).
    static bool CopySchemeTo(const Scheme* source, Scheme* target);

    // ---- names ----
    static void RenameScheme(uint32_t index, const char* text);
    static void SetSchemeName(uint32_t index, const char* text);
    static void ClearCustomNames();

    // ---- user schemes ----
    static uint32_t CountUserSchemes(uint32_t player);
    // A player with a valid gamer who holds fewer than 20.
    static bool CanAddUserScheme(uint32_t player);
    // Appends the tree (shared) as the player's scheme with the smallest free id; nothing when
    // the player cannot add one.
    static void AddUserScheme(uint32_t player, HuxScript::Datum* tree);
    // An edited scheme taken from a built-in one becomes a new user scheme; one taken from a
    // user scheme replaces the entry of its id. Nothing for a player without a valid gamer.
    static void StoreUserScheme(uint32_t player, const Scheme& scheme);
    static void DeleteUserScheme(uint32_t player, const Scheme& scheme);
    static void RemoveUserSchemesOf(uint32_t player);
    static void RemoveUserSchemes();
    // Falls back when the gamer's saved default scheme is not among the loaded ones; nothing to
    // do until user schemes can be chosen as defaults.
    static void CheckUserDefaultScheme(const HuxPlatform::Gamer& gamer);
    static bool CanSave();
    // The player's schemes into the save data, and a save asked for. While the save manager is
    // busy they are kept pending: the next WritePendingSaves with it idle writes them.
    static void SaveUserSchemes(uint32_t player);
    static bool IsSavePending(uint32_t player);
    // Writes every pending player's schemes once the save manager is idle; the save manager
    // calls it on each idle step.
    static void WritePendingSaves();

    // ---- each player's default choice ----
    static Scheme GetUserDefaultScheme(uint32_t player);
    static bool SelectUserDefaultScheme(uint32_t player);
    static void SetUserDefaultSchemeByName(uint32_t player, const char* text);
    static void SetUserDefaultScheme(uint32_t player, uint32_t index);
    static bool IsUserDefaultSchemeName(uint32_t player, const char* text);
    static bool IsUserDefaultScheme(uint32_t player, uint32_t index);
    // When no entry's display name is the gamer's stored choice, entry 0's becomes it.
    static void ValidateUserDefaultScheme(const HuxPlatform::Gamer& gamer);

    // The list-changed flag, cleared by reading it.
    static bool TakeListChanged();
};

// The working copy of the chosen scheme (kind 3).
extern Scheme g_CurrentScheme;
