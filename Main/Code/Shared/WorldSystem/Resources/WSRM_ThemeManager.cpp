/*
 * Keeps themes in a fixed table indexed by their pool id and moves that table to and from a JSON
 * file in the system folder. The pool says which slots are in use while m_themes owns the objects,
 * so both have to change together, and GetAt asks both. Initialise must succeed before CreateTheme
 * can hand out anything. Loading runs from SerialiseIn through SerialiseInText, which renumbers
 * the accepted themes from 1 and makes each with CreateTheme; SerialiseOut writes the used slots
 * under their index.
 */
#include "WorldSystem/Resources/WSRM_ThemeManager.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <strings.h>

#include <json/json.h>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Files/WS_FileStream.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Json/WSJsonIndexed.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Theme.h"

namespace
{
constexpr const char* kTitle = "Skurls Q.Y.V ThemeManager System File";
// Written to the file and also assumed when a file gives no version, so a missing version brings
// no warning.
constexpr double kVersion = 1.0;

// The file in the system folder.
WSRM_String SystemPath(const char* fileName)
{
    WSRM_String path;
    WSRM_System::GetInstance()->GetPathTable().Resolve("[SYSTEM]", "<SYSTEM>", path);
    path.Append(fileName);
    path.NormaliseSeparators();
    return path;
}
} // namespace

bool WSRM_ThemeManager::IsSafeThemeName(const char* name)
{
    // A theme's name doubles as a folder name, so one that could lead to another folder is
    // refused: a/b and .. fail, rocky.v1 passes. The name must not be null.
    return std::strpbrk(name, "/\\:") == nullptr && std::strstr(name, "..") == nullptr;
}

WSRM_ThemeManager::~WSRM_ThemeManager()
{
    DeleteThemes();
    m_pool.Shutdown();
}

void WSRM_ThemeManager::DeleteThemes()
{
    // Iterates by reference so that the null reaches the table itself. Clear followed by the
    // destructor then deletes nothing twice.
    for (WSRM_Theme*& theme : m_themes)
    {
        delete theme;
        theme = nullptr;
    }
}

uint32_t WSRM_ThemeManager::GetLoopMax() const
{
    // The pool can count further than the table reaches, so its bound is cut to the number of
    // slots.
    const uint32_t loopMax = m_pool.GetOptimizedLoopMax();
    return loopMax < kSlotCount ? loopMax : kSlotCount;
}

bool WSRM_ThemeManager::Initialise()
{
    if (m_pool.Initialise(kPoolCapacity, false) == 0)
    {
        WSRM_PrintError("Problem Initialising ThemeManager UID system");
        return false;
    }
    // The old themes go only after the pool has initialised; a failure above leaves them in place.
    // The pool is reset with them so that no id stays marked as used for an emptied slot.
    DeleteThemes();
    m_pool.Reset();
    m_ready = true;
    return true;
}

void WSRM_ThemeManager::Clear()
{
    DeleteThemes();
    if (m_pool.IsInitialised())
        m_pool.Reset();
    m_pool.Shutdown();
    m_ready = false;
}

WSRM_Theme* WSRM_ThemeManager::CreateTheme(XID id)
{
    if (!m_pool.IsInitialised())
        return nullptr;
    uint32_t index = id.GetIndex();
    // Index 0 stands for no id and asks the pool for one; any other index names the slot to fill.
    if (index != 0)
    {
        // The pool counts to 1,002 and the renumbering has no end; the table stops at 999.
        if (index >= kSlotCount)
        {
            WSRM_PrintError("Cannot Create ID for Theme --> Too Many?");
            return nullptr;
        }
        m_pool.ReserveID(index);
    }
    else
    {
        index = m_pool.AllocateID();
        if (index == 0 || index == XUID::kLockedID || index >= kSlotCount)
        {
            // An index past the table is a real id and goes back to the pool, while 0 and the
            // locked id mean that none was given out.
            if (index != 0 && index != XUID::kLockedID)
                m_pool.FreeID(index);
            WSRM_PrintError("Cannot Create ID for Theme --> Too Many?");
            return nullptr;
        }
        id = XID(kThemeType, static_cast<uint16_t>(index));
    }
    WSRM_Theme* theme = new (std::nothrow) WSRM_Theme();
    if (theme == nullptr)
        return nullptr;
    theme->SetID(id);
    // A given id may name a slot already filled. The former theme is freed, so pointers to it
    // taken earlier become stale. This happens after the allocation, so running out of memory
    // leaves the former theme in place.
    delete m_themes[index];
    m_themes[index] = theme;
    return theme;
}

