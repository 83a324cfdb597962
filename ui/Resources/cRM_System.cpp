/*
 * Turns the text resource list into registered resources and finds them again by XID or file name.
 * Initialise has to run first, because it builds the managers that accept resources and callbacks.
 * LoadResourceList reads the file whole and passes it line by line to ReadListLine, which picks
 * the keyword and keeps settings for later lines in a ListState. CreateListed then makes the
 * resource through CreateResource, which hands it to the manager of its type, and applies the
 * settings. The base path and current folder are members of the system, while the ListState lasts
 * for one load.
 */
#include "ui/Resources/cRM_System.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "XBase/XFile.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_Animation.h"
#include "ui/Resources/cRM_Lib.h"
#include "ui/Resources/cRM_Menu.h"
#include "ui/Resources/cRM_Scene.h"
#include "ui/Resources/cRM_Sound.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Resources/cRM_Video.h"

namespace
{
// Capacities of the managers by type - 9000; 0 for the two never set up.
constexpr uint32_t kCapacities[cRM_System::kManagerCount] = {0, 1000, 100, 40000, 100, 100, 200, 0, 200};

// The list's keywords, tested as substrings in this order: the first found decides.
enum class Keyword
{
    End,
    Subtex,
    LibName,
    LibDesc,
    Library,
    Dir,
    VirtualFolder,
    Video,
    TexturePointSample,
    Sample,
    Stream,
    Menu,
    Anim,
    Mesh,
    TextureAlias,
    Texture2D,
    Texture,
    Cursor,
    None
};

struct KeywordEntry
{
    const char* word;
    Keyword keyword;
};

// The order matters because the words are searched as substrings: texture_pointsample must precede
// both sample and texture, and texturealias and texture2d must precede texture. A new keyword must
// not contain a word that stands earlier, or it is taken for that one; anything containing "end"
// ends the list.
constexpr KeywordEntry kKeywords[] = {
    {"end", Keyword::End},
    {"subtex", Keyword::Subtex},
    {"lib_name", Keyword::LibName},
    {"lib_desc", Keyword::LibDesc},
    {"library", Keyword::Library},
    {"dir", Keyword::Dir},
    {"virtual_folder", Keyword::VirtualFolder},
    {"video", Keyword::Video},
    {"texture_pointsample", Keyword::TexturePointSample},
    {"sample", Keyword::Sample},
    {"stream", Keyword::Stream},
    {"menu", Keyword::Menu},
    {"anim", Keyword::Anim},
    {"mesh", Keyword::Mesh},
    {"texturealias", Keyword::TextureAlias},
    {"texture2d", Keyword::Texture2D},
    {"texture", Keyword::Texture},
    {"cursor", Keyword::Cursor},
};

Keyword Classify(const char* keyword)
{
    for (const KeywordEntry& entry : kKeywords)
        if (std::strstr(keyword, entry.word) != nullptr)
            return entry.keyword;
    // Also the answer for the empty keyword that holds until the first bracketed line.
    return Keyword::None;
}

bool StartsLine(unsigned char c)
{
    // Spaces, line breaks, quotes and other characters outside this set are passed over before a
    // line; a tab is kept and left to Trim. The parameter is unsigned because isalnum does not
    // accept negative characters.
    return std::isalnum(c) != 0 || std::strchr("\t#./:<>[\\]", c) != nullptr;
}

// The text trimmed of blanks at both ends, in place.
char* Trim(char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    size_t length = std::strlen(text);
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t'))
        text[--length] = '\0';
    return text;
}

// Reads a file whole; false when it cannot be opened or read.
bool ReadWhole(const char* path, std::vector<char>* data)
{
    XFile file;
    if (path == nullptr || FAILED(file.Open(path, kXStorage_Read)))
        return false;
    XStreamStat stat;
    if (FAILED(file.Stat(&stat)))
        return false;
    data->resize(stat.size);
    uint32_t read = 0;
    // An empty file counts as read whole, without a Read into a buffer of no bytes.
    const bool whole =
        stat.size == 0 || (SUCCEEDED(file.Read(data->data(), stat.size, &read)) && read == stat.size);
    file.Close();
    return whole;
}
} // namespace

