// cRM_System: the UI resource system, one per process, made on first use. It holds a manager
// per UI resource type (9001 to 9008, indexed by type - 9000), reads the resource list that
// names every texture, menu, scene and sound of the UI, and answers look-ups by XID and by file
// name for the UI items, the HUD and the touch controls. The UI start-up initialises it, gives
// the texture type its callbacks, reads the list and prepares the assets. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/HuxPublished.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Resources/cRM_Manager.h"

class cIPB_PathSystem;
class cRM_Resource;

class cRM_System : public HuxPublished<cRM_System>
{
public:
    static constexpr uint16_t kType_First = 9000;
    static constexpr uint16_t kType_Scene = 9001;
    static constexpr uint16_t kType_Animation = 9002;
    static constexpr uint16_t kType_Texture = 9003;
    static constexpr uint16_t kType_Sound = 9004;
    static constexpr uint16_t kType_Menu = 9005;
    static constexpr uint16_t kType_Lib = 9006;
    static constexpr uint16_t kType_Font = 9007;
    static constexpr uint16_t kType_Video = 9008;
    static constexpr uint16_t kType_Max = 9009;
    static constexpr uint32_t kManagerCount = kType_Max - kType_First;
    static constexpr uint32_t kCursorCount = 20;
    // The one load mode in which assets are prepared.
    static constexpr int32_t kLoadMode_Game = 2;
    // Longest list line and file name, terminators not counted.
    static constexpr int32_t kMaxLine = 2047;
    static constexpr int32_t kMaxFileName = 1023;

    static constexpr uint8_t kFlag_Loaded = 0x1;
    static constexpr uint8_t kFlag_Placeholder = 0x2;

    cRM_System();
    virtual ~cRM_System();
    cRM_System(const cRM_System&) = delete;
    cRM_System& operator=(const cRM_System&) = delete;

    // The live system, made now when there is none.
    static cRM_System* GetInstance() { return GetOrMake(); }
    // The live system without making one.
    static cRM_System* PeekInstance() { return GetPublished(); }

    // Destroys every resource and manager; flags, folders, mode and cursors back to nothing.
    virtual void Reset();

    // Sets up the managers of the types with classes; true.
    virtual bool Initialise(cIPB_PathSystem* paths, int32_t loadMode, bool placeholder);
    // Reads the list file; false when it cannot be opened or read.
    virtual bool LoadResourceList(const char* path);
    // Ignored unless 9000 <= type < 9009.
    virtual void RegisterTypeCallbacks(uint32_t type, cRM_Manager::CreateFunc create,
                                       cRM_Manager::ReleaseFunc release, cRM_Manager::GetFunc get,
                                       bool readRawFirst);
    // False when the system is not loaded, else the manager's LoadAssets.
    virtual bool LoadAssets(uint32_t type);

    // A new resource of the type registered under the id (-1: any); null for a type without a
    // class or a refused id.
    cRM_Resource* CreateResource(uint32_t type, int32_t id);
    // The resource whose file name is the name, in the type's manager (0: by the extension).
    cRM_Resource* GetResourceByName(const char* name, uint32_t type);
    cRM_Resource* GetResource(uint32_t xid);
    void DeleteResource(uint32_t xid);
    // 9003 for "png", "dds", "tga"; 9001 "xphux", "xdesc"; 9002 "bka"; 9004 "wav"; 9005 "bkm";
    // 9008 "mov", "wmv"; else 0.
    static uint32_t TypeFromExtension(const char* name);

    // Skips to the first byte that may start a line.
    static void SkipToLineStart(const char* data, int32_t* position, int32_t length);
    // The next line into the buffer of that size (cut to fit, always terminated).
    static void ReadLine(const char* data, int32_t* position, int32_t length, char* buffer, int32_t size);

    cRM_Manager* GetManager(uint32_t type) const;
    int32_t GetLoadMode() const { return m_loadMode; }
    bool IsLoaded() const { return (m_flags & kFlag_Loaded) != 0; }
    // Whether a resource list has been read since the last reset.
    bool HasReadList() const { return m_listRead; }
    uint32_t GetCursor(uint32_t number) const { return number < kCursorCount ? m_cursors[number] : 0; }
    const cIPB_String& GetCurrentFolder() const { return m_currentFolder; }
    const cIPB_String& GetBasePath() const { return m_basePath; }

private:
    struct ListState;
    // One trimmed line of the list; false for the end keyword.
    bool ReadListLine(const char* line, ListState& state);
    void CreateListed(uint32_t type, int32_t id, const char* name, ListState& state);

    uint8_t m_flags = 0;
    std::unique_ptr<cRM_Manager[]> m_managers;
    cIPB_String m_basePath;
    cIPB_String m_currentFolder;
    int32_t m_loadMode = 0;
    bool m_listRead = false;
    uint32_t m_cursors[kCursorCount] = {};
};
