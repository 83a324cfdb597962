// The sound tests' record of what the game asks of its sound manager. While a record lives,
// every sound manager made by class id (as the game flow and the round make theirs) is a
// recording one: it lives in its tree, runs on its tree's clock and joins its snapshots as the
// game's does, notes every one-shot it is given (event, position, parameters, volume, sample
// bank) and every speech request (creature, bank, line, radio flag), and then does with each what
// the game's manager does, queue, cooldowns, pool and rate limit included. For tests with no
// manager of their own, the record also publishes one outside any task tree (it draws nothing
// from the logical random generator and adds nothing to a snapshot, but it has no clock: its
// queue never moves); a manager made later takes the publication. Nothing is noted while a
// computer player simulates, as nothing is heard then. Make the record before the world's own
// manager: one made earlier is not swapped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../GameTestKit.h"
#include "../Match/Harness/ClassSwap.h"
#include "Skurls/Sound/SoundMan.h"
#include "XBase/HuxPtr.h"
#include "XBase/XEntityClass.h"

namespace SoundKit
{
struct PlayedSound
{
    std::string name;
    XVector3f position{0.0f, 0.0f, 0.0f};
    std::vector<std::pair<std::string, float>> parameters;
    float volume = 1.0f;
    std::string sampleBank;

    bool HasParameter(const std::string& parameter) const
    {
        for (const auto& [named, value] : parameters)
            if (named == parameter)
                return true;
        return false;
    }
    // The named parameter's value; -1 when the play has none of that name.
    float Parameter(const std::string& parameter) const
    {
        for (const auto& [named, value] : parameters)
            if (named == parameter)
                return value;
        return -1.0f;
    }
};

struct SpokenLine
{
    int32_t creature = -1;
    std::string bank;
    std::string line;
    bool forceRadio = false;
    // "creature line flag", as the speech tests compare them.
    std::string Text() const { return std::to_string(creature) + " " + line + " " + (forceRadio ? "1" : "0"); }
};

class SoundRecord
{
public:
    SoundRecord()
    {
        // The start-up passes register the game's classes: they must not run after the swap.
        GameTestKit::StartClassPasses();
        // One swap while any record lives, whatever order records come and go in.
        if (Living().empty())
            Swap() = std::make_unique<MatchHarness::ClassSwap>(RecordingSoundMan::GetStaticClass(),
                                                               SoundMan::GetStaticClass());
        Living().push_back(this);
        m_manager = HuxPtr<SoundMan>(new RecordingSoundMan());
    }
    ~SoundRecord()
    {
        m_manager = nullptr;
        std::vector<SoundRecord*>& living = Living();
        living.erase(std::find(living.begin(), living.end(), this));
        if (living.empty())
            Swap().reset();
    }
    SoundRecord(const SoundRecord&) = delete;
    SoundRecord& operator=(const SoundRecord&) = delete;

    // The plays of the event, oldest first.
    std::vector<PlayedSound> Named(const std::string& name) const
    {
        std::vector<PlayedSound> out;
        for (const PlayedSound& play : plays)
            if (play.name == name)
                out.push_back(play);
        return out;
    }
    std::vector<std::string> PlayNames() const
    {
        std::vector<std::string> names;
        for (const PlayedSound& play : plays)
            names.push_back(play.name);
        return names;
    }
    // The speech requests since the last call, as "creature line flag".
    std::vector<std::string> TakeLines()
    {
        std::vector<std::string> lines;
        for (const SpokenLine& spoken : speech)
            lines.push_back(spoken.Text());
        speech.clear();
        return lines;
    }
    void Clear()
    {
        plays.clear();
        speech.clear();
    }
    // The record's own manager, outside any tree.
    SoundMan& Manager() { return *m_manager; }

    std::vector<PlayedSound> plays;
    std::vector<SpokenLine> speech;

private:
    // The records alive, oldest first; the managers note into the newest.
    static std::vector<SoundRecord*>& Living()
    {
        static std::vector<SoundRecord*> living;
        return living;
    }
    static SoundRecord* Current() { return Living().empty() ? nullptr : Living().back(); }
    static std::unique_ptr<MatchHarness::ClassSwap>& Swap()
    {
        static std::unique_ptr<MatchHarness::ClassSwap> swap;
        return swap;
    }

    class RecordingSoundMan : public SoundMan
    {
    public:
        static IXUnknown* Create() { return static_cast<IXSerializable*>(new RecordingSoundMan); }
        // Registered under the game's class id only while a record's swap lives.
        static HuxClass* GetStaticClass()
        {
            static constexpr HuxClassDescriptor descriptor = {
                "RecordingSoundMan", 0, sizeof(RecordingSoundMan), &CLSID_SoundMan, &g_GameModule, 0, 0, 0, nullptr};
            static XEntityClass record(&descriptor, SoundMan::GetStaticClass(), &RecordingSoundMan::Create);
            return &record;
        }

        void QueueSpeech(int32_t creature, const char* bank, const char* line, bool forceRadio) override
        {
            if (SoundRecord* record = Current(); record != nullptr && !IsSilenced())
                record->speech.push_back(
                    {creature, bank != nullptr ? bank : "", line != nullptr ? line : "", forceRadio});
            SoundMan::QueueSpeech(creature, bank, line, forceRadio);
        }

    protected:
        HRESULT PlayOneShot(const char* eventName, const XVector3f& position, uint32_t parameterCount,
                            const char* const* parameterNames, const float* parameterValues, float volume,
                            const char* sampleBank) override
        {
            if (SoundRecord* record = Current())
            {
                PlayedSound play;
                play.name = eventName != nullptr ? eventName : "";
                play.position = position;
                for (uint32_t i = 0; i < parameterCount && parameterNames != nullptr && parameterValues != nullptr;
                     ++i)
                    play.parameters.emplace_back(parameterNames[i] != nullptr ? parameterNames[i] : "",
                                                 parameterValues[i]);
                play.volume = volume;
                play.sampleBank = sampleBank != nullptr ? sampleBank : "";
                record->plays.push_back(std::move(play));
            }
            return SoundMan::PlayOneShot(eventName, position, parameterCount, parameterNames, parameterValues,
                                         volume, sampleBank);
        }
    };

    HuxPtr<SoundMan> m_manager;
};
} // namespace SoundKit
