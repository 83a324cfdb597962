// NetSetup: the lobby service, made at boot by the game flow under the task manager's root
// (GetInstance answers null while none exists); an instance publishes itself when made and
// withdraws when destroyed. The match description asks it which lobby player a participant is
// and whether that player is on this machine, and the match builders read the lobby's options,
// players and match scheme. A loaded replay file sets the match kind to 5.
#pragma once

#include "Skurls/App/ChangeMark.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "Skurls/Online/LobbyOptionTable.h"
#include "Skurls/Online/MatchmakingStatus.h"
#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Online/VoiceChat.h"
#include "Skurls/Profile/UserTeam.h"
#include "Skurls/TaskTree/GameAllocator.h"
#include "XBase/XString.h"
#include "XTask/Service.h"

class Scheme;

extern const CLSID CLSID_NetSetup;

class NetSetup : public Service, public GameAllocated
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

    static void SetMatchKind(uint32_t kind);
    static uint32_t GetMatchKind();

    // The lobby service, or null.
    static NetSetup* GetInstance();
    // The lobby service, or when none exists a lobby without players or options.
    static NetSetup& GetLobby();
    // Makes this the lobby service GetInstance answers (otherwise the last one made); a process
    // that plays more than one machine switches between their lobbies with it.
    void Publish();

    // What a missing option answers.
    static constexpr int32_t kNoOption = -1;
    static constexpr uint32_t kNoSchemeWeapon = 0x10000;
    static constexpr int32_t kRoundsToWinOption = 12;

    NetSetup();
    ~NetSetup() override;
    NetSetup(const NetSetup&) = delete;
    NetSetup& operator=(const NetSetup&) = delete;

    // The lobby player (0 to 3) whose rival code is the code; -1 when none. No players yet.
    virtual int32_t FindPlayerByCode(uint64_t code) const;
    // Whether lobby player n exists and plays on this machine; false for -1.
    virtual bool IsPlayerLocal(int32_t player) const;
    // Whether the match channel to the other machines is up; none yet.
    virtual bool IsConfabConnected() const { return false; }
    // Whether the creature (a slot of the creature manager) or the team is played on this
    // machine; with no channel none is.
    virtual bool IsSkurlLocal(int32_t slot) const { return (void)slot, false; }
    virtual bool IsTeamLocal(int32_t team) const { return (void)team, false; }

    // ---- the lobby's options and players ----
    // The offline half: the players are the local players (the first GetNumPlayers entries, kept
    // without gaps), each with its team, computer-skill, colour and creature-count options; the
    // option reads below take the selected table. The stand-in GetLobby answers has no options.
    // Which option table the option reads below take: 0 online, 1 offline (others read as 0).
    virtual void SetOptionTable(uint32_t table) { m_optionTable = table; }
    uint32_t GetOptionTable() const { return m_optionTable; }
    static constexpr uint32_t kOptionTables = 2;
    // The selected table.
    LobbyOptionTable& GetCurrentTable() { return m_tables[m_optionTable < kOptionTables ? m_optionTable : 0]; }
    const LobbyOptionTable& GetCurrentTable() const
    {
        return m_tables[m_optionTable < kOptionTables ? m_optionTable : 0];
    }
    // At most 4.
    virtual uint32_t GetNumPlayers() const;
    // The selected choice of the option as a position in its value map; kNoOption when missing.
    virtual int32_t GetOption(int32_t key) const;
    // The data value of the option's selected choice; 0 when the option or choice is missing.
    virtual uint32_t GetOptionValue(int32_t key) const;
    // The option's number of choices; 0 when missing.
    virtual uint32_t GetOptionChoiceCount(int32_t key) const;
    // The name of the option's choice at the position; " " when the option or the choice is
    // missing.
    virtual XString GetOptionChoiceName(int32_t key, int32_t position) const;
    // The data value of the option's choice at the position; 0 when either is missing.
    virtual uint32_t GetOptionChoiceValue(int32_t key, int32_t position) const;
    virtual bool IsPlayerAI(int32_t player) const;
    // The keys of the player's team, computer level, creature count and alliance (team colour)
    // choice; kNoOption for a player index not below the number of players.
    virtual int32_t GetPlayerTeamOptionKey(int32_t player) const;
    virtual int32_t GetPlayerAILevelKey(int32_t player) const;
    virtual int32_t GetPlayerSkurlCountKey(int32_t player) const;
    virtual int32_t GetPlayerOptionKey(int32_t player) const;
    // The key of the player's alliance choice in an online lobby (at most four choices); the
    // local set-up's players have none: kNoOption.
    virtual int32_t GetPlayerAllianceKey(int32_t player) const { return (void)player, kNoOption; }
    // The first lobby player of this machine; -1 when none. Every player of the local lobby is.
    virtual int32_t GetLocalPlayerIndex() const { return GetNumPlayers() != 0 ? 0 : -1; }
    // The first per-player key; player n's four options follow at kPlayerOptionKeys * n.
    static constexpr int32_t kPlayerOptionKeyBase = 60;
    static constexpr int32_t kPlayerOptionKeys = 4;
    // The user team of the player's team option; the default team for a missing player.
    virtual UserTeam GetPlayerUserTeam(int32_t player, uint32_t flags) const;
    // Equipment 0 to 50 of the lobby's scheme (option 48): ammo in bits 0-7, delay 8-15,
    // can-drop 16-23; kNoSchemeWeapon without the option or the equipment.
    virtual uint32_t GetSchemeWeapon(uint32_t equip) const;
    uint32_t GetWeaponSetting(uint32_t equip) const { return GetSchemeWeapon(equip); }
    // The lobby option carrying each scheme option (kNoOption for those that travel in option
    // 48, the per-equipment settings).
    static int32_t GetSchemeOptionKey(uint32_t mapping);
    static constexpr int32_t kSchemeNameOption = 3;
    static constexpr int32_t kSchemeChangedOption = 47;
    static constexpr int32_t kSchemeWeaponsOption = 48;
    static constexpr int32_t kNumPlayersOption = 2;
    // The lobby's game type: 0 single player, 1 ranked two-player, 2 ranked four-player,
    // 3 unranked, 4 matchmaking, 5 local multiplayer.
    virtual uint32_t GetGameType() const { return m_gameType; }
    void SetGameType(uint32_t type) { m_gameType = type; }
    // Matches played in this lobby session.
    virtual uint32_t GetMatchCounter() const { return 0; }
    // The scheme the lobby chose for ranked and matchmaking games; the empty scheme until one
    // is set (Scheme::Assign of the given one).
    virtual const Scheme& GetMatchScheme() const;
    virtual void SetMatchScheme(const Scheme& scheme);

    static constexpr uint32_t kLobbyMemberSlots = MatchmakingStatus::kSlots;
    // The matchmaking service's last status page: the searched match and its four player slots.
    virtual const MatchmakingStatus& GetLobbyMembers() const { return m_matchStatus; }
    // The service's answer arrives here.
    void SetLobbyMembers(const MatchmakingStatus& status) { m_matchStatus = status; }
    // The local group (0 to 3, a lobby player of this machine) whose gamer has the code; -1 when
    // none.
    virtual int32_t GetLobbySlotOfGamer(uint64_t code) const;
    // The gamer identity of lobby player n; null when none.
    virtual const HuxPlatform::Gamer* GetPlayerGamer(int32_t player) const;
    // Recounts the lobby's players before a player slot is read; none to count yet.
    virtual void RefreshPlayerCounts() {}
    // The texture XID of the gamer's cached picture (size and slot as the screens ask); the
    // picture is requested when not cached. No picture is cached or requested yet: 0.
    virtual uint32_t GetGamerAvatar(const HuxPlatform::Gamer& gamer, uint32_t size, int32_t slot)
    {
        return (void)gamer, (void)size, (void)slot, 0u;
    }
    // Selects the choice of the option in the selected table (a choice outside the option's
    // choices is brought into them; the player count's no lower than the players seated);
    // nothing for a missing option.
    virtual void SetOption(int32_t key, int32_t choice);
    // Adds a scheme name to the names the lobby sends the others; none sent yet.
    virtual void QueueSchemeName(const char* name) { (void)name; }
    // Forget the four local-player entries and the sixteen pending player records (the lobby
    // keeps no pending records yet).
    virtual void ClearLocalPlayers();
    virtual void ClearPendingPlayers() {}
    // The gamer who plays on this machine now: with no online session to name one, the primary
    // user's; an empty handle while the primary user has none.
    static HuxPlatform::Gamer GetActiveGamer();
    // The primary user is active and its gamer's status hides user-made names (teams, creatures,
    // schemes) from it: the screens show stand-ins.
    static bool PrimaryHidesUserNames();
    static constexpr uint32_t kGamerHidesUserNames = 7;

    // Fills the n entries with -1, then puts each lobby player, in order, into the entry of its
    // fort-slot choice k (1 to n) while that entry is still -1.
    void GetFortPlayers(int32_t* players, uint32_t n) const;
    // The player's fort-slot choice (1-based; 0 none).
    virtual int32_t GetPlayerFortSlot(int32_t) const { return 0; }
    // While the lobby session is active.
    virtual bool IsInSession() const { return false; }
    // The name of the cached picture of a gamer or rival code; "" when none.
    virtual XString GetGamerImageName(uint64_t) const { return XString(""); }

    // ---- the session and its operations as the front end asks them (no session is held and no
    // operation runs yet: idle, no error, every request ends at once) ----
    // The lobby's last error codes the screens compare.
    enum LastError : uint32_t
    {
        kError_None = 0,
        kError_Cancelled = 1,
        kError_ServiceFailure = 2,
        kError_Offline = 3,
        kError_NoPermission = 4,
        kError_SessionFull = 16,
        kError_SessionNotFound = 17,
    };
    // Signed in to the online service.
    virtual bool IsOnline() const { return false; }
    // An operation (search, access request, hosting, leave) is running.
    virtual bool IsActive() const { return false; }
    // The lobby's three status marks, which the online layer's sign-in and session steps set;
    // none is set until that layer is built.
    struct StatusMarks
    {
        bool first = false;
        bool second = false;
        bool third = false;
    };
    virtual StatusMarks GetStatusMarks() const { return {}; }
    // The error of the last operation.
    virtual uint32_t GetLastError() const { return m_lastError; }
    // The service has run its first update.
    virtual bool IsStarted() const { return m_started; }
    // The check that the online service can be reached: none runs until the online layer is
    // built, so it is never done. Its error is kError_Offline until it has passed.
    virtual bool IsOnlineCheckDone() const { return false; }
    virtual bool IsOnlineCheckPassed() const { return false; }
    uint32_t GetOnlineCheckError() const
    {
        return IsOnlineCheckDone() && IsOnlineCheckPassed() ? kError_None : kError_Offline;
    }
    // Asks the running operation to stop; it then ends with kError_Cancelled.
    virtual void RequestCancel() {}
    // Leaves the session for the logged reason; false when it cannot leave yet (an operation
    // still runs). With no session there is nothing to leave.
    virtual bool LeaveSession(uint32_t reason) { return (void)reason, true; }
    // Forgets the session state the screens show.
    virtual void ClearState() {}
    virtual void StartPublicMatch() {}
    // Hosting a private online lobby, only while idle: operation 22, game type 3, session kind
    // "Public", the primary gamer involved in it (bit 1); whether the request was taken. No
    // online service hosts it yet, so the operation ends as it starts, offline, and the gamer is
    // no longer involved.
    virtual bool StartHostLobby();
    static constexpr uint32_t kOperation_HostLobby = 22;
    static constexpr uint32_t kInvolved_Lobby = 1u << 1;
    // The last operation started (0 none) and the session kind it asked for.
    uint32_t GetLastOperation() const { return m_lastOperation; }
    const XString& GetSessionKind() const { return m_sessionKind; }
    // Starts the play-access request (leaderboard access when set) or the online-access
    // request; false when it could not start.
    virtual bool RequestPlayAccess(bool leaderboard) { return (void)leaderboard, false; }
    // With no online service to ask the request ends as it starts, offline.
    virtual bool RequestOnlineAccess();
    // The advertising mark and the call that advertises the session again after a match.
    virtual bool IsAdvertising() const { return false; }
    virtual void AdvertiseAgain() {}
    // How the match was started: 1 ranked, 3 quick matchmaking, 4 a private lobby.
    virtual uint32_t GetStartKind() const { return m_startKind; }
    virtual void SetStartKind(uint32_t kind) { m_startKind = kind; }
    // The rounds a team must win (lobby option 12); 0 without the option.
    virtual uint32_t GetRoundsToWin() const;
    // Back to the offline lobby's option state: the offline table's fixed options anew.
    virtual void ResetOfflineOptions();
    // This machine hosts the session; lobby player n said it is ready; the session is private.
    virtual bool IsSessionHost() const { return false; }
    virtual bool IsPlayerReady(int32_t player) const { return (void)player, false; }
    virtual bool IsPrivate() const { return m_private; }
    // Stores the switch when it changes and marks the host options changed.
    virtual void SetPrivate(bool on);
    // Toggles the first local player's ready state once a landscape is ready and the session
    // runs; no session runs yet, so nothing changes.
    virtual void ToggleReady() {}
    // The ready manager's counter has passed 60 (short) while everyone is ready.
    virtual bool IsAllReadyShort() const { return false; }
    // The start kind the screens set (1 ranked, 2 matchmaking search, 3 quick, 4 private lobby).
    void SetSearchMode(uint32_t kind) { SetStartKind(kind); }
    // Sends the thirteen match attributes (GetMatchAttr) as the portal's "MatchAttr" page, each a
    // bool under its name; the choices are kept.
    virtual void SendMatchAttr();

    // ---- the matches the finder found, as the match browser lists and joins them ----
    // One found match as the finder reported it: the texts are the other machines' and are shown
    // only as text.
    struct FoundMatch
    {
        XString hostName;
        XString schemeName;
        XString mapName;
        uint32_t slotsTaken = 0;
        uint32_t slots = 0;
    };
    // The texts of a found match by kind.
    enum FoundMatchText : uint32_t
    {
        kFound_Slots,      // "taken/total"
        kFound_HostName,
        kFound_SchemeName,
        kFound_MapName,
        kFound_SlotsTaken, // decimal
        kFound_SlotsTotal, // decimal
    };
    virtual uint32_t GetFoundMatchCount() const { return static_cast<uint32_t>(m_foundMatches.size()); }
    // The text of the kind; "" for a match or kind out of range.
    virtual XString GetFoundMatchText(uint32_t match, uint32_t kind) const;
    // The finder's answer replaces the list.
    void SetFoundMatches(std::vector<FoundMatch> matches) { m_foundMatches = std::move(matches); }
    // Asks to join found match n, only while idle; whether the request was taken. No online
    // service takes it yet: the join ends at once, offline.
    virtual bool JoinFoundMatch(uint32_t match);
    // A match session exists and is running (pending or running at the platform).
    virtual bool IsSessionRunning() const;
    // The lobby slot (0 to 3) whose member's gamer has the code; -1 when none.
    virtual int32_t GetMemberSlot(uint64_t code) const;

    // ---- the searches and the ready manager as the search dialogs and lobby scenes drive them
    // (no online service answers yet: the searches end at once, offline, and nobody is ready) ----
    // The thirteen match attributes, sent in this order as the "MatchAttr" page.
    enum MatchAttr : uint32_t
    {
        kAttr_NumPlayers2,
        kAttr_NumPlayers4,
        kAttr_NumPlayers6,
        kAttr_NumPlayersAny,
        kAttr_SchemeBeginner,
        kAttr_SchemeClassic,
        kAttr_SchemeDestruction,
        kAttr_SchemeFullSkurlage,
        kAttr_SchemeIntermediate,
        kAttr_SchemePro,
        kAttr_SchemeCustom,
        kAttr_SchemeFort,
        kAttr_SchemeAny,
        kMatchAttrCount,
    };
    static const char* GetMatchAttrName(uint32_t attr);
    uint8_t GetMatchAttr(uint32_t attr) const { return attr < kMatchAttrCount ? m_matchAttr[attr] : 0; }
    void SetMatchAttr(uint32_t attr, uint8_t value)
    {
        if (attr < kMatchAttrCount)
            m_matchAttr[attr] = value;
    }
    // Sends the finder's tweak for the time searched; polls the portal's match status.
    virtual void UpdateFinderTweaks() {}
    virtual void PollMatchStatus() {}
    // Drops the outstanding status request and starts the search clock again.
    virtual void RestartSearchClock() {}
    // The searches, only while idle; whether one started. None reaches a service yet: each ends
    // at once, offline.
    virtual bool StartRankedSearch() { return StartOffline(1); }
    virtual bool StartRankedFourSearch() { return StartOffline(2); }
    virtual bool StartQuickMatch() { return StartOffline(3); }
    // Announces (on turning true) that this machine takes the others' team data.
    virtual void SetReadyToAcceptTeamData(bool ready);
    bool IsReadyToAcceptTeamData() const { return m_readyToAcceptTeamData; }
    // Distinct selected colour choices over the lobby's players (at most 4).
    virtual uint32_t CountDistinctPlayerChoices() const;
    // The ready manager: every rival of the session marked ready with "ReadyReq" (the resend),
    // every local rival's state sent with "ReadySync", whether every rival is ready, and the
    // first local rival asked to be marked ready.
    virtual void ReadyResendAll() {}
    virtual void ReadySyncLocal() {}
    virtual bool AreAllRivalsReady() const { return false; }
    virtual void RequestLocalReady() {}
    // The lobby-closing signal: raised one update after the lobby asked to close.
    virtual bool IsLobbyClosing() const { return false; }

    // ---- what the lobby screens' activators ask (no session answers yet) ----
    // Every player has been ready for longer than the ready counter's 180 steps.
    virtual bool IsAllReadyLong() const { return false; }
    // The session's participant n (from 0) is not heard: every rival is muted for the front end,
    // the session marks it, or the voice chat mutes it; false past the participants.
    virtual bool IsRivalMuted(int32_t rival) const;
    // Its voice mark (it is speaking).
    virtual bool GetRivalVoiceMark(int32_t rival) const { return (void)rival, false; }
    // Lobby slot n is a slot of this machine the host holds for itself.
    virtual bool IsPlayerSlotHostLocal(int32_t slot) const { return (void)slot, false; }
    // Local-player entry n (0 to 3) is occupied.
    virtual bool IsLocalPlayerPresent(int32_t player) const;
    // Each frame while no match session runs and the platform's portal does: a lobby without
    // local players seats the primary user's, named after its gamer, with the user's selected
    // team (the players added on the set-up join after it). Nothing while the primary user has
    // no gamer.
    uint32_t GetUpdateFlags() override { return kTaskUpdateFlag_EveryFrame; }
    float UpdateEveryFrame(float time) override;
    void SeatPrimaryPlayer();
    // The first free of the four local-player entries taken for the named player (its team a
    // default one; an empty name makes "Player%d", the lowest number from 2 that no entry's
    // "Player%d" or "CPU%d" holds); -1, nothing changed, when all four are taken.
    virtual int32_t AddLocalPlayer(const char* name);
    // The same for a computer player named "CPU%d".
    virtual int32_t AddLocalAIPlayer();
    // The lobby player's name: the local entry's; "" when missing.
    virtual XString GetPlayerName(int32_t player) const { return GetLocalPlayerName(player); }

    // ---- the online lobby's members (0 to 3) as its member list shows them ----
    // Member n's seat is taken: a lobby player of this lobby.
    virtual bool IsPlayerSlotInUse(int32_t member) const
    {
        return member >= 0 && uint32_t(member) < GetNumPlayers();
    }
    // The match session's participant member n is (the session's participants in join order);
    // an empty handle past them.
    virtual HuxPlatform::Rival GetMemberRival(int32_t member) const;
    // False past the members; true while voice is off for the whole front end; else the voice
    // chat's mute of the member's participant, so a mute stays with its player when another
    // member leaves.
    virtual bool IsPlayerMuted(int32_t member) const;
    // The member's participant muted or heard through the voice chat; nothing past the members.
    virtual void SetPlayerMuted(int32_t member, bool muted);
    // Only the host of a running session asks a member to leave: the "FriendlyKickMessage" page
    // with the member's gamer code goes to the session. Nothing for a member without a gamer.
    virtual void KickPlayer(int32_t member);
    // The voice mute state of the match's participants.
    VoiceChat& GetVoiceChat() { return m_voiceChat; }
    const VoiceChat& GetVoiceChat() const { return m_voiceChat; }
    // The lobby match's round, from 0.
    uint32_t GetRoundNumber() const { return GetMatchCounter(); }
    // The name and the team of local-player entry n; "" and null for a free entry or n outside
    // 0 to 3.
    XString GetLocalPlayerName(int32_t player) const;
    const UserTeam* GetLocalPlayerTeam(int32_t player) const;
    // Nothing for a free entry.
    void SetLocalPlayerTeam(int32_t player, const UserTeam& team);
    // The search dialog shows its cancel button (the match status's field); the search mode value.
    virtual bool GetShowCancelButton() const { return m_matchStatus.showCancelButton; }
    virtual uint32_t GetSearchMode() const { return 0; }

    // ---- the marks the lobby's screens watch (no lobby raises them yet) ----
    enum Mark : uint32_t
    {
        kMark_Lobby,       // the ready manager or the lobby changed (acknowledged)
        kMark_HostOptions, // the host's options changed (read, never acknowledged)
        kMark_A,           // taken when read
        kMark_B,           // taken when read
        kMark_C,           // acknowledged
        kMark_D,           // acknowledged
        kMarkCount,
    };
    static constexpr uint32_t kLocalPlayers = 4;
    ChangeMark& GetMark(Mark mark) { return m_marks[mark < kMarkCount ? mark : kMark_Lobby]; }
    // Local player n's changed byte; null outside the four local players.
    ChangeMark* GetLocalPlayerMark(int32_t player)
    {
        return player >= 0 && player < int32_t(kLocalPlayers) ? &m_localPlayerMarks[player] : nullptr;
    }
    // Local player n changed (acknowledged); false outside the four.
    bool CheckLocalPlayerChanged(int32_t player)
    {
        ChangeMark* mark = GetLocalPlayerMark(player);
        return mark != nullptr && mark->Acknowledge();
    }
    bool CheckLobbyChanged() { return m_marks[kMark_Lobby].Acknowledge(); }
    bool CheckHostOptionsChanged() const { return m_marks[kMark_HostOptions].mark != 0; }
    // The same, acknowledging the received options when asked.
    bool CheckHostOptionsChanged(bool acknowledge)
    {
        return acknowledge ? m_marks[kMark_HostOptions].Acknowledge() : CheckHostOptionsChanged();
    }
    bool TakeMarkA() { return m_marks[kMark_A].Take(); }
    bool TakeMarkB() { return m_marks[kMark_B].Take(); }
    bool CheckMarkC() { return m_marks[kMark_C].Acknowledge(); }
    bool CheckMarkD() { return m_marks[kMark_D].Acknowledge(); }

    // ---- the local set-up's and the gamer card's requests (no lobby takes them yet) ----
    // Writes the value into the selected choice of the option in the selected table; the table
    // is marked changed when the value differs. Nothing for a missing option or choice.
    virtual void SetOptionValue(int32_t key, uint32_t value);
    virtual void SetOptionData(int32_t key, uint32_t value) { SetOptionValue(key, value); }
    // Into the selected table: option 3 the scheme's display name, the scheme-option keys the
    // position of the scheme's value in each option's value map (made from the map when
    // missing), option 48 every equipment's ammo, delay and can-drop.
    virtual void SetOptionsFromScheme(const Scheme& scheme);
    // Stores a copy of the team (null: the default team) as lobby player n's team; nothing for
    // a missing player.
    virtual void SetPlayerUserTeam(int32_t player, uint32_t flags, const UserTeam* team);
    // Removes local lobby player n; the later ones move down by one, both tables are marked
    // changed. Nothing for a free entry.
    virtual void RemoveLocalPlayer(int32_t player);
    // n values, -1 each, then entry (side - 1) = the fort id of the side's first player among
    // the first four lobby players.
    virtual void GetSideFortIds(int32_t* ids, uint32_t n) const;
    // Sends one "GamerDetailsReq" through the portal (the leaderboard id only when not -1) and
    // holds the handle of its answer in place of an earlier one; whether the request is done:
    // none held, or answered (a refused page is answered at once).
    virtual void RequestGamerDetails(uint64_t requester, uint64_t target, bool forLeaderboard, int32_t leaderboardId);
    virtual bool IsGamerDetailsDone() const;

    // ---- play: one match between EnterPlay and LeavePlay ----
    // With a match session: in play, and the platform's umpire is told ("UmpireEnterPlay").
    // Without one nothing: an offline match sends no umpire pages.
    void EnterPlay();
    // Nothing unless in play. The umpire is told ("UmpireLeavePlay"); with a match session the
    // ready protocol restarts for every machine ("ReadyRst" of the next revision); the primary
    // gamer's play involvement (bits 2 and 8) ends.
    void LeavePlay();
    bool IsInPlay() const { return m_inPlay; }
    uint32_t GetReadyRevision() const { return m_readyRevision; }
    // A ranked match's result waits to be reported; PostRankedResult reports it once and clears
    // the mark. No rank service is kept yet, so the report goes nowhere.
    void SetRankedResultPending(bool pending) { m_rankedResultPending = pending; }
    bool IsRankedResultPending() const { return m_rankedResultPending; }
    void PostRankedResult();
    // The platform's invitation dialog for the primary user ("InvitesReq"): the handle of its
    // answer (a failure at once when the portal refuses the page).
    HuxPlatform::Gopher RequestInvites() const;

    // The debugging switch that makes every match count as a network game.
    void SetNetworkOverride(bool on);
    bool GetNetworkOverride() const { return m_networkOverride; }

