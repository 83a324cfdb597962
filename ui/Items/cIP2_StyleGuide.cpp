/*
 * Turns the style guide's text into named widget styles and answers look-ups by type and name.
 * Load finds and reads the file, Parse cuts it into lines, and the nested Reader gives each line
 * its meaning from the lines before it: the last keyword, sound set, item type, style and state.
 * Sound sets must come before the styles that use them, because a style copies its sounds when it
 * is made. Accepted styles live in m_rows, owned through unique_ptr, so a pointer from FindStyle
 * survives later additions but not Clear.
 */
#include "ui/Items/cIP2_StyleGuide.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_FileSystem_IOS.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_System.h"

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsSpace(text[first]))
        ++first;
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string Lower(std::string text)
{
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Optional spaces, a double quote, the text up to the next one, trimmed; empty without a quote.
std::string Quoted(const std::string& value)
{
    size_t at = 0;
    while (at < value.size() && IsSpace(value[at]))
        ++at;
    if (at >= value.size() || value[at] != '"')
        return std::string();
    const size_t close = value.find('"', at + 1);
    // Without a closing quote the text runs to the end of the line. Anything after the closing
    // quote is ignored.
    return Trim(value.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1));
}

// The first run of non-space characters, lower-cased.
std::string Word(const std::string& value)
{
    size_t at = 0;
    while (at < value.size() && IsSpace(value[at]))
        ++at;
    size_t end = at;
    while (end < value.size() && !IsSpace(value[end]))
        ++end;
    return Lower(value.substr(at, end - at));
}

bool Has(const std::string& keyword, const char* word)
{
    return keyword.find(word) != std::string::npos;
}

std::string Clip(const std::string& text)
{
    return text.substr(0, cIP2_StyleState::kMaxText);
}
} // namespace

// The state of one Parse run. Keywords are matched by substring, so the order of the tests decides
// when a keyword contains two of the words.
struct cIP2_StyleGuide::Reader
{
    explicit Reader(cIP2_StyleGuide& owner) : guide(owner) {}

    void Line(const std::string& raw)
    {
        // Tested on the raw line, so only a # in the very first column starts a comment.
        if (!raw.empty() && raw[0] == '#')
            return;
        const std::string line = Trim(raw);
        if (line.empty())
            return;
        // A line without a bracket pair keeps the keyword of an earlier line and is all value. So
        // "[Texture]" on one line and the quoted name on the next work like both on one line.
        std::string value = line;
        const size_t open = line.find('[');
        const size_t close = open != std::string::npos ? line.find(']', open) : std::string::npos;
        if (close != std::string::npos)
        {
            keyword = Lower(line.substr(open, close - open + 1));
            value = line.substr(close + 1);
            if (value.empty())
                value = line;
        }
        // The same keyword opens and closes the sound section, hence the flip.
        if (Has(keyword, "defaultsounds"))
        {
            inSounds = !inSounds;
            return;
        }
        if (inSounds)
            SoundLine(value);
        else
            StyleLine(value);
    }

    // The text between the keyword's brackets.
    std::string Bare() const { return keyword.size() >= 2 ? keyword.substr(1, keyword.size() - 2) : keyword; }

    void SoundLine(const std::string& value)
    {
        if (Has(keyword, "select"))
        {
            const std::string sound = Quoted(value);
            if (set != nullptr && !sound.empty())
                set->select = sound;
        }
        else if (Has(keyword, "highlight"))
        {
            const std::string sound = Quoted(value);
            if (set != nullptr && !sound.empty())
                set->highlight = sound;
        }
        else if (!keyword.empty())
        {
            // Any other keyword in the section starts a new set: "[Button]" opens one named
            // "button", and the select and highlight lines after it fill that set.
            sets.push_back(std::make_unique<SoundSet>());
            set = sets.back().get();
            set->name = Bare();
        }
    }

