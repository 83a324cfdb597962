// The public handles of the platform's objects that the game holds: a signed-in local player
// (Gamer), a participant of a match session (Rival), a local user's share of a gamer
// (GamerSibling), and the platform module's matron, bridge, portal and match connection
// (Confab), whose results say whether the platform is ready, running or gone. The platform
// layer hands them out; until it signs someone in every gamer handle is empty, and an empty
// handle answers no code and no flag.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

namespace HuxPlatform
{
class DataPage;

// The results a platform object's handle reports.
enum Result : int32_t
{
    kResult_Success = 0,
    kResult_Running = 1,
    kResult_Pending = 2,
    kResult_Aborted = 3,
    kResult_Failure = 4,
    // No answer came within the storage's deadline.
    kResult_Expired = 5,
    // A stored file that cannot be used as it is, and a file the storage holds twice.
    kResult_FileCorrupt = 30,
    kResult_FileDuplicated = 31,
};

// A sign-in identity the bridge keeps and the portal opens for: empty, or set to a player's gamer
// code. Two logins are equal when their gamer codes are; two empty ones are equal too.
class Login
{
public:
    Login() = default;
    explicit Login(uint64_t gamerCode) : m_set(true), m_code(gamerCode) {}
    bool IsValid() const { return m_set; }
    uint64_t GetGamerCode() const { return m_set ? m_code : 0; }
    void Clear() { *this = Login(); }
    bool operator==(const Login& other) const { return m_set == other.m_set && GetGamerCode() == other.GetGamerCode(); }
    bool operator!=(const Login& other) const { return !(*this == other); }

private:
    bool m_set = false;
    uint64_t m_code = 0;
};

class Gamer
{
public:
    Gamer() = default;
    // A signed-in player: its 64-bit gamer code and its status flags. The game's own servers
    // know the player by the same code until the platform derives another.
    Gamer(uint64_t gamerCode, uint32_t statusFlags, const char* name = "")
        : m_set(true), m_code(gamerCode), m_flags(statusFlags), m_serverCode(gamerCode), m_name(name)
    {
    }

    bool IsValid() const { return m_set; }
    // The login the player signed in with; empty for an empty handle.
    Login GetLogin() const { return m_set ? Login(m_code) : Login(); }
    // 0 for an empty handle; keys the player's save data and cached pictures.
    uint64_t GetGamerCode() const { return m_set ? m_code : 0; }
    // One bit of the status flags; false for an empty handle.
    bool HasFlag(uint32_t bit) const { return m_set && bit < 32 && ((m_flags >> bit) & 1u) != 0; }
    // The code the game's own online services know the player by; 0 for an empty handle.
    uint64_t GetServerCode() const { return m_set ? m_serverCode : 0; }
    void SetServerCode(uint64_t code) { m_serverCode = code; }
    // Only two set handles with one gamer code are equal.
    bool operator==(const Gamer& other) const { return m_set && other.m_set && m_code == other.m_code; }
    // Sets or clears one of the gamer's involvement bits at the platform; nothing for an empty
    // handle.
    void SetInvolved(uint32_t bit) const;
    void ClearInvolved(uint32_t bit) const;
    // The player's name (its alias when alias is set; the platform gives one name); empty for
    // an empty handle.
    XString GetName(bool alias) const;
    // The platform's own object behind the handle; null for an empty handle or one the
    // platform no longer knows.
    void* Get() const;
    // Queues the named achievement, or its progress of value in total, for the portal to send;
    // nothing for a null name or an empty handle.
    void AwardAchievement(const char* name) const;
    void ProgressAchievement(const char* name, int32_t value, int32_t total) const;
    // Posts the player's online presence (what friends see it doing) by name; nothing for a
    // null name or an empty handle.
    void SetOnlinePresence(const char* name) const;

private:
    bool m_set = false;
    uint64_t m_code = 0;
    uint32_t m_flags = 0;
    uint64_t m_serverCode = 0;
    XString m_name;
};

// An achievement queued for the portal: awarded, or progress of value in total.
struct PendingAchievement
{
    uint64_t gamerCode = 0;
    XString name;
    bool progress = false;
    int32_t value = 0;
    int32_t total = 0;
};
// The queue the portal sends from, oldest first; Clear empties it.
const std::vector<PendingAchievement>& GetPendingAchievements();
void ClearPendingAchievements();

class Rival
{
public:
    Rival() = default;
    // A participant as the session reports it: alive, and how its part in the match stands.
    explicit Rival(uint64_t rivalCode, const char* name = "", bool alive = true, Result result = kResult_Running)
        : m_set(true), m_alive(alive), m_result(result), m_code(rivalCode), m_name(name)
    {
    }