// What the list reader keeps from line to line.
struct cRM_System::ListState
{
    // Name and description stay until another line replaces them, so several libraries in a row
    // can share them.
    cIPB_String libName;
    cIPB_String libDesc;
    // Given to the next resource created, then cleared.
    cIPB_String virtualFolder;
    bool pointSample = false;
    bool stream = false;
    bool texture2D = false;
    // Set by a subtex line; the next entry with an id is dropped and uses it up.
    bool pendingSubtex = false;
    bool isCursor = false;
    int32_t cursor = -1;
    // Kept for following lines that have no brackets. It is as large as the line buffer, so a
    // bracketed keyword fits whatever its length.
    char keyword[kMaxLine + 1] = {};
};

cRM_System::cRM_System()
{
    Reset();
}

cRM_System::~cRM_System()
{
    // Destroys the resources while the other members of the system still exist.
    m_managers.reset();
}

void cRM_System::Reset()
{
    m_flags = 0;
    // The managers own the resources, so every resource pointer handed out earlier becomes invalid
    // here.
    m_managers.reset();
    m_basePath.Clear();
    m_currentFolder.Clear();
    m_loadMode = 0;
    m_listRead = false;
    for (uint32_t& cursor : m_cursors)
        cursor = 0;
}

bool cRM_System::Initialise(cIPB_PathSystem*, int32_t loadMode, bool placeholder)
{
    m_flags =
        static_cast<uint8_t>(placeholder ? (m_flags | kFlag_Placeholder) : (m_flags & ~kFlag_Placeholder));
    m_loadMode = loadMode;
    // An earlier set of managers is destroyed with its resources and callbacks, so
    // RegisterTypeCallbacks has to follow each Initialise; before the first one it finds no
    // manager and does nothing.
    m_managers = std::make_unique<cRM_Manager[]>(kManagerCount);
    // A slot of capacity 0 keeps a manager without a table: GetManager still answers it, but it
    // refuses every resource.
    for (uint32_t i = 0; i < kManagerCount; ++i)
        if (kCapacities[i] != 0)
            m_managers[i].Initialise(kCapacities[i], static_cast<uint16_t>(kType_First + i));
    m_flags |= kFlag_Loaded;
    return true;
}

cRM_Manager* cRM_System::GetManager(uint32_t type) const
{
    // Covers calls before Initialise as well as types out of range, including the 0 that
    // TypeFromExtension gives for an unknown file.
    if (!m_managers || type < kType_First || type >= kType_Max)
        return nullptr;
    return &m_managers[type - kType_First];
}

void cRM_System::RegisterTypeCallbacks(uint32_t type, cRM_Manager::CreateFunc create,
                                       cRM_Manager::ReleaseFunc release, cRM_Manager::GetFunc get,
                                       bool readRawFirst)
{
    if (cRM_Manager* manager = GetManager(type))
        manager->SetCallbacks(create, release, get, readRawFirst);
}

bool cRM_System::LoadAssets(uint32_t type)
{
    if (!IsLoaded())
        return false;
    cRM_Manager* manager = GetManager(type);
    // A type outside the range has nothing to load and counts as success.
    return manager == nullptr || manager->LoadAssets();
}

