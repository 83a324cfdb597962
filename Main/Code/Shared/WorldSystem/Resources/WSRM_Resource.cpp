/*
 * Holds a resource's paths, file bytes and asset, and writes the list lines common to all kinds.
 * SetFileName comes first, since Load needs the full path. The asset is made and released by
 * callbacks read from the owner, so without an owner Acquire makes nothing. ListWriterState is
 * shared by all resources and remembers the last domain, folder and theme, so that those lines are
 * written only on a change.
 */
#include "WorldSystem/Resources/WSRM_Resource.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <strings.h>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Files/WSRM_RootPrefix.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_ResourceKinds.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Theme.h"
#include "WorldSystem/Resources/WSRM_ThemeManager.h"
#include "XBase/IXStream.h"
#include "XBase/XFile.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadStream.h"
#include "XWad/XWadSystem.h"

namespace
{
// What the list writer wrote last, shared by every resource: a list is written by one thread.
struct ListWriterState
{
    int32_t domain = 0;
    WSRM_String folder;
    WSRM_String themeName;
};

ListWriterState& WriterState()
{
    static ListWriterState state;
    return state;
}

constexpr const char* kDashLine =
    "#-----------------------------------------------------------------------------------------------\n";
static_assert(std::char_traits<char>::length(kDashLine) == 1 + 95 + 1, "a hash, 95 dashes and the line end");
} // namespace

void WSRM_WriteListText(IXSequentialStream* stream, const char* text)
{
    if (stream == nullptr || text == nullptr)
        return;
    uint32_t written = 0;
    stream->Write(text, static_cast<uint32_t>(std::strlen(text)), &written);
}

WSRM_Resource::WSRM_Resource()
{
    // The qualified call names the base version, the one a virtual call would reach during
    // construction anyway. FreeFileData is harmless here because m_fileData starts as null.
    WSRM_Resource::Reset();
}

WSRM_Resource::~WSRM_Resource()
{
    FreeFileData();
}

XIDBase* WSRM_Resource::Clone() const
{
    return nullptr;
}

const char* WSRM_Resource::GetName() const
{
    // Textures skip their stored name and are shown by path.
    if (m_name.IsNotEmpty() && m_ID.GetType() != WSRM_Kind::RM_TYPE_TEXTURE)
        return m_name.GetText();
    // The random level generator names resources on its own thread: one buffer per thread.
    thread_local char buffer[kNameBufferBytes];
    const char* text = m_fullPath.IsNotEmpty() ? m_fullPath.GetText() : m_ID.GetTypeDescription();
    // A path longer than 1023 characters is cut, leaving room for the ending zero in the 1024
    // bytes.
    std::snprintf(buffer, sizeof(buffer), "%s", text != nullptr ? text : "");
    return buffer;
}

void WSRM_Resource::SetName(const char* name)
{
    m_name.Set(name);
}

bool WSRM_Resource::IsSelected() const
{
    return false;
}

void WSRM_Resource::SetSelected(bool) {}

bool WSRM_Resource::IsDescendantOf(const XIDBase*) const
{
    return false;
}

void WSRM_Resource::Reset()
{
    m_fullPathHash = 0;
    m_relativePathHash = 0;
    // Clears the low three bits, kFlag_Prepared among them, and keeps the rest: 0x0D becomes 0x08.
    m_flags = static_cast<uint8_t>(m_flags & ~0x07u);
    m_virtualFolder.Clear();
    m_name.Clear();
    m_fullPath.Clear();
    m_relativePath.Clear();
    m_themeID = XID();
    m_archiveEntry = nullptr;
    m_domain = 0;
    FreeFileData();
}

const char* WSRM_Resource::GetFileName() const
{
    return m_fullPath.GetText();
}