    bool IsValid() const { return m_set; }
    // False for an empty handle.
    bool IsAlive() const { return m_set && m_alive; }
    // Failure for an empty handle.
    Result GetResult() const { return m_set ? m_result : kResult_Failure; }
    // The participant's 64-bit code in the match session; 0 for an empty handle.
    uint64_t GetRivalCode() const { return m_set ? m_code : 0; }
    // The participant's name (see Gamer::GetName).
    XString GetName(bool alias) const;
    // The signed-in player of this device the participant is, empty for a remote one.
    const Gamer& GetLocalGamer() const { return m_localGamer; }
    // The participant plays on this device.
    bool IsLocal() const { return m_set && m_localGamer.IsValid(); }
    // Asks the platform to mute or unmute the participant's voice; nothing for an empty handle.
    void SetVoiceMuted(bool mute) const;
    void SetLocalGamer(const Gamer& gamer) { m_localGamer = gamer; }
    // The participant's state flag as the session reports it; false for an empty handle.
    bool GetStateFlag() const { return m_set && m_stateFlag; }
    void SetStateFlag(bool flag) { m_stateFlag = flag; }

private:
    Gamer m_localGamer;
    bool m_set = false;
    bool m_alive = false;
    bool m_stateFlag = false;
    Result m_result = kResult_Failure;
    uint64_t m_code = 0;
    XString m_name;
};
// The platform module's objects, each answering what the module reports of it.
class Matron
{
public:
    Result GetResult() const;
    // Whether the matron opens its bridge by itself once running.
    bool IsAutoBridge() const;
    // An empty page of a form the platform knows ("PadBinding", "ControllerConnection", the
    // portal requests "PortalTextVerify", "TextVerify" and "MatchAttr"); an
    // empty handle for any other.
    DataPage CreatePage(const char* form) const;
    // Takes the first waiting incoming page of the form; false when none waits.
    bool TakePage(const char* form, DataPage* page) const;
    // Queues the named platform dialog of the dialogs configuration ("NotEnoughAlliances");
    // nothing for a null name.
    void ShowDialog(const char* name) const;
};

class Bridge
{
public:
    bool IsValid() const;
    Result GetResult() const;
    // A copy of the bridge's list of logins.
    std::vector<Login> GetLogins() const;
    // The platform core's answer to its login query: whether a sign-in opens without a preset
    // login, the platform choosing the player itself.
    bool IsLoginQueried() const;
};

// The platform storage the save data is read from and written to.
class Storage
{
public:
    Result GetResult() const;
};

// The handle of one request's answer: pending until the platform side answers it. Copies share
// the request; an empty handle answers a failure.
class Gopher
{
public:
    // A new request, pending.
    static Gopher Open();
    bool IsValid() const { return m_result != nullptr; }
    Result GetResult() const { return m_result != nullptr ? *m_result : kResult_Failure; }
    // The platform side's answer; nothing for an empty handle.
    void Answer(Result result) const
    {
        if (m_result != nullptr)
            *m_result = result;
    }
    // The answer's pages (one per item the platform reports), in order: the count, and page i
    // (an empty page past the count). None for an empty handle.
    uint32_t GetAnswerCount() const;
    DataPage GetAnswer(uint32_t index) const;
    // The platform side's page of the answer; nothing for an empty handle.
    void AddAnswerPage(const DataPage& page) const;
    void Release()
    {
        m_result.reset();
        m_pages.reset();
    }

private:
    std::shared_ptr<Result> m_result;
    std::shared_ptr<std::vector<DataPage>> m_pages;
};

class Portal
{
public:
    Result GetResult() const;
    // Usable: not failed.
    bool IsValid() const;
    // Sends a request page (an empty handle is not sent); E_FAIL when the portal cannot take it.
    HRESULT SendRequest(const DataPage& page) const;
    // The same, with the handle of its answer filled: pending until the platform answers, a
    // failure at once when the portal did not take the page.
    HRESULT SendRequest(const DataPage& page, Gopher* answer) const;
    // A copy of the list of the portal's signed-in players.
    std::vector<Gamer> GetGamers() const;
};

// An on-screen keyboard request of the platform for a signed-in player: a title, the text it
// opens with, two explanatory lines and a length limit. The platform answers it with typed
// text and with its close; until the platform's keyboard is joined, the requests stand in a
// list that whatever plays the platform (a test, the host shell) answers. A handle shares its
// request; the request goes with the last handle.
class Osk
{
public:
    struct Request
    {
        Gamer gamer;
        XString title;
        XString initialText;
        XString instructions;
        XString description;
        int32_t maxLength = 0;
        uint32_t switches = 0;
        XString text;
        bool newText = false;
        bool closed = false;
        bool killed = false;
    };

