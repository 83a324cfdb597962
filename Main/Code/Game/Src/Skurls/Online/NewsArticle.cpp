#include "Skurls/Online/NewsArticle.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace
{
enum Part
{
    kTitle,
    kBody1,
    kBody2,
    kLink,
    kImage1,
    kImage2,
    kPreviewImage,
    kLayout,
    kParts,
};

constexpr const char* kTags[kParts] = {"[title]",  "[body1]",  "[body2]",        "[link]",
                                       "[image1]", "[image2]", "[previewimage]", "[layout]"};

// The part whose tag starts the text at at; kParts when none does.
int TagAt(const char* at)
{
    for (int part = 0; part < kParts; ++part)
        if (std::strncmp(at, kTags[part], std::strlen(kTags[part])) == 0)
            return part;
    return kParts;
}

// Without the blanks and line ends around it: a script written one tag a line leaves the line
// end on each text, and a picture's name must match as it is.
std::string Trimmed(const std::string& text)
{
    const char* const kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The two characters backslash-n become a line break.
std::string WithLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')
        {
            out += '\n';
            ++i;
        }
        else
            out += text[i];
    }
    return out;
}

// At most kMaxText bytes, never ending inside a character.
XString Cut(const std::string& text)
{
    size_t length = text.size();
    if (length > NewsArticle::kMaxText)
    {
        // Back to the start of the character the limit falls in: its later bytes are 10xxxxxx.
        length = NewsArticle::kMaxText;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u)
            --length;
    }
    XString cut(text.substr(0, length).c_str());
    // A malformed sequence ends the text where it starts, as for every text from outside.
    cut.TruncateChars(cut.GetLength());
    return cut;
}
} // namespace

NewsArticle NewsArticle::FromScript(const char* script, int64_t createdTime)
{
    std::string texts[kParts];
    bool seen[kParts] = {};
    int current = kParts;
    for (const char* at = script != nullptr ? script : ""; *at != '\0';)
    {
        const int tag = *at == '[' ? TagAt(at) : kParts;
        if (tag != kParts)
        {
            // A tag given twice starts its text anew.
            current = tag;
            seen[tag] = true;
            texts[tag].clear();
            at += std::strlen(kTags[tag]);
            continue;
        }
        // Kept only as far as the cut can reach, escapes counted twice.
        if (current != kParts && texts[current].size() <= 2 * kMaxText)
            texts[current] += *at;
        ++at;
    }
    for (std::string& text : texts)
        text = Trimmed(text);
    NewsArticle article;
    article.createdTime = createdTime;
    article.title = Cut(texts[kTitle]);
    article.body1 = Cut(WithLineBreaks(texts[kBody1]));
    article.body2 = Cut(WithLineBreaks(texts[kBody2]));
    article.link = Cut(texts[kLink]);
    article.image1 = Cut(texts[kImage1]);
    article.image2 = Cut(texts[kImage2]);
    article.previewImage = Cut(texts[kPreviewImage]);
    article.layout = seen[kLayout] ? static_cast<int32_t>(std::strtol(texts[kLayout].c_str(), nullptr, 10)) : 0;
    article.date = FormatDate(createdTime);
    return article;
}

XString NewsArticle::FormatDate(int64_t createdTime)
{
    if (createdTime < kFirstDatedTime)
        return XString(" ");
    const std::time_t seconds = static_cast<std::time_t>(createdTime);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return XString(" ");
    char text[32];
    std::snprintf(text, sizeof(text), "%02d-%02d-%02d", local.tm_mday, local.tm_mon + 1, local.tm_year % 100);
    return XString(text);
}
