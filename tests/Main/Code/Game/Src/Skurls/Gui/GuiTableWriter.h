// Writes the GUI's two table formats for tests and for the shipped data's maker: language
// tables (text ids to strings) and GUI blobs (item records), in either byte order. A blob is its
// 16-byte header, then the targets in id order, then the index of 16-byte entries.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GuiTableWriter
{
enum class Order
{
    kLittle,
    kBig,
};

// One index entry and the bytes it points at (a whole record, length field included, or a
// string with its NUL).
struct Entry
{
    uint32_t id;
    std::string target;
};

void PutU32(std::string& out, uint32_t value, Order order);
void PutU64(std::string& out, uint64_t value, Order order);

// Entries are sorted by id here.
std::string Blob(std::vector<Entry> entries, Order order);
// A language table file: the marker 1 and the blob's size in the order given, then the blob.
std::string LanguageFile(const std::string& blob, Order order);
// The texts by the Gui hash of their ids.
std::string LanguageFile(const std::map<std::string, std::string>& texts, Order order = Order::kLittle);
// A GUI blob file: a leading 0 byte, the marker 1 and the blob's size, then the blob.
std::string GuiFile(const std::string& blob, Order order);

// A record's fields in the blob's order: multi-byte values reversed for big-endian, bytes kept.
class Record
{
public:
    explicit Record(Order order) : m_order(order) {}
    Record& U32(uint32_t value);
    Record& F32(float value);
    Record& Hash(const char* name);
    Record& Bytes(const std::string& bytes);
    // The length field, then the fields.
    std::string Build() const;
    // The fields alone, as a reader sees them after the length.
    const std::string& Body() const { return m_body; }

private:
    Order m_order;
    std::string m_body;
};

// The texts written to a folder of their own and loaded as the main language table for the
// object's life; the language state reset at its end.
using Texts = std::map<std::string, std::string>;
class LoadedTexts
{
public:
    explicit LoadedTexts(const std::map<std::string, std::string>& texts = {});
    ~LoadedTexts();
    LoadedTexts(const LoadedTexts&) = delete;
    LoadedTexts& operator=(const LoadedTexts&) = delete;

    // Loads these texts in place of the others (as a language change does).
    void Load(const std::map<std::string, std::string>& texts);
    // One text changed or added, and the table loaded again.
    void Set(const std::string& id, const std::string& text);
    const std::string& Path() const { return m_path; }

private:
    struct Folder;
    std::unique_ptr<Folder> m_pFolder;
    std::map<std::string, std::string> m_texts;
    std::string m_path;
    int m_serial = 0;
};
} // namespace GuiTableWriter
