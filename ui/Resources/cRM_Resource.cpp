/*
 * Takes a resource from its path to raw bytes to an asset and back. SetPath derives the file name
 * and reports a change to the manager, LoadRaw fills the raw buffer through cRM_ReadResourceFile,
 * and GetAsset or PrepareAsset has the manager's create callback make the asset. Unload undoes
 * this through the release callback and gives back the wad page reference that the read took. The
 * list-writing methods share one static folder, so the entries of a list must be written one after
 * another.
 */
#include "ui/Resources/cRM_Resource.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "XBase/HuxStringHelpers.h"
#include "XBase/IXUnknown.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadStream.h"
#include "XWad/XWadSystem.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_Manager.h"

namespace
{
// The folder the last written entry named: one value for the whole list being written.
cIPB_String& WrittenFolder()
{
    static cIPB_String folder;
    return folder;
}

// Forward slashes only, no doubled ones (the form paths are compared in).
cIPB_String Normalised(const cIPB_String& path)
{
    cIPB_String normal(path);
    normal.NormalisePath();
    return normal;
}

const char* Text(const cIPB_String& text)
{
    return text.IsEmpty() ? "" : text.GetString();
}
} // namespace

bool cRM_ListWriter::Print(const char* format, ...)
{
    char stack[1024];
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The first vsnprintf uses up its argument list, so a second pass needs a copy of its own.
    va_copy(again, arguments);
    const int length = std::vsnprintf(stack, sizeof(stack), format, arguments);
    va_end(arguments);
    bool written = false;
    if (length >= 0 && m_file != nullptr)
    {
        std::vector<char> heap;
        const char* text = stack;
        // vsnprintf answers the length without the terminator: 1023 characters still fit the stack
        // buffer, 1024 need a heap buffer of 1025.
        if (static_cast<size_t>(length) >= sizeof(stack))
        {
            heap.resize(static_cast<size_t>(length) + 1);
            std::vsnprintf(heap.data(), heap.size(), format, again);
            text = heap.data();
        }
        uint32_t count = 0;
        written = SUCCEEDED(m_file->Write(text, static_cast<uint32_t>(length), &count)) &&
                  count == static_cast<uint32_t>(length);
    }
    va_end(again);
    return written;
}

cRM_Resource::cRM_Resource()
{
    // During construction a virtual call stops at this class, so this runs the base Reset; derived
    // constructors call Reset again for their own fields.
    Reset();
}

cRM_Resource::~cRM_Resource()
{
    FreeRawData();
    ReleaseHeld(&m_held);
}

const char* cRM_Resource::GetDisplayName() const
{
    static char shared[kDisplayNameSize];
    const char* text = m_path.IsSet() ? m_path.GetString() : GetID()->GetTypeDescription();
    std::snprintf(shared, sizeof(shared), "%s", text != nullptr ? text : "");
    return shared;
}

// Path, file name, manager and asset are kept. Of the state flags only the two lowest bits are
// cleared: 0xFF becomes 0xFC.
void cRM_Resource::Reset()
{
    m_pathHash = 0;
    m_fileNameHash = 0;
    m_stateFlags = static_cast<uint8_t>(m_stateFlags & ~0x3u);
    m_virtualFolder.Clear();
    FreeRawData();
    m_wadEntry = nullptr;
    ReleaseHeld(&m_held);
}

void cRM_Resource::SetPath(const char* path)
{
    // Copied before the path changes, because the manager has the resource indexed under the old
    // name and must be told it.
    const std::string oldName = Text(m_fileName);
    m_path.Set(path);
    m_pathHash = m_path.GetHash();
    const char* text = Text(m_path);
    const char* slash = std::strrchr(text, '/');
    const char* backslash = std::strrchr(text, '\\');
    // A path may mix both separators; the later one ends the folder part, so ui\hud/logo.dds gives
    // logo.dds.
    const char* last = slash > backslash ? slash : backslash;
    m_fileName.Set(last != nullptr ? last + 1 : text);
    m_fileNameHash = m_fileName.GetHash();
    if (m_manager != nullptr && oldName != Text(m_fileName))
        m_manager->Rename(this, oldName.c_str());
}

// Answers true even when the file could not be read; the raw data is then null with size 0, which
// is what a caller has to test.
bool cRM_Resource::LoadRaw()
{
    if (m_path.IsEmpty())
        return false;
    if (!NeedsRawLoad())
        return true;
    cIPB_String full(cIPB_PathSystem::GetInstance()->m_BasePath);
    full.Append(m_path);
    FreeRawData();
    uint32_t size = 0;
    bool packed = false;
    m_rawData = cRM_ReadResourceFile(m_file, Text(full), &size, &packed, &m_wadEntry);
    m_rawSize = m_rawData != nullptr ? size : 0;
    return true;
}

bool cRM_Resource::Unload()
{
    if (m_asset == nullptr)
        return true;
    ReleaseHeld(&m_held);
    m_file.Close();
    if (m_manager != nullptr && m_manager->GetRelease() != nullptr)
    {
        // The pointer is cleared only after the callback, which can still reach the asset through
        // the resource.
        m_manager->GetRelease()(this);
        m_asset = nullptr;
        // Counterpart of the AcquirePageTexture in cRM_ReadResourceFile, skipped when there is no
        // wad system to give the reference back to.
        XWadNode* page = m_wadEntry != nullptr ? m_wadEntry->GetPage() : nullptr;
        if (page != nullptr && page->GetPageTexture() != nullptr && XWadSystem::PeekInstance() != nullptr)
            XWadSystem::PeekInstance()->ReleasePageTexture(page->GetPageTexture());
        // The reference is given back once: a later raw read takes it again.
        m_wadEntry = nullptr;
    }
    return true;
}