void WSRM_Resource::SetFileName(const char* text)
{
    m_fullPath.Set(text);
    m_fullPathHash = m_fullPath.Hash();
    m_relativePath.Assign(m_fullPath);
    const WSRM_String& prefix = WSRM_GetRootPrefix();
    // With a prefix of "base/", "base/data/a.xml" becomes "data/a.xml". The relative path starts
    // as the full one and stays so when the prefix is empty.
    if (prefix.IsNotEmpty())
        m_relativePath.Replace(prefix.GetText(), "");
    // Hashed after the prefix is gone, so the hash belongs to the text GetRelativeFileName
    // returns.
    m_relativePathHash = m_relativePath.Hash();
}

const char* WSRM_Resource::GetRelativeFileName() const
{
    return m_relativePath.GetText();
}

bool WSRM_Resource::NameDiffers(const char* text) const
{
    if (text == nullptr)
        return m_name.IsNotEmpty();
    // An empty stored name differs from every non-null text, even from "".
    return m_name.IsEmpty() || std::strcmp(m_name.GetText(), text) != 0;
}

const char* WSRM_Resource::GetKindDescription() const
{
    return m_ID.GetTypeDescription();
}

uint32_t WSRM_Resource::FixUpSceneGraph(rapidjson::Document&)
{
    return 0;
}

bool WSRM_Resource::NeedsFileLoad() const
{
    return true;
}

bool WSRM_Resource::Load()
{
    if (m_fullPath.IsEmpty())
        return false;
    if (NeedsFileLoad())
    {
        // The old bytes are freed first, because the pointer is overwritten next.
        FreeFileData();
        bool atlasImage = false;
        // A failed read leaves m_fileData null while Load still answers true, so a caller that
        // needs the bytes checks GetFileData.
        m_fileData = ReadWholeFile(m_fullPath.GetText(), m_fileSize, &atlasImage, &m_archiveEntry);
    }
    return true;
}

void* WSRM_Resource::Acquire()
{
    if (m_asset != nullptr)
        return m_asset;
    const WSRM_CreateFunc create = m_owner != nullptr ? m_owner->GetCreateCallback() : nullptr;
    if (create == nullptr)
        return nullptr;
    m_asset = create(this);
    // A null result is not remembered, so the next Acquire calls create again. kFlag_Prepared is
    // set either way: it tells that create was called, not that an asset exists.
    if (m_asset == nullptr)
        WSRM_PrintError("Cannot Prepare Asset [%s]", m_fullPath.GetText());
    m_flags |= kFlag_Prepared;
    return m_asset;
}

bool WSRM_Resource::Release()
{
    const WSRM_ReleaseFunc release = m_owner != nullptr ? m_owner->GetReleaseCallback() : nullptr;
    if (m_asset != nullptr && release != nullptr)
    {
        // The callback runs while m_asset is still set, as it receives only the resource. Without
        // a callback both the asset and the bytes stay.
        release(this);
        m_asset = nullptr;
        FreeFileData();
    }
    return true;
}

void* WSRM_Resource::Touch()
{
    const WSRM_TouchFunc touch = m_owner != nullptr ? m_owner->GetTouchCallback() : nullptr;
    // Without an asset the callback is not reached and the answer is null.
    if (m_asset != nullptr && touch != nullptr)
        return touch(this);
    return nullptr;
}

bool WSRM_Resource::Prepare(int32_t mode)
{
    if (mode != 2 || m_asset != nullptr)
        return true;
    // The base Load fails only on an empty path, so a file that could not be read still reaches
    // create.
    if (m_owner != nullptr && m_owner->GetLoadFileFirst() != 0 && !Load())
        return false;
    const WSRM_CreateFunc create = m_owner != nullptr ? m_owner->GetCreateCallback() : nullptr;
    if (create != nullptr)
    {
        m_asset = create(this);
        m_flags |= kFlag_Prepared;
    }
    return true;
}

