// The task application's switches: the table the configuration file and the game fill, the
// command line's parse, the configuration file and the engine's own switches.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "XApp/HuxConfigText.h"
#include "XApp/HuxTaskAppBase.h"
#include "XApp/XAppModule.h"
#include "XBase/HuxLogRouting.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XEngineSettings.h"

namespace
{
// A configuration file is a few lines of switches; anything larger is not one.
constexpr uint32_t kMaxConfigBytes = 1u << 20;

// The whole stream, read until it ends, with two zero bytes after it; false past the limit.
bool ReadAll(IXStream* stream, std::vector<char>& bytes)
{
    // Bytes delivered by a read that also fails are still kept, and a failure ends the loop just
    // as the end of the stream does, so the answer is still true. False means only that the limit
    // was passed.
    char chunk[4096];
    for (;;)
    {
        uint32_t read = 0;
        const HRESULT hr = stream->Read(chunk, sizeof(chunk), &read);
        if (read > 0)
        {
            // Checked before the insert, so the vector never outgrows the limit: exactly 1048576
            // bytes pass, one more is refused.
            if (bytes.size() + read > kMaxConfigBytes)
                return false;
            bytes.insert(bytes.end(), chunk, chunk + read);
        }
        if (FAILED(hr) || read == 0)
            break;
    }
    // HuxNormaliseConfigText measures the text with strlen, so even an empty file needs a
    // terminator here.
    bytes.push_back('\0');
    bytes.push_back('\0');
    return true;
}
} // namespace

namespace HuxHelp
{
// Disabled entries are found too, which lets SetSwitch revive one and DisableSwitch tell that it
// is already off.
HuxTaskAppBase::Switch* HuxTaskAppBase::FindSwitchEntry(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < m_switchCount; ++i)
    {
        if (m_switches[i].Name == name)
            return &m_switches[i];
    }
    return nullptr;
}

const HuxTaskAppBase::Switch* HuxTaskAppBase::FindSwitch(const char* name) const
{
    return const_cast<HuxTaskAppBase*>(this)->FindSwitchEntry(name);
}

HRESULT HuxTaskAppBase::EnableSwitch(const char* name)
{
    // An entry already in the table also loses its earlier value, since the empty one replaces it.
    return SetSwitch(name, "");
}

HRESULT HuxTaskAppBase::SetSwitch(const char* name, const char* value)
{
    if (name == nullptr)
        return E_POINTER;
    // The lookup compares the name exactly as given, so "//X" never finds the stored "/X".
    if (Switch* entry = FindSwitchEntry(name))
    {
        // Setting a known switch enables it again. This comes before the capacity check, so
        // existing entries can still be changed when the table is full.
        entry->Disabled = 0;
        entry->Value = value != nullptr ? value : "";
        return S_OK;
    }
    // For a new entry, quotes go first, then the leading slashes are counted and the name is cut
    // at the colon. With //"FOO":3 the text is //FOO:3, slashes is 2 and colon is 5, so /FOO is
    // stored, disabled. The 3 is dropped, because the value comes only from the second parameter.
    std::string text;
    for (const char* p = name; *p != '\0'; ++p)
    {
        if (*p != '"')
            text += *p;
    }
    size_t slashes = 0;
    while (slashes < text.size() && text[slashes] == '/')
        ++slashes;
    const size_t colon = text.find(':', slashes);
    const std::string stored =
        "/" + text.substr(slashes, colon == std::string::npos ? std::string::npos : colon - slashes);
    // A new name beyond the limit is dropped, and the caller still gets S_OK.
    if (m_switchCount >= kMaxSwitches)
        return S_OK;
    Switch& entry = m_switches[m_switchCount++];
    entry.Name = stored.c_str();
    entry.Value = value != nullptr ? value : "";
    entry.Disabled = slashes >= 2 ? 1 : 0;
    return S_OK;
}

HRESULT HuxTaskAppBase::SetSwitchInt(const char* name, int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%i", value);
    return SetSwitch(name, text);
}

HRESULT HuxTaskAppBase::SetSwitchUnsigned(const char* name, uint32_t value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%u", value);
    return SetSwitch(name, text);
}