cRM_Resource* cRM_System::CreateResource(uint32_t type, int32_t id)
{
    cRM_Manager* manager = GetManager(type);
    cRM_Resource* resource = nullptr;
    switch (type)
    {
    case kType_Scene:
        resource = new cRM_Scene;
        break;
    case kType_Animation:
        resource = new cRM_Animation;
        break;
    case kType_Texture:
        resource = new cRM_Texture;
        break;
    case kType_Sound:
        resource = new cRM_Sound;
        break;
    case kType_Menu:
        resource = new cRM_Menu;
        break;
    case kType_Lib:
        resource = new cRM_Lib;
        break;
    case kType_Video:
        resource = new cRM_Video;
        break;
    default:
        // Leaves before anything is allocated, so an unknown type needs no clean-up.
        return nullptr;
    }
    // A refused id creates nothing: the object is not kept anywhere.
    if (manager == nullptr || manager->Register(resource, id) == 0)
    {
        delete resource;
        return nullptr;
    }
    // The manager owns the resource from here on; callers must not delete it.
    return resource;
}

uint32_t cRM_System::TypeFromExtension(const char* name)
{
    // Only the last dot counts: HUD.DDS gives dds and so a texture, while logo.dds.bak gives bak
    // and 0.
    const char* dot = name != nullptr ? std::strrchr(name, '.') : nullptr;
    if (dot == nullptr)
        return 0;
    char extension[8] = {};
    for (size_t i = 0; i + 1 < sizeof(extension) && dot[i + 1] != '\0'; ++i)
        extension[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(dot[i + 1])));
    // The buffer holds seven characters and the terminator, so an extension of eight or more was
    // cut above and names no type.
    if (std::strlen(dot + 1) >= sizeof(extension))
        return 0;
    struct Entry
    {
        const char* extension;
        uint32_t type;
    };
    // Libraries have no extension here, so a look-up for one has to pass its type.
    static constexpr Entry kEntries[] = {
        {"png", kType_Texture}, {"dds", kType_Texture},   {"tga", kType_Texture}, {"xphux", kType_Scene},
        {"xdesc", kType_Scene}, {"bka", kType_Animation}, {"wav", kType_Sound},   {"bkm", kType_Menu},
        {"mov", kType_Video},   {"wmv", kType_Video}};
    for (const Entry& entry : kEntries)
        if (std::strcmp(extension, entry.extension) == 0)
            return entry.type;
    return 0;
}

cRM_Resource* cRM_System::GetResourceByName(const char* name, uint32_t type)
{
    if (name == nullptr)
        return nullptr;
    // An unknown extension leaves the type at 0, for which GetManager answers null.
    if (type == 0)
        type = TypeFromExtension(name);
    cRM_Manager* manager = GetManager(type);
    if (manager == nullptr)
        return nullptr;
    cIPB_String normal(name);
    normal.NormalisePath();
    const int32_t id = manager->FindByName(normal.IsEmpty() ? "" : normal.GetString());
    return id >= 0 ? manager->GetAt(static_cast<uint32_t>(id)) : nullptr;
}

cRM_Resource* cRM_System::GetResource(uint32_t xid)
{
    // The type is the high half and the index the low half: 0x232B0005 is type 9003, index 5. Ids
    // start at 1, so a zero half names no resource.
    const uint32_t type = xid >> 16;
    const uint32_t index = xid & 0xFFFFu;
    cRM_Manager* manager = type != 0 && index != 0 ? GetManager(type) : nullptr;
    return manager != nullptr ? manager->GetAt(index) : nullptr;
}

void cRM_System::DeleteResource(uint32_t xid)
{
    if ((xid >> 16) == 0 || (xid & 0xFFFFu) == 0)
        return;
    if (cRM_Manager* manager = GetManager(xid >> 16))
        manager->Remove(xid);
}

void cRM_System::SkipToLineStart(const char* data, int32_t* position, int32_t length)
{
    while (*position < length && !StartsLine(static_cast<unsigned char>(data[*position])))
        ++*position;
}