WSRM_Theme* WSRM_ThemeManager::GetAt(uint32_t index) const
{
    // The bound is tested first. An index the pool does not mark as used gives null without a look
    // at the slot.
    if (index >= kSlotCount || !m_pool.IsIDUsed(index))
        return nullptr;
    return m_themes[index];
}

int32_t WSRM_ThemeManager::FindIndexByName(const char* name) const
{
    // The word shared, in whatever case, answers -1 without the message below, so a theme of that
    // name cannot be found by name.
    if (name != nullptr && strcasecmp(name, "shared") == 0)
        return -1;
    if (name != nullptr && name[0] != '\0')
    {
        const uint32_t end = GetLoopMax();
        // The lowest index wins when two themes have the same name. CreateTheme never fills slot
        // 0, and GetAt passes over it.
        for (uint32_t i = 0; i < end; ++i)
        {
            const WSRM_Theme* theme = GetAt(i);
            if (theme != nullptr && strcasecmp(theme->GetName(), name) == 0)
                return static_cast<int32_t>(i);
        }
    }
    WSRM_Printf("Could not find theme with provided name [%s]", name != nullptr ? name : "");
    return -1;
}

WSRM_Theme* WSRM_ThemeManager::FindByName(const char* name) const
{
    const int32_t index = FindIndexByName(name);
    // Null covers both the shared name and a name that was not found.
    return index >= 0 ? GetAt(static_cast<uint32_t>(index)) : nullptr;
}

bool WSRM_ThemeManager::SerialiseIn(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == '\0')
        return false;
    const WSRM_String path = SystemPath(fileName);
    uint32_t length = 0;
    const std::unique_ptr<uint8_t[]> bytes(WS_ReadWholeFile(path.GetText(), length));
    if (!bytes)
    {
        WSRM_PrintError("WSRM_ThemeManager::SerialiserIn --> Problem Reading File [%s]", path.GetText());
        return false;
    }
    return SerialiseInText(bytes.get(), length, path.GetText());
}

