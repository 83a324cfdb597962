#include "Skurls/BakedFile/TicketFileManager.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "XApp/Hux3dAppBase.h"

namespace
{
// Nesting the parser accepts before it gives up on a ticket.
constexpr unsigned kMaxTicketDepth = 64;

bool ReadWhole(std::FILE* file, std::string* text)
{
    char chunk[4096];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        text->append(chunk, read);
    return std::ferror(file) == 0;
}

bool Parse(const std::string& text, Json::Value* out)
{
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["stackLimit"] = kMaxTicketDepth;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // The reader throws on input nested beyond its limit; no exception leaves the game.
    try
    {
        return reader->parse(text.data(), text.data() + text.size(), out, &errors);
    }
    catch (const std::exception&)
    {
        return false;
    }
}
} // namespace

TicketFileManager::TicketFileManager()
{
    bool designer = false;
    m_designerMode = SUCCEEDED(GameVars::ToBool("?DesignerMode", &designer)) && designer;
    if (m_designerMode)
        Load();
}

TicketFileManager::~TicketFileManager()
{
    if (m_designerMode)
        Save();
}

void TicketFileManager::Load()
{
    std::FILE* file = std::fopen(kTicketPath, "rb");
    if (file == nullptr)
        return;
    std::string text;
    const bool read = ReadWhole(file, &text);
    std::fclose(file);
    // The clock counts seconds since start-up: in a float, days of uptime round a fast parse
    // into a slow one.
    const double start = HuxHelp::ReadEngineClock();
    Json::Value ticket;
    const bool parsed = read && Parse(text, &ticket);
    const double milliseconds = (HuxHelp::ReadEngineClock() - start) * 1000.0;
    if (milliseconds > static_cast<double>(kSlowParseSeconds) * 1000.0)
        GameLog("Slow parse of [%s] %fms in %s", kTicketPath, milliseconds, __FILE__);
    if (!parsed)
    {
        // Kept as it is on disk: a designer's half-written ticket is not replaced by "null".
        GameLogError("Couldn't open Game ticket file %s", kTicketPath);
        return;
    }
    m_ticket = ticket;
    m_loaded = true;
}

void TicketFileManager::Save()
{
    if (!m_loaded || m_deleted)
        return;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    const std::string text = Json::writeString(builder, m_ticket) + "\n";
    // Written beside the ticket and moved over it, so a save that fails (a full disk) leaves the
    // designer's ticket as it was instead of an emptied file.
    const std::string staged = std::string(kTicketPath) + ".tmp";
    std::FILE* file = std::fopen(staged.c_str(), "wb");
    bool saved = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file != nullptr && std::fclose(file) != 0)
        saved = false;
    saved = saved && std::rename(staged.c_str(), kTicketPath) == 0;
    if (!saved && file != nullptr)
        std::remove(staged.c_str());
    if (!saved)
        GameLogError("TicketFileManager::Destructor : Unable to save %s", kTicketPath);
}

XString TicketFileManager::GetString(const char* key) const
{
    if (!m_designerMode || key == nullptr || !m_ticket.isObject())
        return XString();
    const Json::Value* member = m_ticket.find(key, key + std::char_traits<char>::length(key));
    if (member == nullptr || !member->isConvertibleTo(Json::stringValue))
        return XString();
    return XString(member->asString().c_str());
}

bool TicketFileManager::Exists() const
{
    if (!m_designerMode)
        return false;
    std::FILE* file = std::fopen(kTicketPath, "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

bool TicketFileManager::Delete()
{
    if (!Exists())
        return false;
    m_deleted = std::remove(kTicketPath) == 0;
    return m_deleted;
}