    // Runs for every line outside the sound section, before the other tests. A property keyword
    // must therefore not contain one of these words, or it would be taken for an item type.
    bool ItemType()
    {
        const XID_TypeNumbers& t = g_XIDTypeNumbers;
        // The first match wins, so "tabbutton" and "craftbutton" have to stand before "button",
        // which both contain.
        const std::pair<const char*, uint16_t> kinds[] = {
            {"tabbutton", t.IP2UI_TYPE_TABBUTTON},
            {"dropdown", t.IP2UI_TYPE_DROPDOWN},
            {"list", t.IP2UI_TYPE_LIST},
            {"craftbutton", t.IP2UI_TYPE_GAME_WP_CRAFTING_BUTTON},
            {"button", t.IP2UI_TYPE_BUTTON},
            {"textentry", t.IP2UI_TYPE_TEXT_ENTRY},
            {"tickbox", t.IP2UI_TYPE_TICKBOX},
            {"2ddialog", t.IP2UI_TYPE_DIALOG},
            {"weaponpanel", t.IP2UI_TYPE_WEAPONPANEL},
            {"leftrightselector", t.IP2UI_TYPE_LEFTRIGHTSELECTOR},
        };
        for (const auto& [word, type] : kinds)
        {
            if (!Has(keyword, word))
                continue;
            itemType = type;
            const std::string name = Bare();
            // There is no break, so the last of several sets with this name is used. A type
            // without a set of its own keeps the set that was current.
            for (const std::unique_ptr<SoundSet>& candidate : sets)
                if (candidate->name == name)
                    set = candidate.get();
            return true;
        }
        return false;
    }

    void NewStyle(const std::string& value)
    {
        // Both pointers are dropped first: they may point into the refused style that a later
        // refusal destroys. With no item type yet they stay null, and the state and property lines
        // that follow are ignored.
        state = nullptr;
        style = nullptr;
        if (itemType == 0)
            return;
        auto made = std::make_unique<cIP2_Style>();
        made->name = Quoted(value);
        if (set != nullptr)
        {
            made->selectSound = set->select;
            made->highlightSound = set->highlight;
        }
        // Taken before AddStyle, which empties the unique_ptr when it accepts the style. The
        // object itself does not move, so the pointer is good in either case.
        cIP2_Style* const at = made.get();
        // A refused style is still filled by the lines after it, but belongs to no row.
        if (!guide.AddStyle(itemType, at->name, made))
            refused = std::move(made);
        style = at;
    }

    void StyleLine(const std::string& value)
    {
        if (ItemType())
            return;
        if (Has(keyword, "style"))
            return NewStyle(value);
        if (Has(keyword, "state"))
        {
            // A state name met again in the same style reopens that state, and later lines
            // overwrite single fields. Without a style the state is null, which makes the property
            // lines below do nothing.
            state = style != nullptr ? &style->GetOrAddState(Quoted(value)) : nullptr;
            return;
        }
        if (state == nullptr)
            return;
        if (Has(keyword, "texture"))
        {
            // An empty name leaves the earlier texture in place, so a line cannot clear it.
            const std::string texture = Quoted(value);
            if (!texture.empty())
                state->texture = Clip(texture);
        }
        else if (Has(keyword, "fontcolour"))
        {
            // The text order is red, green, blue, alpha, but alpha goes into the lowest byte: "255
            // 128 0 255" becomes 0x0080FFFF. Fewer than four numbers leave the colour unchanged,
            // and each number keeps only its low 8 bits, so 256 counts as 0.
            int red = 0, green = 0, blue = 0, alpha = 0;
            if (std::sscanf(value.c_str(), "%d %d %d %d", &red, &green, &blue, &alpha) == 4)
                state->fontColour = uint32_t(uint8_t(alpha)) | uint32_t(uint8_t(red)) << 8 |
                                    uint32_t(uint8_t(green)) << 16 | uint32_t(uint8_t(blue)) << 24;
        }
        else if (Has(keyword, "saturation"))
            state->saturation = std::strtof(value.c_str(), nullptr);
        else if (Has(keyword, "lightness"))
            state->lightness = std::strtof(value.c_str(), nullptr);
        else if (Has(keyword, "scale"))
        {
            // A press eases towards this scale every frame: one that is not a number would
            // never be reached and would leave the widget drawn at no size at all.
            const float scale = std::strtof(value.c_str(), nullptr);
            if (std::isfinite(scale))
                state->scale = scale;
        }
        else if (Has(keyword, "showtitle"))
            state->showTitle = Has(Word(value), "true") ? 1 : 0;
        else if (Has(keyword, "showosk"))
            state->showKeyboard = Has(Word(value), "true") ? 1 : 0;
        else if (Has(keyword, "osktitle"))
            SetText(state->keyboardTitle, value);
        else if (Has(keyword, "align"))
        {
            // Only the bare words left and right move the text; any other word means centre.
            const std::string word = Word(value);
            state->alignment = word == "left" ? 0 : word == "right" ? 2 : 1;
        }
        else if (Has(keyword, "oskdescription"))
            SetText(state->keyboardDescription, value);
        else if (Has(keyword, "oskinstructions"))
            SetText(state->keyboardInstructions, value);
        else if (Has(keyword, "osklength"))
            state->keyboardLength = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 0));
    }

    static void SetText(std::string& field, const std::string& value)
    {
        const std::string text = Quoted(value);
        if (!text.empty())
            field = text;
    }

    cIP2_StyleGuide& guide;
    // Lower-cased and still in its brackets; it carries over to lines that have none.
    std::string keyword;
    bool inSounds = false;
    // Held by pointer so that set stays valid while the vector grows.
    std::vector<std::unique_ptr<SoundSet>> sets;
    SoundSet* set = nullptr;
    uint32_t itemType = 0;
    cIP2_Style* style = nullptr;
    // Keeps the latest refused style alive, since style and state may point into it.
    std::unique_ptr<cIP2_Style> refused;
    // Points into the style's std::map, whose entries do not move when more states are added.
    cIP2_StyleState* state = nullptr;
};

