/*
 * Turns bank and stream descriptions into line-based text and back, and moves such text to and
 * from disk. Both parsers share ParseLines, which checks the header, skips blanks and comments,
 * and hands the words of each remaining line to a handler that knows the keywords of its format. A
 * handler answers null to go on or a reason to stop, and ParseLines adds the line number to that
 * reason. Contents are built in a local and moved to the caller only when the whole text was
 * accepted, so a failed parse leaves the caller's object as it was.
 */
#include "audio/AudioBankFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
constexpr const char* kBankHeader = "hxaudio-bank";
constexpr const char* kStreamHeader = "hxaudio-stream";
// Written by the Format functions and matched exactly by ParseLines, so raising it makes files
// already written unreadable.
constexpr int kFormatVersion = 1;
// Our files are a few lines; anything bigger is not one of them.
constexpr std::streamoff kLargestFile = 1 << 20;
// A poll count beyond this is a damaged file rather than a slow load.
constexpr long kMostPolls = 1000000;

// Splits on any run of whitespace. A carriage return counts as whitespace, so files with Windows
// line ends parse alike although they are read in binary. It also means that no name or path in
// these formats can contain a space.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Accepts a decimal number only if it fills the whole text and lies within lowest and highest,
// both included. On failure out is left alone.
bool ParseInt(const std::string& text, long lowest, long highest, long* out)
{
    // strtol would stop at once on an empty text with end at the terminator, and the checks below
    // would take that for a valid 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "12x" leaves end at the x and "abc" leaves it at the start, so neither reaches the
    // terminator.
    if (errno != 0 || *end != '\0' || value < lowest || value > highest)
        return false;
    *out = value;
    return true;
}