protected:
    // The option of the key in the selected table, a seated player's own options first; a
    // lobby that takes options from elsewhere writes them here.
    const LobbyOption* FindOption(int32_t key) const;
    LobbyOption* FindOption(int32_t key);

private:
    struct AbsentTag
    {
    };
    // The stand-in GetLobby answers while no lobby exists; never published.
    explicit NetSetup(AbsentTag) : Service(GetStaticClass()) {}

    int32_t AddPlayer(const char* name, bool computer);
    // A search that no service takes: started and ended at once with kError_Offline.
    bool StartOffline(uint32_t gameType);
    // The fixed options of one table.
    static void PutFixedOptions(LobbyOptionTable& table);

    HuxPlatform::Gopher m_gamerDetails;
    uint32_t m_lastOperation = 0;
    uint32_t m_lastError = kError_None;
    bool m_started = false;
    XString m_sessionKind;
    bool m_networkOverride = false;
    bool m_private = false;
    bool m_readyToAcceptTeamData = false;
    // Made when a scheme is first set.
    Scheme* m_matchScheme = nullptr;
    MatchmakingStatus m_matchStatus;
    VoiceChat m_voiceChat;
    uint8_t m_matchAttr[kMatchAttrCount] = {};
    bool m_inPlay = false;
    bool m_rankedResultPending = false;
    uint32_t m_readyRevision = 0;
    uint32_t m_optionTable = 0;
    uint32_t m_gameType = 0;
    uint32_t m_startKind = 0;
    std::vector<FoundMatch> m_foundMatches;
    ChangeMark m_marks[kMarkCount];
    ChangeMark m_localPlayerMarks[kLocalPlayers];
    LobbyOptionTable m_tables[kOptionTables];
    enum PlayerOption
    {
        kPlayerTeam,
        kPlayerAI,
        kPlayerColour,
        kPlayerSkurlCount,
    };
    struct LocalPlayer
    {
        bool used = false;
        bool computer = false;
        XString name;
        UserTeam team;
        LobbyOption options[kPlayerOptionKeys];
    };
    int32_t PlayerKey(int32_t player, PlayerOption option) const;
    LocalPlayer m_localPlayers[kLocalPlayers];
};
