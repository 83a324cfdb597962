#include "ui/Fonts/FM_FontFile.h"
#include "XBase/HuxNameHash.h"

#include <cctype>
#include <cstring>
#include <deque>
#include <string>

#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "ui/Base/cIPB_PathSystem.h"

namespace
{
// Entries never move or go: faces hold pointers into their contents.
std::deque<FM_FontFile>& FontFiles()
{
    static std::deque<FM_FontFile>* files = new std::deque<FM_FontFile>;
    return *files;
}

std::string FontPath(const char* name)
{
    cIPB_String root;
    cIPB_PathSystem::GetInstance()->GetPath("[FONT]", "<FONT>", &root);
    // The font files are named in lower case; the root is kept as the path system gives it,
    // since a host folder above the data may have capitals of its own.
    std::string file = name;
    for (char& c : file)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string path = root.GetString() != nullptr ? root.GetString() : "";
    path += file;
    if (path.find(".ttf") == std::string::npos)
        path += ".ttf";
    return path;
}

// The file the path names under the storage's mounts of the moment: the same root and name
// under another mount (a second game of the process on another bundle) is another file.
std::string StorageFile(const std::string& path)
{
    XString resolved;
    IXStorage* storage = GetDefaultStorage();
    if (storage != nullptr && SUCCEEDED(storage->ResolvePath(path.c_str(), &resolved, nullptr)))
        return static_cast<const char*>(resolved);
    return path;
}

void ReadWhole(const std::string& path, FM_FontFile* entry)
{
    XFile file;
    if (FAILED(file.Open(path.c_str())))
        return;
    XStreamStat stat{};
    if (SUCCEEDED(file.Stat(&stat)) && stat.size > 0)
    {
        std::vector<uint8_t> contents(stat.size);
        uint32_t read = 0;
        if (SUCCEEDED(file.Read(contents.data(), static_cast<uint32_t>(contents.size()), &read)) &&
            read == contents.size())
        {
            entry->contents = std::move(contents);
            entry->size = read;
        }
    }
    file.Close();
}
} // namespace

uint64_t FM_FontFile::HashName(const char* name)
{
    return HuxNameHash64(name);
}

const FM_FontFile& FM_GetFontFile(const char* name)
{
    const char* text = name != nullptr ? name : "";
    const uint64_t hash = FM_FontFile::HashName(text);
    const std::string path = FontPath(text);
    std::string file = StorageFile(path);
    std::deque<FM_FontFile>& files = FontFiles();
    for (FM_FontFile& entry : files)
    {
        if (entry.nameHash == hash && std::strcmp(static_cast<const char*>(entry.name), text) == 0 &&
            entry.path == file)
        {
            // A file that did not read is not remembered as missing: it may be there now (no
            // face reads from an entry without contents).
            if (entry.size == 0)
                ReadWhole(path, &entry);
            return entry;
        }
    }
    FM_FontFile& entry = files.emplace_back();
    entry.name = XString(text);
    entry.nameHash = hash;
    entry.path = std::move(file);
    ReadWhole(path, &entry);
    return entry;
}
