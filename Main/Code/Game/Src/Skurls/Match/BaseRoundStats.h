// BaseRoundStats: the statistics of the round under way (its clock, its placings, whether it is
// over). The round logic makes them when a round opens; while they exist they publish
// themselves. The game flow asks them whether the round is over before it lets a stay in the
// background end a local match.
#pragma once

class BaseRoundStats
{
public:
    // The round's statistics, or null while no round runs.
    static BaseRoundStats* GetInstance();

    BaseRoundStats();
    virtual ~BaseRoundStats();
    BaseRoundStats(const BaseRoundStats&) = delete;
    BaseRoundStats& operator=(const BaseRoundStats&) = delete;

    bool IsRoundOver() const { return m_roundOver; }
    void SetRoundOver(bool over) { m_roundOver = over; }

private:
    bool m_roundOver = false;
};