uint8_t* WSRM_Resource::ReadWholeFile(const char* path, uint32_t& size, bool* isAtlasImage, XWadNode** entry)
{
    // The outputs are set before the first return, so every early exit leaves them defined.
    size = 0;
    if (isAtlasImage != nullptr)
        *isAtlasImage = false;
    if (entry != nullptr)
        *entry = nullptr;
    if (path == nullptr || path[0] == '\0')
        return nullptr;

    XFile file;
    if (FAILED(file.Open(path, kXStorage_Read)))
        return nullptr;
    uint8_t* bytes = nullptr;
    if (!WS_ReadOpenFile(file, bytes, size))
        return nullptr;

    IXStream* stream = file.GetStream();
    if (entry != nullptr && stream != nullptr && stream->IsWadEntry() != 0)
    {
        XWadNode* node = static_cast<XWadStream*>(stream)->GetNode();
        *entry = node;
        XWadNode* page = node != nullptr ? node->GetPage() : nullptr;
        if (page != nullptr && page->GetPageTexture() != nullptr)
        {
            // The page texture is acquired even when the caller passed no isAtlasImage; a null
            // entry skips this whole part.
            XWadSystem::GetInstance()->AcquirePageTexture(page->GetPageTexture());
            if (isAtlasImage != nullptr)
                *isAtlasImage = true;
        }
    }
    file.Close();
    // The caller owns the array and frees it with delete[], as FreeFileData does.
    return bytes;
}

int32_t WSRM_Resource::DomainFromName(const char* name)
{
    if (name != nullptr && strcasecmp(name, "UGC_Public") == 0)
        return 1;
    return 0;
}

const char* WSRM_Resource::DomainName(int32_t domain)
{
    return domain == 1 ? "UGC_Public" : "DEV_Private";
}

void WSRM_Resource::SetDomain(int32_t domain)
{
    if (domain == 0 || domain == 1)
        m_domain = domain;
}

void WSRM_Resource::FreeFileData()
{
    delete[] m_fileData;
    m_fileData = nullptr;
    m_fileSize = 0;
}

WSRM_String WSRM_Resource::GetBareFileName() const
{
    WSRM_String name;
    m_fullPath.GetFileName(name);
    return name;
}

void WSRM_Resource::ResetListWriter()
{
    ListWriterState& state = WriterState();
    state.domain = 0;
    state.folder.Clear();
    state.themeName.Clear();
}

void WSRM_Resource::WriteListEntry(IXSequentialStream* stream) const
{
    WriteBaseListLines(stream);
}

void WSRM_Resource::WriteBaseListLines(IXSequentialStream* stream) const
{
    ListWriterState& state = WriterState();
    WSRM_String line;
    // After ResetListWriter the remembered domain is 0, so domains 0, 1, 1, 0 write this block
    // before the second and the fourth resource.
    if (m_domain != state.domain)
    {
        WSRM_WriteListText(stream, kDashLine);
        line.Format("[DOMAIN] %s\n", DomainName(m_domain));
        WSRM_WriteListText(stream, line.GetText());
        WSRM_WriteListText(stream, kDashLine);
        WSRM_WriteListText(stream, "\n");
        state.domain = m_domain;
    }
    // Not remembered in the state, so the line is repeated for each resource that has a virtual
    // folder.
    if (m_virtualFolder.IsNotEmpty())
    {
        line.Format("[VIRTUAL_FOLDER] %s\n", m_virtualFolder.GetText());
        WSRM_WriteListText(stream, line.GetText());
    }

    WSRM_String folder;
    m_fullPath.GetFolder(folder);
    const WSRM_String& prefix = WSRM_GetRootPrefix();
    if (prefix.IsNotEmpty())
        folder.Replace(prefix.GetText(), "");
    // An empty folder writes no line and leaves the remembered one in place.
    if (folder.IsNotEmpty() && folder.Differs(state.folder))
    {
        line.Format("[DIR] %s/\n", folder.GetText());
        WSRM_WriteListText(stream, line.GetText());
        state.folder.Assign(folder);
    }

    // A theme id with no theme behind it is listed as "shared".
    const WSRM_Theme* theme = WSRM_System::GetInstance()->GetThemeManager().GetAt(m_themeID.GetIndex());
    const char* themeName = theme != nullptr ? theme->GetName() : "shared";
    if (state.themeName.DiffersFromText(themeName))
    {
        line.Format("[THEME] %s\n", themeName);
        WSRM_WriteListText(stream, line.GetText());
        state.themeName.Set(themeName);
    }
}