bool ParseFloat(const std::string& text, float* out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    // strtof reads "inf" and "nan" without reporting an error, so they have to be refused here;
    // the range checks on parameters rely on finite numbers.
    if (errno != 0 || *end != '\0' || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

// "2", "never" or "fail" after a samples or open keyword.
bool ParsePolls(const std::string& text, int32_t* polls, bool* fails)
{
    *fails = false;
    if (text == "never")
    {
        *polls = kAudioNever;
        return true;
    }
    if (text == "fail")
    {
        *polls = 0;
        *fails = true;
        return true;
    }
    // A number must be 0 or more. "-1" is refused although kAudioNever has that value, so a load
    // without end has to be spelt "never".
    long value = 0;
    if (!ParseInt(text, 0, kMostPolls, &value))
        return false;
    *polls = static_cast<int32_t>(value);
    return true;
}

// The reverse of ParsePolls. A failure wins over the count, so a count of 3 with fails set is
// written as "fail" and comes back as 0 polls with fails set.
std::string FormatPolls(int32_t polls, bool fails)
{
    if (fails)
        return "fail";
    if (polls < 0)
        return "never";
    return std::to_string(polls);
}

std::string FormatFloat(float value)
{
    char text[32];
    // Nine significant digits are enough to tell any two floats apart, so a value such as 0.1f
    // reads back unchanged.
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

// Answers false in every case so that a caller can report and return in one statement; error may
// be null when the reason is not wanted.
bool Fail(std::string* error, int line, const char* reason)
{
    if (error != nullptr)
        *error = "line " + std::to_string(line) + ": " + reason;
    return false;
}

// Walks the lines after the header; handler answers a reason or null. Blank lines and lines
// starting with '#' are skipped.
template <class Handler>
bool ParseLines(const std::string& text, const char* header, std::string* error, Handler&& handler)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool sawHeader = false;
    while (std::getline(in, line))
    {
        // Counted before blanks and comments are skipped, so the number in an error is the line's
        // place in the text, starting at 1.
        ++number;
        const std::vector<std::string> words = SplitWords(line);
        // The empty test has to come first, as words[0] does not exist on a blank line. Comments
        // may stand before the header, and may be indented, but a '#' later in a line is an
        // ordinary word.
        if (words.empty() || words[0][0] == '#')
            continue;
        if (!sawHeader)
        {
            long version = 0;
            // A number of up to 1000 passes here, so "2" after the right header word is reported
            // as an unknown version, while "x" means the file is of another kind.
            if (words.size() != 2 || words[0] != header || !ParseInt(words[1], 0, 1000, &version))
                return Fail(error, number, "not a file of this kind");
            if (version != kFormatVersion)
                return Fail(error, number, "unknown version");
            sawHeader = true;
            continue;
        }
        if (const char* reason = handler(words))
            return Fail(error, number, reason);
    }
    // Text holding nothing but blanks and comments ends here too; number is then the last line
    // read, or 0 for an empty text.
    if (!sawHeader)
        return Fail(error, number, "empty file");
    return true;
}

// The words after "event <path>".
const char* ParseEventOptions(const std::vector<std::string>& words, AudioBankEvent* event)
{
    // Words 0 and 1 are the keyword and the path. Options may come in any order, and a repeated
    // length or bus replaces the earlier one.
    for (size_t i = 2; i < words.size(); ++i)
    {
        const std::string& option = words[i];
        if (option == "loop")
            event->looping = true;
        else if (option == "3d")
            event->is3D = true;
        else if (option == "nostart")
            event->failsToStart = true;
        else if (option == "length" || option == "bus")
        {
            if (i + 1 >= words.size())
                return "option without a value";
            // Stepping i here keeps the value from being read as an option. In "event e length 250
            // 3d", i goes from 2 to 3 for the 250, and the loop carries on at 4 with "3d".
            const std::string& value = words[++i];
            if (option == "bus")
                event->bus = value;
            else
            {
                long length = 0;
                // The upper limit is the largest int32_t, which makes the narrowing below
                // lossless.
                if (!ParseInt(value, 0, 0x7FFFFFFF, &length))
                    return "bad length";
                event->lengthMs = static_cast<int32_t>(length);
            }
        }
        else
            return "unknown event option";
    }
    return nullptr;
}

const char* ParseParameter(const std::vector<std::string>& words, AudioBankEvent* event)
{
    if (words.size() != 5)
        return "param needs a name, a minimum, a maximum and a default";
    AudioParamDesc param;
    param.name = words[1];
    if (!ParseFloat(words[2], &param.minimum) || !ParseFloat(words[3], &param.maximum) ||
        !ParseFloat(words[4], &param.defaultValue))
        return "bad parameter number";
    // Keeps minimum <= default <= maximum: "0 4 5" is refused for its default, while "2 2 2" is a
    // valid fixed parameter.
    if (param.minimum > param.maximum || param.defaultValue < param.minimum ||
        param.defaultValue > param.maximum)
        return "parameter range out of order";
    for (const AudioParamDesc& other : event->parameters)
        if (other.name == param.name)
            return "parameter named twice";
    // The index is the parameter's place within its own event, from 0, so the order of the param
    // lines matters.
    param.index = static_cast<int32_t>(event->parameters.size());
    event->parameters.push_back(param);
    return nullptr;
}
} // namespace

std::string FormatAudioBank(const AudioBankContents& contents)
{
    // The header has to be the first line written, since ParseLines accepts no other content
    // before it.
    std::string text = std::string(kBankHeader) + " " + std::to_string(kFormatVersion) + "\n";
    text += "samples " + FormatPolls(contents.samplePolls, contents.sampleLoadFails) + "\n";
    for (const std::string& bus : contents.buses)
        text += "bus " + bus + (bus == contents.masterBus ? " master\n" : "\n");
    for (const AudioBankEvent& event : contents.events)
    {
        text += "event " + event.path + " length " + std::to_string(event.lengthMs);
        if (event.looping)
            text += " loop";
        if (event.is3D)
            text += " 3d";
        if (event.failsToStart)
            text += " nostart";
        if (!event.bus.empty())
            text += " bus " + event.bus;
        text += "\n";
        // Parameters follow directly after their event, because the parser gives a param line to
        // the latest event it has read.
        for (const AudioParamDesc& param : event.parameters)
            text += "param " + param.name + " " + FormatFloat(param.minimum) + " " +
                    FormatFloat(param.maximum) + " " + FormatFloat(param.defaultValue) + "\n";
    }
    return text;
}

std::string FormatAudioStream(const AudioStreamContents& contents)
{
    std::string text = std::string(kStreamHeader) + " " + std::to_string(kFormatVersion) + "\n";
    text += "open " + FormatPolls(contents.openPolls, contents.openFails) + "\n";
    // Unlike open, seek is a plain count with no "never" or "fail", and the parser takes it only
    // from 0 upwards.
    text += "seek " + std::to_string(contents.seekPolls) + "\n";
    for (const std::string& name : contents.subSounds)
        text += "subsound " + name + "\n";
    return text;
}

bool ParseAudioBank(const std::string& text, AudioBankContents* out, std::string* error)
{
    AudioBankContents contents;
    // The handler states its return type because it returns both string literals and nullptr,
    // which do not deduce to one type.
    const bool ok = ParseLines(
        text, kBankHeader, error,
        [&contents](const std::vector<std::string>& words) -> const char*
        {
            const std::string& keyword = words[0];
            // The line is optional: without it samplePolls stays 0 and the samples load at once.
            // If it is repeated, the last one counts.
            if (keyword == "samples")
            {
                if (words.size() != 2 ||
                    !ParsePolls(words[1], &contents.samplePolls, &contents.sampleLoadFails))
                    return "bad samples line";
                return nullptr;
            }
            if (keyword == "bus")
            {
                if (words.size() < 2 || words.size() > 3 || (words.size() == 3 && words[2] != "master"))
                    return "bad bus line";
                contents.buses.push_back(words[1]);
                // A later bus marked master takes over from an earlier one.
                if (words.size() == 3)
                    contents.masterBus = words[1];
                return nullptr;
            }
            if (keyword == "event")
            {
                if (words.size() < 2)
                    return "event without a path";
                AudioBankEvent event;
                event.path = words[1];
                if (const char* reason = ParseEventOptions(words, &event))
                    return reason;
                contents.events.push_back(std::move(event));
                return nullptr;
            }
            if (keyword == "param")
            {
                // back() on an empty vector is undefined, so a param line needs an event above it.
                if (contents.events.empty())
                    return "param before any event";
                return ParseParameter(words, &contents.events.back());
            }
            return "unknown keyword";
        });
    if (!ok)
        return false;
    *out = std::move(contents);
    return true;
}

bool ParseAudioStream(const std::string& text, AudioStreamContents* out, std::string* error)
{
    AudioStreamContents contents;
    const bool ok = ParseLines(text, kStreamHeader, error,
                               [&contents](const std::vector<std::string>& words) -> const char*
                               {
                                   const std::string& keyword = words[0];
                                   if (keyword == "open")
                                   {
                                       if (words.size() != 2 ||
                                           !ParsePolls(words[1], &contents.openPolls, &contents.openFails))
                                           return "bad open line";
                                       return nullptr;
                                   }
                                   if (keyword == "seek")
                                   {
                                       // Read into a long because ParseInt writes one; kMostPolls
                                       // keeps the value well within int32_t.
                                       long polls = 0;
                                       if (words.size() != 2 || !ParseInt(words[1], 0, kMostPolls, &polls))
                                           return "bad seek line";
                                       contents.seekPolls = static_cast<int32_t>(polls);
                                       return nullptr;
                                   }
                                   if (keyword == "subsound")
                                   {
                                       if (words.size() != 2)
                                           return "bad subsound line";
                                       contents.subSounds.push_back(words[1]);
                                       return nullptr;
                                   }
                                   return "unknown keyword";
                               });
    if (!ok)
        return false;
    *out = std::move(contents);
    return true;
}

AudioResult ReadAudioTextFile(const char* path, std::string* out)
{
    if (path == nullptr || out == nullptr)
        return kAudio_ErrInvalidParam;
    // Opened at the end so that tellg gives the size, which is checked before any memory is taken
    // for the text.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return kAudio_ErrFileNotFound;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kLargestFile)
        return kAudio_ErrFormat;
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    // A file shorter than its measured size fails here. An empty file passes with an empty text,
    // which the parsers then refuse.
    if (!in.read(text.data(), size))
        return kAudio_ErrFormat;
    *out = std::move(text);
    return kAudio_Ok;
}

bool WriteAudioTextFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps each "\n" as a single byte on every platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}
