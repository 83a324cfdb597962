// WSRM_Resource: one file the world is built from (a prefab file or a texture), kept by the kind
// table that stores it. It knows its full and relative path, its id, theme and domain, and holds
// the asset its table's create callback makes on demand and, once loaded, the file's bytes.
// Resources are made by WSRM_System from the resource lists and never copied.
#pragma once

#include <cstdint>

#include <rapidjson/fwd.h>

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Ids/XIDBase.h"

class IXSequentialStream;
class WSRM_Manager;
class XWadNode;

class WSRM_Resource : public XIDBase
{
public:
    static constexpr uint8_t kFlag_Prepared = 0x01;
    static constexpr uint32_t kNameBufferBytes = 1024;

    WSRM_Resource();
    ~WSRM_Resource() override;
    WSRM_Resource(const WSRM_Resource&) = delete;
    WSRM_Resource& operator=(const WSRM_Resource&) = delete;

    // Resources are never cloned: null.
    XIDBase* Clone() const override;
    // The name for a non-texture that has one; else the full path, else the kind's description.
    // The last two are composed in a buffer of this thread's, valid until its next such call.
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
    bool IsDescendantOf(const XIDBase* other) const override;

    // Paths, name, folder, theme, domain, hashes and low flags cleared, file data freed; the
    // asset and the owner stay.
    virtual void Reset();
    virtual const char* GetFileName() const;
    // full path := text; relative path := it without every occurrence of the root prefix.
    virtual void SetFileName(const char* text);
    virtual const char* GetRelativeFileName() const;
    // Byte for byte; a null text differs only from a non-empty name.
    virtual bool NameDiffers(const char* text) const;
    virtual const char* GetKindDescription() const;
    // Writes final resource ids into a scene graph's nodes; 0 in the base.
    virtual uint32_t FixUpSceneGraph(rapidjson::Document& document);
    virtual bool NeedsFileLoad() const;
    // Reads the file into memory when it needs loading; false only without a path.
    virtual bool Load();
    virtual void* Acquire();
    virtual bool Release();
    virtual void* Touch();
    // This resource's lines of a resource list.
    virtual void WriteListEntry(IXSequentialStream* stream) const;

    // Mode 2 makes the asset (after reading the file when the table asks for that).
    bool Prepare(int32_t mode);

    // Reads a whole file through the engine's file layer: the bytes (new[], null when empty or
    // unreadable) and their size; when entry is given, the archive entry it came from (else
    // null) and whether that entry is an image of an atlas page (whose texture is then loaded).
    static uint8_t* ReadWholeFile(const char* path, uint32_t& size, bool* isAtlasImage, XWadNode** entry);

    // 0 for "DEV_Private", 1 for "UGC_Public" (without case), 0 for anything else.
    static int32_t DomainFromName(const char* name);
    static const char* DomainName(int32_t domain);
    // Stores 0 or 1; any other value keeps the domain.
    void SetDomain(int32_t domain);
    int32_t GetDomain() const { return m_domain; }

    XID GetThemeID() const { return m_themeID; }
    void SetThemeID(XID id) { m_themeID = id; }
    const WSRM_String& GetVirtualFolder() const { return m_virtualFolder; }
    void SetVirtualFolder(const WSRM_String& folder) { m_virtualFolder.Assign(folder); }
    const WSRM_String& GetStoredName() const { return m_name; }
    int32_t GetFullPathHash() const { return m_fullPathHash; }
    int32_t GetRelativePathHash() const { return m_relativePathHash; }
    uint8_t GetFlags() const { return m_flags; }
    void* GetAsset() const { return m_asset; }
    WSRM_Manager* GetOwner() const { return m_owner; }
    void SetOwner(WSRM_Manager* owner) { m_owner = owner; }
    // Which storing in a table this resource is: each resource a table stores takes a number no
    // resource had before in the process (0 until stored). Kept with the id, it tells a holder
    // whether the table still holds this very resource or has deleted it since (removed,
    // displaced by another, or the tables made again).
    uint64_t GetStoreSerial() const { return m_storeSerial; }
    void SetStoreSerial(uint64_t serial) { m_storeSerial = serial; }
    const uint8_t* GetFileData() const { return m_fileData; }
    uint32_t GetFileSize() const { return m_fileSize; }
    XWadNode* GetArchiveEntry() const { return m_archiveEntry; }

    // The process-wide last domain, folder and theme written by WriteListEntry back to their
    // start (0 and empty), so a new list begins with all three lines.
    static void ResetListWriter();

protected:
    void FreeFileData();
    // The domain, virtual-folder, folder and theme lines every resource writes first.
    void WriteBaseListLines(IXSequentialStream* stream) const;
    // The file name without its folders.
    WSRM_String GetBareFileName() const;

    uint8_t m_flags = 0;
    int32_t m_fullPathHash = 0;
    int32_t m_relativePathHash = 0;
    void* m_asset = nullptr;
    WSRM_Manager* m_owner = nullptr;
    uint64_t m_storeSerial = 0;
    WSRM_String m_virtualFolder;
    XID m_themeID;
    WSRM_String m_name;
    WSRM_String m_fullPath;
    WSRM_String m_relativePath;
    uint8_t* m_fileData = nullptr;
    uint32_t m_fileSize = 0;
    XWadNode* m_archiveEntry = nullptr;
    int32_t m_domain = 0;
};

// Writes the text to a list stream (nothing for a null stream).
void WSRM_WriteListText(IXSequentialStream* stream, const char* text);