HRESULT HuxTaskAppBase::SetSwitchFloat(const char* name, float value)
{
    // The largest float prints 39 digits before the point and six after, 47 characters with a
    // sign, so it fits. 1.5 becomes "1.500000".
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    return SetSwitch(name, text);
}

HRESULT HuxTaskAppBase::DisableSwitch(const char* name)
{
    Switch* entry = FindSwitchEntry(name);
    if (entry == nullptr || entry->Disabled != 0)
        return S_FALSE;
    // The entry keeps its place and its value; only the flag changes.
    entry->Disabled = 1;
    return S_OK;
}

HRESULT HuxTaskAppBase::ParseCommandLine(const XStringVector& arguments)
{
    for (const XString& argument : arguments)
    {
        // Splitting at the first colon leaves later ones in the value: /W:1280 gives /W and 1280,
        // /A:b:c gives /A and b:c. The pairs go to the virtual HandleSwitch, not into the switch
        // table.
        const int colon = argument.FindChar(':');
        if (colon >= 0)
        {
            const XString name = argument.Left(static_cast<uint32_t>(colon));
            const XString value = argument.Mid(static_cast<uint32_t>(colon) + 1, argument.GetLength());
            HandleSwitch(name, value);
        }
        else
        {
            HandleSwitch(argument, "");
        }
    }
    return S_OK;
}

HRESULT HuxTaskAppBase::HandleSwitch(const char* name, const char* value)
{
    if (name == nullptr)
        return S_OK;
    const char* text = value != nullptr ? value : "";
    // Names match exactly, case and single slash included, so //W or /w changes nothing.
    if (std::strcmp(name, "/WIN") == 0)
        m_windowMode = 0;
    else if (std::strcmp(name, "/FS") == 0 || std::strcmp(name, "/FS_BORDERLESS") == 0)
        m_windowMode = 1;
    else if (std::strcmp(name, "/FS_EXCLUSIVE") == 0)
        m_windowMode = 2;
    else if (std::strcmp(name, "/W") == 0)
        m_width = static_cast<uint32_t>(XEngineSettings::ParseValue(text));
    else if (std::strcmp(name, "/H") == 0)
        m_height = static_cast<uint32_t>(XEngineSettings::ParseValue(text));
    else if (std::strcmp(name, "/LOG") == 0)
        HuxSetDebugOutputFlags(HuxLogOptionFlags(text));
    else if (std::strcmp(name, "/REFRESH") == 0)
    {
        const uint8_t refresh = static_cast<uint8_t>(XEngineSettings::ParseValue(text));
        m_refreshA = refresh;
        m_refreshB = refresh;
    }
    else if (std::strcmp(name, "/VSYNC") == 0)
        m_vsync = static_cast<uint32_t>(XEngineSettings::ParseValue(text));
    return S_OK;
}

HRESULT HuxTaskAppBase::LoadConfigFile(const char* path)
{
    // Recorded before anything can fail, so GetConfigPath names the requested file even when it
    // could not be opened.
    m_configPath = path != nullptr ? path : "";
    IXStorage* storage = GetDefaultStorage();
    if (storage == nullptr || path == nullptr)
        return S_OK;
    HuxPtr<IXStream> stream;
    // A missing configuration file is normal: the defaults stand, and nothing is reported.
    if (FAILED(storage->OpenStream(path, kXStorage_Read | kXStorage_Silent, stream.Receive())) || !stream)
        return S_OK;
    std::vector<char> bytes;
    const bool whole = ReadAll(stream, bytes);
    stream.Reset();
    if (!whole)
    {
        XAppLogError("configuration file %s is larger than %u bytes; its switches are ignored", path,
                     kMaxConfigBytes);
        return S_OK;
    }
    // Comments must go before the split, while line ends still mark where they stop: /W:1280,
    // //H:720 and /FS on three lines become "/W:1280 /FS".
    const std::string text = HuxNormaliseConfigText(bytes.data());
    XStringVector arguments;
    SplitCommandLine(arguments, text.c_str());
    // The count is of split arguments, including those HandleSwitch does not know.
    XAppLog("configuration file %s: %u switches", path, static_cast<uint32_t>(arguments.size()));
    return ParseCommandLine(arguments);
}
} // namespace HuxHelp
