// WSRM_ThemeManager: the themes of the world resource system, read at start-up from the theme
// list file "wsthemes.thm" in the system folder and renumbered 1..k in file order. Worlds and
// resource lists name a theme by id or by name; the name "shared" stands for no theme. Filled on
// the main thread, then only read (also from the random level generator's thread).
#pragma once

#include <cstddef>
#include <cstdint>

#include "WorldSystem/Ids/XID.h"
#include "XBase/XUID.h"

class WSRM_Theme;

class WSRM_ThemeManager
{
public:
    static constexpr uint32_t kPoolCapacity = 1002;
    // Index 0 is never used, so indices 1 to 999 can hold a theme.
    static constexpr uint32_t kSlotCount = 1000;
    static constexpr uint16_t kThemeType = 2007; // WS_TYPE_THEME

    // A theme's name becomes a folder of prefab paths and part of a bundle path: it must name
    // one folder and climb out of none (no "/", "\\", ":" or "..").
    static bool IsSafeThemeName(const char* name);

    WSRM_ThemeManager() = default;
    virtual ~WSRM_ThemeManager();
    WSRM_ThemeManager(const WSRM_ThemeManager&) = delete;
    WSRM_ThemeManager& operator=(const WSRM_ThemeManager&) = delete;

    // Deletes every theme, releases the pool, clears ready.
    virtual void Clear();
    // Writes every theme to the file in the system folder; false when it cannot be written.
    virtual bool SerialiseOut(const char* fileName);
    // Reads the file in the system folder; false when it cannot be read or parsed, or a theme
    // entry has no theme block.
    virtual bool SerialiseIn(const char* fileName);
    // The reading of a theme file's bytes; path names it in reports.
    bool SerialiseInText(const uint8_t* bytes, size_t length, const char* path);

    // A pool of 1,002 ids, no themes, ready. False when the pool cannot start.
    bool Initialise();
    bool IsReady() const { return m_ready; }
    // A theme under the id's index (0 takes a free one, with the theme type); null when the
    // index cannot hold one. A theme already there is replaced.
    WSRM_Theme* CreateTheme(XID id);
    WSRM_Theme* Find(XID id) const { return GetAt(id.GetIndex()); }
    // Null for an index not in use and for indices of 1,000 and more.
    WSRM_Theme* GetAt(uint32_t index) const;
    // Without case; null for "shared" (no report) and for a name no theme has (reported).
    WSRM_Theme* FindByName(const char* name) const;
    int32_t FindIndexByName(const char* name) const;

    XUID& GetUID() { return m_pool; }
    const XUID& GetUID() const { return m_pool; }

private:
    void DeleteThemes();
    // Exclusive bound of a walk over the indices in use.
    uint32_t GetLoopMax() const;

    bool m_ready = false;
    XUID m_pool;
    WSRM_Theme* m_themes[kSlotCount] = {};
};
