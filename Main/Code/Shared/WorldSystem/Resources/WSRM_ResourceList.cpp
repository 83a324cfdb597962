// Reading the resource lists: line-based text where '#' starts a comment and every other line is
// a keyword in square brackets followed by its arguments. Keywords are matched by substring in a
// fixed order, so "[APPEND]" ends a list as "[END]" does and "[TEXTUREALIAS]" is not a texture.
// The folder, theme and domain a list leaves are where the next list starts.
#include <cstdint>
#include <string>
#include <strings.h>

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Resources/WSRM_Theme.h"

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What scanf's whitespace directive and %d skip.
bool IsScanSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The characters a line may start with; everything else before one (blanks, quotes, empty
// lines) is skipped.
bool StartsLine(uint8_t c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    switch (c)
    {
    case '\t':
    case '#':
    case '.':
    case '/':
    case ':':
    case '<':
    case '>':
    case '[':
    case '\\':
    case ']':
        return true;
    default:
        return false;
    }
}

void Trim(std::string& text)
{
    size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    text = text.substr(begin, end - begin);
}

void ToLower(std::string& text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
}

// The arguments as scanf would read them with the lists' formats, stopping at the first
// directive that fails; quoted texts are cut to what the readers' buffers held.
class ArgumentScanner
{
public:
    explicit ArgumentScanner(const std::string& text) : m_text(text) {}

    // A blank in the format: any run of white space, also none.
    ArgumentScanner& Space()
    {
        if (m_ok)
            SkipSpace();
        return *this;
    }
    // %d: an optionally signed run of digits after white space; saturated to 32 bits.
    ArgumentScanner& Int(int32_t& out)
    {
        if (!m_ok)
            return *this;
        SkipSpace();
        size_t p = m_pos;
        bool negative = false;
        if (p < m_text.size() && (m_text[p] == '+' || m_text[p] == '-'))
            negative = m_text[p++] == '-';
        const size_t digits = p;
        int64_t value = 0;
        while (p < m_text.size() && m_text[p] >= '0' && m_text[p] <= '9')
        {
            if (value <= INT64_C(0x100000000))
                value = value * 10 + (m_text[p] - '0');
            ++p;
        }
        if (p == digits)
        {
            m_ok = false;
            return *this;
        }
        value = negative ? -value : value;
        out = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
        m_pos = p;
        return *this;
    }
    // A literal character of the format.
    ArgumentScanner& Literal(char c)
    {
        if (m_ok && m_pos < m_text.size() && m_text[m_pos] == c)
            ++m_pos;
        else
            m_ok = false;
        return *this;
    }
    // %[^"]: one or more characters up to a double quote.
    ArgumentScanner& UpToQuote(std::string& out)
    {
        if (!m_ok)
            return *this;
        const size_t end = m_text.find('"', m_pos);
        const size_t stop = end == std::string::npos ? m_text.size() : end;
        if (stop == m_pos)
        {
            m_ok = false;
            return *this;
        }
        const size_t length = stop - m_pos;
        out = m_text.substr(m_pos, length < WSRM_System::kMaxQuotedLength ? length : WSRM_System::kMaxQuotedLength);
        m_pos = stop;
        return *this;
    }
    // The format's quoted text: " \"%[^\"]\"".
    ArgumentScanner& Quoted(std::string& out) { return Space().Literal('"').UpToQuote(out).Literal('"'); }

private:
    void SkipSpace()
    {
        while (m_pos < m_text.size() && IsScanSpace(m_text[m_pos]))
            ++m_pos;
    }

    const std::string& m_text;
    size_t m_pos = 0;
    bool m_ok = true;
};
} // namespace

// One call's reading of one list: the marks and the current name live here, the folder, theme
// and domain in the system.
class WSRM_ListReader
{
public:
    explicit WSRM_ListReader(WSRM_System& system) : m_system(system) {}

    // True when the bytes ran out, or a keyword containing "end" stopped the list.
    bool Read(const uint8_t* bytes, uint32_t length)
    {
        uint32_t p = 0;
        while (p < length)
        {
            while (p < length && !StartsLine(bytes[p]))
                ++p;
            if (p >= length)
                break;
            const uint32_t start = p;
            while (p < length && bytes[p] != '\r' && bytes[p] != '\n')
                ++p;
            // A longer line is cut, the rest of it dropped with it.
            uint32_t taken = p - start;
            if (taken > WSRM_System::kMaxLineLength)
                taken = WSRM_System::kMaxLineLength;
            std::string line(reinterpret_cast<const char*>(bytes + start), taken);
            // The line is text: a zero byte ends it.
            const size_t zero = line.find('\0');
            if (zero != std::string::npos)
                line.resize(zero);
            if (p < length)
                ++p;
            if (ReadLine(line))
            {
                m_system.m_loaded = true;
                return true;
            }
        }
        return true;
    }

private:
    // True when the line ends the list.
    bool ReadLine(std::string& line)
    {
        if (line.empty() || line[0] == '#')
            return false;
        Trim(line);
        if (line.empty())
            return false;

        std::string arguments;
        const size_t open = line.find('[');
        const size_t close = open == std::string::npos ? std::string::npos : line.find(']', open);
        if (open == std::string::npos)
        {
            arguments = line.substr(1);
        }
        else if (close == std::string::npos)
        {
            arguments = line;
        }
        else
        {
            m_keyword = line.substr(open, close - open + 1);
            ToLower(m_keyword);
            arguments = close + 1 < line.size() ? line.substr(close + 1) : line;
        }
        return Dispatch(arguments);
    }

