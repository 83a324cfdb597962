// cRM_Resource: one file the UI draws or plays (a texture, a menu, a scene, a sound, a library,
// a video), known by its XID (type number, id of the resource list) and its file name. The
// manager of its type owns it; its asset (what a texture's Metal texture hangs on) is made by
// the type's create callback at preparation or on the first GetAsset, and kept until Unload.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XIDBase.h"
#include "XBase/XFile.h"
#include "ui/Base/cIPB_String.h"

class cRM_Manager;
class XWadNode;

// The resource list being written: an open text file and what the writers share.
class cRM_ListWriter
{
public:
    explicit cRM_ListWriter(XFile* file) : m_file(file) {}
    // Formats and writes one piece of text; false when the file takes less than all of it.
    bool Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    XFile* m_file;
};

class cRM_Resource : public XIDBase
{
public:
    // The longest text GetDisplayName answers, terminator included.
    static constexpr int32_t kDisplayNameSize = 1024;

    cRM_Resource();
    ~cRM_Resource() override;
    cRM_Resource(const cRM_Resource&) = delete;
    cRM_Resource& operator=(const cRM_Resource&) = delete;

    // The display name: the path, or the type's description without one, in one shared buffer
    // of kDisplayNameSize bytes (valid until the next call).
    const char* GetName() const override { return GetDisplayName(); }
    const char* GetDisplayName() const;

    // Clears hashes, state bits, virtual folder, raw data, wad entry; releases the held stream.
    virtual void Reset();
    virtual const cIPB_String& GetPath() const { return m_path; }
    // Path, file name (the path without folders) and their hashes.
    virtual void SetPath(const char* path);
    virtual bool NeedsRawLoad() const { return true; }
    // Reads the file into the raw data when NeedsRawLoad; false without a path.
    virtual bool LoadRaw();
    // Releases the asset through the type's release callback; true.
    virtual bool Unload();
    // Null without an asset, else the type's get callback's answer.
    virtual void* GetLoadedAsset();
    virtual void FreeRawData();
    // The resource's lines of the resource list (the folder line first when it changed).
    virtual void WriteListEntry(cRM_ListWriter& writer);

    // The asset; made now by the create callback when there is none ("Cannot Prepare Asset [%s]"
    // when that fails).
    void* GetAsset();
    // In load mode 2, makes the asset unless it exists (reading the file first when the type
    // asks so); false when that read fails.
    bool PrepareAsset(int32_t loadMode);

    uint32_t GetFileNameHash() const { return m_fileNameHash; }
    uint32_t GetPathHash() const { return m_pathHash; }
    const cIPB_String& GetFileName() const { return m_fileName; }
    const cIPB_String& GetVirtualFolder() const { return m_virtualFolder; }
    void SetVirtualFolder(const char* folder) { m_virtualFolder.Set(folder); }
    cRM_Manager* GetManager() const { return m_manager; }
    void SetManager(cRM_Manager* manager) { m_manager = manager; }
    void* GetAssetPointer() const { return m_asset; }
    const uint8_t* GetRawData() const { return m_rawData; }
    uint32_t GetRawSize() const { return m_rawSize; }
    XWadNode* GetWadEntry() const { return m_wadEntry; }
    XFile& GetFile() { return m_file; }
    uint8_t GetStateFlags() const { return m_stateFlags; }

    // Releases a held reference-counted object and clears the slot.
    static void ReleaseHeld(IXUnknown** slot);
    // The folder the last written list entry named, forgotten before a new list is written.
    static void ForgetWrittenFolder();

protected:
    // Takes ownership of a buffer made with new[].
    void SetRawData(uint8_t* data, uint32_t size);
    // Writes the folder and virtual-folder lines that precede every entry.
    void WriteFolderLines(cRM_ListWriter& writer);

    uint8_t m_stateFlags = 0;
    uint32_t m_pathHash = 0;
    uint32_t m_fileNameHash = 0;
    XFile m_file;
    void* m_asset = nullptr;
    cRM_Manager* m_manager = nullptr;
    cIPB_String m_virtualFolder;
    cIPB_String m_path;
    cIPB_String m_fileName;
    uint8_t* m_rawData = nullptr;
    uint32_t m_rawSize = 0;
    XWadNode* m_wadEntry = nullptr;
    IXUnknown* m_held = nullptr;
};

// Opens the path, reads it whole into a new[] buffer (its size in *size) and closes it. Null,
// with "Problem Loading Resource File Raw Data [%s]\n", when it cannot be opened; null when a
// read comes up short. With wadEntry asked for, a wad stream's entry is given, and an entry on
// a texture page sets *packed and takes a reference on the page.
uint8_t* cRM_ReadResourceFile(XFile& file, const char* path, uint32_t* size, bool* packed,
                              XWadNode** wadEntry);
// Releases a held reference-counted object and clears the slot.
void cRM_ReleaseHeld(IXUnknown** slot);