bool WSRM_ThemeManager::SerialiseInText(const uint8_t* bytes, size_t length, const char* path)
{
    WSJsonDocument document;
    if (!document.Parse(bytes, length))
    {
        WSRM_PrintError("Error in parsing %s @ %i [%i]", path != nullptr ? path : "",
                        static_cast<int>(document.GetErrorOffset()), document.GetErrorCode());
        return false;
    }
    const rapidjson::Value& root = document.GetRoot();
    // A named local rather than a temporary, because references taken from get below may refer to
    // it; the same holds for defaultVersion.
    const rapidjson::Value missing;
    const rapidjson::Value& system = WSJson::get(root, "system", missing);

    const rapidjson::Value defaultVersion(kVersion);
    const rapidjson::Value& version = WSJson::get(system, "version", defaultVersion);
    // A different version only brings a warning, and loading goes on.
    if (!version.IsNumber() || static_cast<float>(version.GetDouble()) != 1.0f)
    {
        WSRM_Printf("Warning ThemeManager File version inconsistency");
        WSRM_Printf("Current Version [%f] --> Loaded Version [%f]", kVersion, WSJson::asReal(version));
    }

    const uint32_t count = WSJson::getUInt(system, "loopCount", 0);
    // A file with no loopCount, or with 0, counts as an empty list and succeeds.
    if (count == 0)
        return true;

    // Only the entries present are visited, whatever count the file claims.
    const rapidjson::Value& list = WSJson::get(root, "list", missing);
    uint32_t renumbered = 0;
    for (const WSJson::IndexedMember& entry : WSJson::IndexedMembers(list, "Theme_[", "]", count))
    {
        const rapidjson::Value& member = *entry.value;
        if (member.IsNull())
            continue;
        XID id;
        id.SetFull(WSJson::getUInt(WSJson::get(member, "WSIDBase", missing), "m_ID", 0));
        // Entries without a usable id are passed over before the counter rises, so they take up no
        // slot.
        if (id.GetType() == 0 || id.GetIndex() == 0)
            continue;
        if (!IsSafeThemeName(WSJson::getCString(WSJson::get(member, "WSRM_Theme", missing), "m_Name", "NoName")))
            continue;
        // Slots follow the order of the accepted entries, not the numbers in the file: if 3, 7 and
        // 9 are visited in turn and 7 is skipped, 3 becomes 1 and 9 becomes 2.
        ++renumbered;
        const XID given(id.GetType(), static_cast<uint16_t>(renumbered));
        WSRM_Theme* theme = renumbered < kSlotCount ? CreateTheme(given) : nullptr;
        if (theme == nullptr)
            continue; // past the table: this theme is not loaded, the rest of the file still is
        if (!theme->SerialiseIn(member))
        {
            // Only the themes read before it stay; this one read nothing but a foreign id.
            delete theme;
            // CreateTheme has already stored this theme, so a slot left as it was would be deleted
            // again by DeleteThemes.
            m_themes[renumbered] = nullptr;
            m_pool.FreeID(renumbered);
            return false;
        }
        // Reading the entry replaced the id with the file's own; this restores the one that
        // matches the slot.
        theme->SetID(given);
    }
    return true;
}

bool WSRM_ThemeManager::SerialiseOut(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == '\0')
        return false;
    const WSRM_String path = SystemPath(fileName);
    WS_FileStream file;
    if (file.Open(path.GetText(), WS_FileStream::kModeWriteText) == nullptr)
    {
        WSRM_PrintError("WSRM_ThemeManager::SerialiseOut --> Problem Opening File [%s]", path.GetText());
        return false;
    }

    Json::Value root(Json::objectValue);
    Json::Value& system = root["system"];
    system["title"] = kTitle;
    system["version"] = kVersion;
    // A bound on the indices, not the number of themes; gaps between used slots count too.
    system["loopCount"] = m_pool.GetOptimizedLoopMax();
    Json::Value& list = root["list"];
    // Makes an empty table come out as an empty object instead of null.
    list = Json::Value(Json::objectValue);
    const uint32_t end = GetLoopMax();
    for (uint32_t i = 0; i < end; ++i)
    {
        const WSRM_Theme* theme = GetAt(i);
        if (theme == nullptr)
            continue;
        Json::Value value(Json::objectValue);
        theme->SerialiseOut(value);
        char name[32];
        // The same prefix and suffix are given to IndexedMembers when loading, so both places must
        // change together.
        std::snprintf(name, sizeof(name), "Theme_[%d]", static_cast<int>(i));
        list[name] = value;
    }

    const std::string text = Json::StyledWriter().write(root);
    // A theme file cut short by a full disk must not be reported as written.
    const bool written = file.Write(text.data(), 1, static_cast<uint32_t>(text.size()));
    // Closed even after a failed write, and its result is checked because buffered bytes may fail
    // only when they are flushed here.
    const bool closed = file.Close() == 0;
    if (!written || !closed)
    {
        WSRM_PrintError("WSRM_ThemeManager::SerialiseOut --> Problem Writing File [%s]", path.GetText());
        return false;
    }
    return true;
}
