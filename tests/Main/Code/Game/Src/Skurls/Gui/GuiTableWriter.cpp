/*
 * Builds table files as byte strings from the inside out and can load them into the running GUI.
 * PutU32 and PutU64 are where byte order is applied; Record frames fields with a length, Blob
 * packs targets behind a header and before an index, and the file functions add a short prefix.
 * LoadedTexts writes such a file to a temporary folder and loads it, changing language state
 * shared by the whole process, so two live objects would disturb each other.
 */
#include "GuiTableWriter.h"

#include <algorithm>
#include <cstring>

#include "Skurls/Gui/GuiLanguage.h"
#include "platform/ios/TempDir.h"

namespace GuiTableWriter
{
namespace
{
constexpr uint64_t kHeaderSize = 16;
} // namespace

void PutU32(std::string& out, uint32_t value, Order order)
{
    for (int i = 0; i < 4; ++i)
    {
        // 0x01020304 comes out as 04 03 02 01 in little-endian and 01 02 03 04 in big-endian.
        const int shift = order == Order::kLittle ? 8 * i : 8 * (3 - i);
        out.push_back(static_cast<char>(static_cast<uint8_t>(value >> shift)));
    }
}

void PutU64(std::string& out, uint64_t value, Order order)
{
    for (int i = 0; i < 8; ++i)
    {
        const int shift = order == Order::kLittle ? 8 * i : 8 * (7 - i);
        out.push_back(static_cast<char>(static_cast<uint8_t>(value >> shift)));
    }
}

std::string Blob(std::vector<Entry> entries, Order order)
{
    // Entries with equal ids are all kept, in no promised order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    std::string targets;
    std::vector<uint64_t> offsets;
    for (const Entry& entry : entries)
    {
        // Offsets count from the blob's start, without padding: targets of 3 and 5 bytes lie at 16
        // and 19, and the index follows at 24.
        offsets.push_back(kHeaderSize + targets.size());
        targets += entry.target;
    }
    std::string blob;
    PutU32(blob, static_cast<uint32_t>(entries.size()), order);
    PutU32(blob, 0, order);
    PutU64(blob, kHeaderSize + targets.size(), order);
    blob += targets;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        PutU32(blob, entries[i].id, order);
        PutU32(blob, 0, order);
        PutU64(blob, offsets[i], order);
    }
    return blob;
}

std::string LanguageFile(const std::string& blob, Order order)
{
    std::string file;
    PutU32(file, 1, order);
    PutU32(file, static_cast<uint32_t>(blob.size()), order);
    return file + blob;
}

std::string LanguageFile(const std::map<std::string, std::string>& texts, Order order)
{
    std::vector<Entry> entries;
    // The NUL is added here because a target must carry its own terminator.
    for (const auto& [id, text] : texts)
        entries.push_back({Gui::Hash(id.c_str()), text + '\0'});
    return LanguageFile(Blob(entries, order), order);
}

std::string GuiFile(const std::string& blob, Order order)
{
    std::string file(1, '\0');
    PutU32(file, 1, order);
    PutU32(file, static_cast<uint32_t>(blob.size()), order);
    return file + blob;
}

Record& Record::U32(uint32_t value)
{
    PutU32(m_body, value, m_order);
    return *this;
}

Record& Record::F32(float value)
{
    // Copies the bits unchanged, so 1.0f is written as 0x3F800000.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return U32(bits);
}

Record& Record::Hash(const char* name)
{
    return U32(Gui::Hash(name));
}

Record& Record::Bytes(const std::string& bytes)
{
    m_body += bytes;
    return *this;
}

std::string Record::Build() const
{
    std::string record;
    // The length leaves out its own four bytes: a 4-byte body makes an 8-byte record.
    PutU32(record, static_cast<uint32_t>(m_body.size()), m_order);
    return record + m_body;
}

struct LoadedTexts::Folder
{
    TempDir dir;
};

LoadedTexts::LoadedTexts(const std::map<std::string, std::string>& texts) : m_pFolder(std::make_unique<Folder>())
{
    Gui::ResetLanguages();
    Load(texts);
}

LoadedTexts::~LoadedTexts()
{
    // Runs before the members are destroyed, so the languages are reset while the folder still
    // exists.
    Gui::ResetLanguages();
}

void LoadedTexts::Set(const std::string& id, const std::string& text)
{
    std::map<std::string, std::string> texts = m_texts;
    texts[id] = text;
    Load(texts);
}

void LoadedTexts::Load(const std::map<std::string, std::string>& texts)
{
    m_texts = texts;
    // A name of its own each time: a table kept for held texts never shares a file.
    const std::string name = "texts" + std::to_string(m_serial++) + ".bin";
    m_pFolder->dir.Write(name, LanguageFile(texts));
    m_path = m_pFolder->dir.File(name);
    Gui::LoadLanguage(m_path.c_str());
}
} // namespace GuiTableWriter
