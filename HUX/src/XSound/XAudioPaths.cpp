/*
 * Turns short names into the strings the audio kit is called with, and screens bank names before
 * they are joined to a directory. The functions share no mutable state. The master bank's names
 * take two steps: the base is cut from the given name first, then each file name is built from
 * that base. The bank name check walks the text once and judges each part as its slash or the end
 * is reached.
 */
#include "XSound/XAudioPaths.h"

#include <cstring>

namespace
{
const char* const kBusPaths[kXAudioBusCount] = {
    "bus:/Master",         "bus:/SFX",      "bus:/Music",          "bus:/Ambience",
    "bus:/Speech",         "bus:/Frontend", "bus:/Frontend_Music", "bus:/Frontend_Ambience",
    "bus:/Frontend_Extra", "bus:/Fanfares",
};

// The master bank's name ends in a four-character extension.
constexpr uint32_t kMasterExtensionLength = 4;

// An empty part comes from "a//b" or from a trailing slash as in "a/". Only the exact parts "."
// and ".." are refused besides; names such as ".x" or "..." pass.
bool IsSafePart(const char* part, size_t length)
{
    if (length == 0)
        return false;
    if (length == 1 && part[0] == '.')
        return false;
    return !(length == 2 && part[0] == '.' && part[1] == '.');
}
} // namespace

const char* XAudioBusPath(uint32_t index)
{
    return index < kXAudioBusCount ? kBusPaths[index] : nullptr;
}

XString XAudioEventPath(const char* name, XEventPathCallback callback)
{
    XString path;
    // The callback gets an empty string in place of a null name, and what it leaves in path is
    // returned as it is, with no "event:/" put in front.
    if (callback != nullptr)
        callback(name != nullptr ? name : "", path);
    else
        path = XString("event:/") + (name != nullptr ? name : "");
    return path;
}

XString XAudioSnapshotPath(const char* name)
{
    return XString("snapshot:/") + (name != nullptr ? name : "");
}

XString XAudioMasterBankBase(const char* name)
{
    XString base(name);
    const uint32_t length = base.GetLength();
    // Strictly longer, so the cut leaves at least one character: "a.fev" (5) becomes "a", while
    // ".fev" (4) stays whole.
    if (length > kMasterExtensionLength)
        base.Truncate(length - kMasterExtensionLength);
    return base;
}

XString XAudioMasterBankFile(const char* directory, const char* base)
{
    // Joined rather than formatted: a formatted path is cut at 1,023 bytes and could then name
    // another file.
    return XString(directory) + base + ".bank";
}

XString XAudioMasterStringsFile(const char* directory, const char* base)
{
    return XString(directory) + base + ".strings.bank";
}

bool XAudioIsSafeBankName(const char* name)
{
    if (name == nullptr || name[0] == '\0' || name[0] == '/')
        return false;
    const char* part = name;
    // The loop has no end test of its own: the terminating zero closes the last part, and both
    // outcomes there return.
    for (const char* p = name;; ++p)
    {
        // Unsigned, because where char is signed the bytes from 0x80 up would be negative, fall
        // below 0x20 and be refused as control characters.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\\' || c == ':' || (c != '\0' && c < 0x20) || c == 0x7F)
            return false;
        if (c == '/' || c == '\0')
        {
            // In "a/../b" the second slash is met with part at index 2 and p at index 4, so the
            // length is 2 and the part ".." is refused.
            if (!IsSafePart(part, static_cast<size_t>(p - part)))
                return false;
            if (c == '\0')
                return true;
            part = p + 1;
        }
    }
}