void cIP2_StyleGuide::Clear()
{
    for (auto& row : m_rows)
        row.clear();
    // Lets the next Load read a file again.
    m_bLoaded = false;
}

bool cIP2_StyleGuide::Load(const char* path)
{
    if (m_bLoaded)
        return true;
    // Rows may hold styles from direct Parse or AddStyle calls; left in place, they would make
    // same-named styles from the file be refused.
    Clear();
    cIPB_String file;
    if (path != nullptr && path[0] != '\0')
        file.Set(path);
    else
    {
        // Before the roots are registered the system folder is the base folder's "system".
        cIPB_PathSystem* paths = cIPB_PathSystem::GetInstance();
        if (!paths->GetPath("[SYSTEM]", "<SYSTEM>", &file))
        {
            file = paths->m_BasePath;
            file.Append("/system");
        }
        file.Append("/styleguide.txt");
    }
    file.NormalisePath();
    uint32_t size = 0;
    char* data = cIPB_LoadFile(file.GetString(), &size);
    if (data == nullptr)
    {
        cIPB_LogWarning("cIP2_StyleGuide::Load --> Cannot read the Style Guide [%s]",
                        file.GetString() != nullptr ? file.GetString() : "");
        // The loaded mark stays false, so a later call tries again, with the rows now empty.
        return false;
    }
    Parse(data, static_cast<int32_t>(size));
    delete[] data;
    m_bLoaded = true;
    return true;
}

// Adds to whatever the rows hold and leaves the loaded mark alone; Load does the clearing and
// marking. Each call starts with a fresh Reader, so no keyword or style carries over between
// texts.
void cIP2_StyleGuide::Parse(const char* data, int32_t length)
{
    XID_TypeIDSystem::GetInstance();
    Reader reader(*this);
    // One more than the longest line, for the terminating null: 2048 characters.
    std::vector<char> line(kMaxLine + 1);
    int32_t position = 0;
    while (position < length)
    {
        cRM_System::ReadLine(data, &position, length, line.data(), static_cast<int32_t>(line.size()));
        reader.Line(line.data());
    }
}

const cIP2_Style* cIP2_StyleGuide::FindStyle(uint32_t type, const char* name) const
{
    // The range test must come before the subtraction below: type 7012 uses row 12, while a type
    // under 7000 would wrap to a huge index.
    if (type < kFirstType || type >= kFirstType + kRowCount || name == nullptr || name[0] == '\0')
        return nullptr;
    for (const std::unique_ptr<cIP2_Style>& style : m_rows[type - kFirstType])
        if (style->name == name)
            return style.get();
    return nullptr;
}

// Accepts a null style, so the result of FindStyle can be passed straight in.
const cIP2_StyleState* cIP2_StyleGuide::FindState(const cIP2_Style* style, const char* name)
{
    if (style == nullptr || name == nullptr || name[0] == '\0')
        return nullptr;
    const auto found = style->states.find(name);
    return found != style->states.end() ? &found->second : nullptr;
}

bool cIP2_StyleGuide::AddStyle(uint32_t type, const std::string& name, std::unique_ptr<cIP2_Style>& style)
{
    if (style == nullptr || type < kFirstType || type >= kFirstType + kRowCount)
        return false;
    std::vector<std::unique_ptr<cIP2_Style>>& row = m_rows[type - kFirstType];
    if (row.size() >= kMaxStylesPerRow)
        return false;
    for (const std::unique_ptr<cIP2_Style>& held : row)
        if (held->name == name)
            return false;
    // The name may be a reference to this style's own name, as the Reader passes it; std::string
    // allows that self-assignment. The move comes last, after every refusal, so a refused style
    // stays with the caller.
    style->name = name;
    row.push_back(std::move(style));
    return true;
}