void cRM_System::ReadLine(const char* data, int32_t* position, int32_t length, char* buffer, int32_t size)
{
    SkipToLineStart(data, position, length);
    int32_t written = 0;
    while (*position < length)
    {
        const char c = data[(*position)++];
        // A \r\n pair ends the line at the \r; the \n cannot start a line, so the next call skips
        // it.
        if (c == '\r' || c == '\n')
            break;
        // Characters beyond the buffer are read but dropped, so an overlong line is cut and its
        // rest is not taken for a new line.
        if (written + 1 < size)
            buffer[written++] = c;
    }
    if (size > 0)
        buffer[written] = '\0';
}

bool cRM_System::LoadResourceList(const char* path)
{
    std::vector<char> data;
    if (!ReadWhole(path, &data))
        return false;
    m_basePath = cIPB_PathSystem::GetInstance()->m_BasePath;
    // Local to this call, so keyword, library texts and flags of one list do not reach the next.
    ListState state;
    const int32_t length = static_cast<int32_t>(data.size());
    int32_t position = 0;
    std::vector<char> line(kMaxLine + 1);
    while (position < length)
    {
        // Each call moves the position by at least one character, which is what ends the loop.
        ReadLine(data.data(), &position, length, line.data(), kMaxLine + 1);
        if (line[0] == '#')
            continue;
        char* trimmed = Trim(line.data());
        if (trimmed[0] == '\0')
            continue;
        // Only the end keyword answers false; whatever follows it in the file is not read. A list
        // without it is read to its last line and also succeeds.
        if (!ReadListLine(trimmed, state))
            break;
    }
    m_listRead = true;
    return true;
}

bool cRM_System::ReadListLine(const char* line, ListState& state)
{
    // The keyword is "[...]" lower-cased; a line without one keeps the previous keyword.
    const char* open = std::strchr(line, '[');
    const char* close = open != nullptr ? std::strchr(open, ']') : nullptr;
    const char* arguments = line[0] != '\0' ? line + 1 : line;
    if (open != nullptr && close != nullptr)
    {
        // Both brackets are included: [TEXTURE] 12 logo.dds gives nine characters, the keyword
        // [texture] and the arguments after the closing bracket.
        const size_t size = static_cast<size_t>(close - open + 1);
        std::memcpy(state.keyword, open, size);
        state.keyword[size] = '\0';
        for (char* c = state.keyword; *c != '\0'; ++c)
            *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        arguments = close + 1;
    }
    else if (open != nullptr)
    {
        arguments = line;
    }

    int32_t id = -1;
    int32_t cursor = -1;
    char name[kMaxFileName + 1] = {};
    char other[kMaxFileName + 1] = {};
    uint32_t type = 0;
    // These belong to a single line, unlike the other settings in the state, which wait for a
    // resource to take them.
    state.texture2D = false;
    state.cursor = -1;
    const Keyword keyword = Classify(state.keyword);
    state.isCursor = keyword == Keyword::Cursor;
    switch (keyword)
    {
    case Keyword::End:
        m_flags |= kFlag_Loaded;
        return false;
    case Keyword::Subtex:
        state.pendingSubtex = true;
        return true;
    case Keyword::LibName:
    case Keyword::LibDesc:
    {
        char quoted[kMaxFileName + 1] = {};
        // The scan needs at least one character between the quotes, so an empty pair leaves the
        // earlier text in place.
        if (std::sscanf(arguments, " \"%1023[^\"]\" ", quoted) == 1)
        {
            cIPB_String text(Trim(quoted));
            (keyword == Keyword::LibName ? state.libName : state.libDesc) = text;
        }
        return true;
    }
    case Keyword::Dir:
    {
        cIPB_String folder(arguments);
        folder.TrimLeft();
        folder.TrimRight();
        // CreateListed joins the folder and the file name without adding a separator, so the
        // folder has to end in one, as the [DIR] lines of WriteFolderLines do.
        m_currentFolder = folder;
        return true;
    }
    case Keyword::VirtualFolder:
    {
        cIPB_String folder(arguments);
        folder.TrimLeft();
        folder.TrimRight();
        state.virtualFolder = folder;
        return true;
    }
    case Keyword::TextureAlias:
        std::sscanf(arguments, "%d %1023s %1023s", &id, name, other);
        return true;
    case Keyword::Library:
        type = kType_Lib;
        break;
    case Keyword::Video:
        type = kType_Video;
        break;
    case Keyword::TexturePointSample:
        type = kType_Texture;
        state.pointSample = true;
        break;
    case Keyword::Sample:
    case Keyword::Stream:
        type = kType_Sound;
        state.stream = keyword == Keyword::Stream;
        break;
    case Keyword::Menu:
        type = kType_Menu;
        break;
    case Keyword::Anim:
        type = kType_Animation;
        break;
    case Keyword::Mesh:
        type = kType_Scene;
        break;
    case Keyword::Texture2D:
        type = kType_Texture;
        state.texture2D = true;
        break;
    case Keyword::Texture:
        type = kType_Texture;
        state.pointSample = false;
        break;
    case Keyword::Cursor:
        type = kType_Texture;
        // A cursor line has a second number before the name: 40 3 arrow.dds is id 40, cursor 3.
        // The general scan below would take that number as part of the name.
        std::sscanf(arguments, "%d %d %1023[^,]", &id, &cursor, name);
        state.cursor = cursor;
        break;
    case Keyword::None:
        return true;
    }
    // The name runs to the first comma and may contain spaces: 12 big logo.dds, old gives id 12
    // and the name big logo.dds.
    if (keyword != Keyword::Cursor)
        std::sscanf(arguments, "%d %1023[^,]", &id, name);
    // The id is still -1 when no number was found. A written -1 is skipped too, so a list cannot
    // ask for the lowest free id.
    if (id != -1)
        CreateListed(type, id, name, state);
    return true;
}