    // A new request filling the handle (one it held is released first). True.
    static bool Create(Osk* handle, const Gamer& gamer, const char* title, const char* initialText,
                       const char* instructions, const char* description, int32_t maxLength, uint32_t switches);
    bool IsValid() const { return m_request != nullptr; }
    // False for an empty handle.
    bool HasNewText() const { return m_request != nullptr && m_request->newText; }
    void ClearNewText()
    {
        if (m_request != nullptr)
            m_request->newText = false;
    }
    bool IsClosed() const { return m_request != nullptr && m_request->closed; }
    // The typed text, moved out of the request once new text came; empty otherwise.
    XString TakeText();
    // Asks the keyboard to close, then releases the handle.
    void Kill();
    void Release();

    // The requests not yet gone, oldest first; the platform side answers them.
    static std::vector<std::shared_ptr<Request>> GetOpenRequests();
    // The platform's answers: typed text (new text) and the keyboard's close.
    static void AnswerText(Request& request, const char* text);
    static void AnswerClosed(Request& request);

private:
    std::shared_ptr<Request> m_request;
};

// One named byte buffer the match channel delivered, with the rival code of the member that sent
// it as the channel reports it (the bytes are the sender's and are checked by whoever reads them).
struct ConfabBuffer
{
    uint64_t sender = 0;
    std::vector<uint8_t> bytes;
};

class Confab
{
public:
    // True while the match session is pending or running.
    bool IsActive() const;
    // The platform holds a match session (active or ended, not yet released).
    bool IsValid() const;
    // This machine hosts the session; the rival code of the member that hosts it (0 none).
    bool IsMaster() const;
    uint64_t GetMasterCode() const;
    // A copy of the list of the match's participants.
    std::vector<Rival> GetRivals() const;
    // Sends a page to the session's rivals; E_FAIL for an empty page or without a session.
    HRESULT SendPage(const DataPage& page) const;
    // Lets the session's members move on to the match (the platform stops holding the session
    // open for joiners); nothing without a session.
    void Roam() const;
    // Sends a named buffer to every member, this machine included: the channel loops each
    // broadcast back to its sender, so every machine reads one stream of buffers. E_FAIL without
    // an active session or a name.
    HRESULT SendBuffer(const char* name, const std::vector<uint8_t>& bytes) const;
    // Takes the oldest received buffer of the name; false when none waits.
    bool TakeBuffer(const char* name, ConfabBuffer* buffer) const;
};
} // namespace HuxPlatform

// One local player profile: a signed-in gamer and the index of one of the player profiles
// its save data keeps. A value: copies share the gamer handle.
class GamerSibling
{
public:
    static constexpr uint32_t kNoSibling = 0xFFFFFFFFu;

    GamerSibling() = default;
    GamerSibling(const HuxPlatform::Gamer& gamer, uint32_t sibling) : m_gamer(gamer), m_sibling(sibling) {}

    // A copy of the gamer handle.
    HuxPlatform::Gamer GetGamerHandle() const { return m_gamer; }
    // The gamer code, the key of the gamer's save data; 0 for an empty handle.
    uint64_t GetGamer() const { return m_gamer.GetGamerCode(); }
    uint32_t GetSiblingIndex() const { return m_sibling; }
    // Set, and a sibling index other than kNoSibling.
    bool IsValid() const { return m_gamer.IsValid() && m_sibling != kNoSibling; }
    void Reset()
    {
        m_gamer = HuxPlatform::Gamer();
        m_sibling = kNoSibling;
    }
    // Both handles set with equal gamer codes (so two empty siblings differ), equal indices.
    bool operator==(const GamerSibling& other) const { return m_gamer == other.m_gamer && m_sibling == other.m_sibling; }
    bool operator!=(const GamerSibling& other) const { return !(*this == other); }

private:
    HuxPlatform::Gamer m_gamer;
    uint32_t m_sibling = kNoSibling;
};
