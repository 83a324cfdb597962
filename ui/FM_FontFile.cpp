#include "ui/FM_FontFile.h"

#include <cctype>
#include <cstring>
#include <deque>
#include <string>

#include "XBase/XFile.h"
#include "ui/cIPB_PathSystem.h"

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
    uint64_t hash = 5381;
    for (const char* c = name; c != nullptr && *c != '\0'; ++c)
        hash = (hash * 33) ^ static_cast<uint8_t>(*c);
    return hash;
}

const FM_FontFile& FM_GetFontFile(const char* name)
{
    const char* text = name != nullptr ? name : "";
    const uint64_t hash = FM_FontFile::HashName(text);
    std::string path = FontPath(text);
    std::deque<FM_FontFile>& files = FontFiles();
    for (const FM_FontFile& file : files)
    {
        if (file.nameHash == hash && std::strcmp(static_cast<const char*>(file.name), text) == 0 &&
            file.path == path)
            return file;
    }
    FM_FontFile& entry = files.emplace_back();
    entry.name = XString(text);
    entry.nameHash = hash;
    entry.path = std::move(path);
    ReadWhole(entry.path, &entry);
    return entry;
}