void cRM_System::CreateListed(uint32_t type, int32_t id, const char* name, ListState& state)
{
    cIPB_String path(m_basePath);
    path.Append(m_currentFolder);
    path.Append(name);
    // Quotes may surround a name in the list but are no part of the path: data/, ui/hud/ and
    // "logo.dds" give data/ui/hud/logo.dds.
    path.Replace("\"", "");
    if (state.pendingSubtex)
    {
        state.pendingSubtex = false;
        return;
    }
    cRM_Resource* resource = CreateResource(type, id);
    if (resource == nullptr)
        return;
    // The resource is registered before it has a path; SetPath then reports the new file name to
    // its manager, and only from there can it be found by name.
    resource->SetPath(path.IsEmpty() ? "" : path.GetString());
    resource->SetVirtualFolder(state.virtualFolder.IsEmpty() ? "" : state.virtualFolder.GetString());
    state.virtualFolder.Clear();
    if (auto* texture = dynamic_cast<cRM_Texture*>(resource))
    {
        texture->Set2D(state.texture2D);
        texture->SetPointSampled(state.pointSample);
        if (state.isCursor)
        {
            // The texture keeps its number even when it lies outside the table. The table stores
            // the XID rather than a pointer, so removing the texture leaves no dangling pointer
            // there.
            texture->SetCursor(state.cursor);
            // A cursor number the table has no entry for names no cursor.
            if (state.cursor >= 0 && state.cursor < static_cast<int32_t>(kCursorCount))
                m_cursors[state.cursor] = resource->GetID()->GetFull();
        }
        // Point sampling holds for one texture; the next needs its own keyword.
        state.pointSample = false;
    }
    else if (auto* sound = dynamic_cast<cRM_Sound*>(resource))
    {
        // The flag needs no clearing, since both sound keywords set it on their own line.
        sound->SetStream(state.stream);
    }
    else if (auto* library = dynamic_cast<cRM_Lib*>(resource))
    {
        library->SetLibName(state.libName.IsEmpty() ? "" : state.libName.GetString());
        library->SetLibDesc(state.libDesc.IsEmpty() ? "" : state.libDesc.GetString());
    }
}