    bool Has(const char* word) const { return m_keyword.find(word) != std::string::npos; }

    bool Dispatch(std::string& arguments)
    {
        if (Has("end"))
            return true;
        if (Has("pointsample"))
        {
            m_pointSample = true;
        }
        else if (Has("scenegraph_name") || Has("scenegraph_desc"))
        {
            std::string text;
            ArgumentScanner(arguments).Quoted(text); // read, not kept
        }
        else if (Has("prefab"))
        {
            int32_t id = -1, kind = 0, theme = 0;
            std::string name, file;
            ArgumentScanner(arguments).Int(id).Space().Int(kind).Space().Int(theme).Quoted(name).Quoted(file);
            m_currentName = name;
            Register(kind, id, file, false);
        }
        else if (Has("theme"))
        {
            Trim(arguments);
            const int32_t index = m_system.m_themes.FindIndexByName(arguments.c_str());
            m_system.m_currentThemeIndex = index > 0 ? static_cast<uint32_t>(index) : 0;
        }
        else if (Has("dir"))
        {
            Trim(arguments);
            m_system.m_currentFolder.Set(arguments.c_str());
            m_system.m_currentFolder.NormaliseSeparators();
        }
        else if (Has("domain"))
        {
            Trim(arguments);
            m_system.m_currentDomain = WSRM_Resource::DomainFromName(arguments.c_str());
        }
        else if (Has("virtual_folder"))
        {
            Trim(arguments);
            m_virtualFolder.Set(arguments.c_str());
        }
        else if (Has("texturealias"))
        {
            int32_t id = -1;
            std::string file, alias;
            ArgumentScanner(arguments).Int(id).Quoted(file).Quoted(alias); // read, not kept
        }
        else if (Has("texture2d") || Has("texture") || Has("icon"))
        {
            const bool twoDimensional = Has("texture2d");
            if (!twoDimensional && !Has("texture"))
                m_icon = true;
            int32_t id = -1;
            std::string file;
            ArgumentScanner(arguments).Int(id).Quoted(file);
            Register(WSRM_Kind::RM_TYPE_TEXTURE, id, file, twoDimensional);
        }
        return false;
    }

    void Register(int32_t kind, int32_t id, const std::string& file, bool twoDimensional)
    {
        if (kind == 0 || id == -1)
            return;
        if (m_system.m_domainFilter != WSRM_System::kAcceptEveryDomain &&
            m_system.m_domainFilter != m_system.m_currentDomain)
            return;
        WSRM_String path(m_system.m_currentFolder);
        path.Append(file.c_str());
        path.Replace("\"", "");

        const XID resourceID(static_cast<uint16_t>(kind), static_cast<uint16_t>(id & 0xFFFF));
        WSRM_Resource* resource = m_system.CreateResource(resourceID);
        if (resource == nullptr)
            return;
        WSRM_String full(m_system.m_pathTable.GetRootPrefix());
        full.Append(path);
        full.NormaliseSeparators();
        resource->SetFileName(full.GetText());
        resource->SetVirtualFolder(m_virtualFolder);
        resource->SetName(m_currentName.c_str());
        if (const WSRM_Theme* theme = m_system.GetCurrentTheme())
            resource->SetThemeID(*theme->GetID());
        resource->SetDomain(m_system.m_currentDomain);
        m_virtualFolder.Clear();
        if (resource->GetType() == WSRM_Kind::RM_TYPE_TEXTURE)
        {
            WSRM_Texture* texture = static_cast<WSRM_Texture*>(resource);
            texture->SetTwoDimensional(twoDimensional);
            texture->SetIcon(m_icon);
            texture->SetPointSampled(m_pointSample);
        }
        m_icon = false;
        m_pointSample = false;
    }

    WSRM_System& m_system;
    std::string m_keyword;
    std::string m_currentName;
    WSRM_String m_virtualFolder;
    bool m_icon = false;
    bool m_pointSample = false;
};

bool WSRM_System::ReadResourceList(const char* fileName)
{
    WSRM_String path;
    m_pathTable.Resolve("[SYSTEM]", "<SYSTEM>", path);
    path.Append(fileName);
    path.NormaliseSeparators();
    uint32_t length = 0;
    uint8_t* bytes = WS_ReadWholeFile(path.GetText(), length);
    if (bytes == nullptr)
        return false;
    const bool read = ParseResourceList(bytes, length);
    delete[] bytes;
    return read;
}

bool WSRM_System::ParseResourceList(const uint8_t* bytes, uint32_t length)
{
    if (bytes == nullptr || length == 0)
        return false;
    return WSRM_ListReader(*this).Read(bytes, length);
}
