// The sound tests' record of what the game asks of its sound manager. A record publishes a
// sound manager of its own for its life, outside any task tree (so it draws nothing from the
// logical random generator and adds nothing to a snapshot), that notes every one-shot it is
// given (event, position, parameters, volume, sample bank) and every speech request (creature,
// bank, line, radio flag), and then does with each what the game's manager does. Nothing is
// noted while a computer player simulates, as nothing is heard then.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Skurls/Sound/SoundMan.h"
#include "XBase/HuxPtr.h"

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
    SoundRecord() : m_manager(new RecordingSoundMan(this)) {}
    ~SoundRecord() { m_manager = nullptr; }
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
    SoundMan& Manager() { return *m_manager; }

    std::vector<PlayedSound> plays;
    std::vector<SpokenLine> speech;

private:
    class RecordingSoundMan : public SoundMan
    {
    public:
        explicit RecordingSoundMan(SoundRecord* record) : m_record(record) {}
        void QueueSpeech(int32_t creature, const char* bank, const char* line, bool forceRadio) override
        {
            if (!IsSilenced())
                m_record->speech.push_back(
                    {creature, bank != nullptr ? bank : "", line != nullptr ? line : "", forceRadio});
            SoundMan::QueueSpeech(creature, bank, line, forceRadio);
        }

    protected:
        HRESULT PlayOneShot(const char* eventName, const XVector3f& position, uint32_t parameterCount,
                            const char* const* parameterNames, const float* parameterValues, float volume,
                            const char* sampleBank) override
        {
            PlayedSound play;
            play.name = eventName != nullptr ? eventName : "";
            play.position = position;
            for (uint32_t i = 0; i < parameterCount && parameterNames != nullptr && parameterValues != nullptr; ++i)
                play.parameters.emplace_back(parameterNames[i] != nullptr ? parameterNames[i] : "",
                                             parameterValues[i]);
            play.volume = volume;
            play.sampleBank = sampleBank != nullptr ? sampleBank : "";
            m_record->plays.push_back(std::move(play));
            return SoundMan::PlayOneShot(eventName, position, parameterCount, parameterNames, parameterValues,
                                         volume, sampleBank);
        }

    private:
        SoundRecord* m_record;
    };

    HuxPtr<SoundMan> m_manager;
};
} // namespace SoundKit
