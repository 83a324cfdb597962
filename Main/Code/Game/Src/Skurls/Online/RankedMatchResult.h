// RankedMatchResult: the rating record of the current ranked match: the local player's rating
// (first value, or the second when the service sent one), and the opponent's (third value, when
// sent). Made on demand by whoever first asks for it; the ranking fills it from the online
// service. Main thread only.
#pragma once

#include <cstdint>

class RankedMatchResult
{
public:
    // The record, made when there is none yet.
    static RankedMatchResult& Obtain();
    // The record, or null while none was made.
    static RankedMatchResult* GetCurrent();
    // The record dropped (the next Obtain makes a new one).
    static void Discard();

    uint32_t GetRating(uint32_t which) const { return which < 3 ? m_ratings[which] : 0; }
    void SetRating(uint32_t which, uint32_t rating)
    {
        if (which < 3)
            m_ratings[which] = rating;
    }
    // The local player's current rating: the second value when the service sent one.
    uint32_t GetOwnRating() const { return m_ratings[m_hasSecond ? 1 : 0]; }
    bool HasSecondValue() const { return m_hasSecond; }
    bool HasThirdValue() const { return m_hasThird; }
    void SetHasSecondValue(bool has) { m_hasSecond = has; }
    void SetHasThirdValue(bool has) { m_hasThird = has; }
    // The ranked data of the match arrived: a ranked match may start on it.
    bool IsRankedDataReady() const { return m_rankedReady; }
    void SetRankedDataReady(bool ready) { m_rankedReady = ready; }
    // The player's rank points and leaderboard position as last read from the rank-points
    // board (0 before that), and the points the player last saw confirmed.
    uint32_t GetPoints() const { return m_points; }
    void SetPoints(uint32_t points) { m_points = points; }
    uint32_t GetWorldRank() const { return m_worldRank; }
    void SetWorldRank(uint32_t rank) { m_worldRank = rank; }
    uint32_t GetPreviousPoints() const { return m_previousPoints; }
    // The current points become the ones the player has seen.
    void ConfirmPoints() { m_previousPoints = m_points; }
    // The record's mark byte: its rating fields changed for the screens that show them.
    uint8_t GetMark() const { return m_mark; }
    void SetMark(uint8_t mark) { m_mark = mark; }

private:
    uint32_t m_ratings[3] = {0, 0, 0};
    bool m_hasSecond = false;
    bool m_hasThird = false;
    bool m_rankedReady = false;
    uint8_t m_mark = 0;
    uint32_t m_points = 0;
    uint32_t m_previousPoints = 0;
    uint32_t m_worldRank = 0;
};