void* cRM_Resource::GetLoadedAsset()
{
    if (m_asset == nullptr)
        return nullptr;
    cRM_Manager::GetFunc get = m_manager != nullptr ? m_manager->GetGet() : nullptr;
    // Never creates anything: without a get callback, GetAsset just returns the pointer already
    // known to be set.
    return get != nullptr ? get(this) : GetAsset();
}

void cRM_Resource::FreeRawData()
{
    delete[] m_rawData;
    m_rawData = nullptr;
    m_rawSize = 0;
}

void cRM_Resource::SetRawData(uint8_t* data, uint32_t size)
{
    FreeRawData();
    m_rawData = data;
    m_rawSize = data != nullptr ? size : 0;
}

void* cRM_Resource::GetAsset()
{
    if (m_asset != nullptr)
        return m_asset;
    cRM_Manager::CreateFunc create = m_manager != nullptr ? m_manager->GetCreate() : nullptr;
    if (create == nullptr)
        return nullptr;
    // A failure leaves the pointer null, so the next call runs the callback and logs the warning
    // again.
    m_asset = create(this);
    if (m_asset == nullptr)
        cIPB_LogWarning("Cannot Prepare Asset [%s]", Text(m_path));
    return m_asset;
}

bool cRM_Resource::PrepareAsset(int32_t loadMode)
{
    // In other load modes the asset is left to the first GetAsset.
    if (loadMode != 2 || m_asset != nullptr)
        return true;
    if (m_manager != nullptr && m_manager->ReadsRawFirst())
    {
        if (!LoadRaw())
            return false;
        // LoadRaw is virtual and an override may have made the asset already; creating a second
        // one would overwrite its pointer.
        if (m_asset != nullptr)
            return true;
    }
    // A create callback that answers null does not fail the preparation; GetAsset will try again.
    if (m_manager != nullptr && m_manager->GetCreate() != nullptr)
        m_asset = m_manager->GetCreate()(this);
    return true;
}

void cRM_Resource::WriteFolderLines(cRM_ListWriter& writer)
{
    cIPB_String folder = Normalised(m_path);
    const char* text = Text(folder);
    const char* slash = std::strrchr(text, '/');
    // The pointers text and slash point into the old folder string and must not be used after this
    // assignment.
    folder = slash != nullptr ? folder.Left(static_cast<int32_t>(slash - text)) : cIPB_String();
    // With base data/ui, the path data/ui/hud/logo.dds has the folder data/ui/hud; removing the
    // base leaves /hud, and the loop below makes it hud.
    const cIPB_String base = Normalised(cIPB_PathSystem::GetInstance()->m_BasePath);
    if (base.IsSet() && folder.IsSet())
        folder.Replace(base.GetString(), "");
    // The base path is removed whether or not it ended in a separator.
    while (folder.GetLength() > 0 && folder.GetAt(0) == '/')
        folder = folder.Right(folder.GetLength() - 1);
    // Consecutive entries of one folder share a single [DIR] line.
    if (folder.IsSet() && folder != WrittenFolder())
    {
        writer.Print("[DIR] %s/\n", folder.GetString());
        WrittenFolder() = folder;
    }
    if (m_virtualFolder.IsSet())
        writer.Print("[VIRTUAL_FOLDER] %s\n", m_virtualFolder.GetString());
}

void cRM_Resource::WriteListEntry(cRM_ListWriter& writer)
{
    WriteFolderLines(writer);
}

void cRM_Resource::ForgetWrittenFolder()
{
    // Without this, a new list starting in the folder where the last one ended would lack its
    // first [DIR] line.
    WrittenFolder().Clear();
}

void cRM_Resource::ReleaseHeld(IXUnknown** slot)
{
    cRM_ReleaseHeld(slot);
}

void cRM_ReleaseHeld(IXUnknown** slot)
{
    if (slot == nullptr || *slot == nullptr)
        return;
    (*slot)->Release();
    *slot = nullptr;
}

uint8_t* cRM_ReadResourceFile(XFile& file, const char* path, uint32_t* size, bool* packed,
                              XWadNode** wadEntry)
{
    *size = 0;
    if (FAILED(file.Open(path, kXStorage_Read)))
    {
        cIPB_LogWarning("Problem Loading Resource File Raw Data [%s]\n", path);
        return nullptr;
    }
    XStreamStat stat;
    file.Stat(&stat);
    uint8_t* data = nullptr;
    // An empty file gives null and size 0 without a warning, and its wad entry is still reported
    // below.
    if (stat.size != 0)
    {
        data = new uint8_t[stat.size];
        uint32_t read = 0;
        if (FAILED(file.Read(data, stat.size, &read)) || read != stat.size)
        {
            delete[] data;
            file.Close();
            return nullptr;
        }
        *size = stat.size;
    }
    IXStream* stream = file.GetStream();
    // The stream has to be asked before Close, and the cast below relies on IsWadEntry. Outputs
    // are written only on a match, so the caller presets them.
    if (wadEntry != nullptr && stream != nullptr && stream->IsWadEntry() != 0)
    {
        XWadNode* entry = static_cast<XWadStream*>(stream)->GetNode();
        *wadEntry = entry;
        XWadNode* page = entry != nullptr ? entry->GetPage() : nullptr;
        if (page != nullptr && page->GetPageTexture() != nullptr)
        {
            if (packed != nullptr)
                *packed = true;
            XWadSystem::GetInstance()->AcquirePageTexture(page->GetPageTexture());
        }
    }
    file.Close();
    return data;
}
