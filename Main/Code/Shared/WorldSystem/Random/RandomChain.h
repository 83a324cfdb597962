// RandomChain: one chain of a random-start node: from the origin piece the level generator
// attaches one prefab per step, each at a branch node lying in the chain's direction, within
// the chain's angle variation. Its JSON form is a "Direction_%d" block of the node.
#pragma once

#include <cstdint>
#include <vector>

#include <rapidjson/fwd.h>

#include "WorldSystem/Random/RandomResourceDef.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

namespace Json
{
class Value;
}

class RandomChain
{
public:
    // A file asking for more steps than this is refused.
    static constexpr uint32_t kMaxSteps = 1000;

    bool IsEnabled() const { return m_Enabled; }
    // The number of steps.
    uint32_t GetLenght() const { return static_cast<uint32_t>(m_Steps.size()); }
    const XVector2f& GetDirection() const { return m_vDirection; }
    // step below GetLenght.
    const RandomResourceDef& GetRes(uint32_t step) const { return m_Steps[step]; }
    int32_t GetMaxAngleVariation() const { return m_MaxAngleVariation; }
    const XString& GetName() const { return m_Name; }

    // Reads a "Direction_%d" block (anything but an object reads as empty: disabled, no steps,
    // direction (0, 0)); the direction is made unit length unless it is (nearly) zero. A step
    // count above kMaxSteps answers false with nothing allocated for it.
    bool SerialiseIn(const rapidjson::Value& block);
    void SerialiseOut(Json::Value& block) const;

private:
    bool m_Enabled = false;
    std::vector<RandomResourceDef> m_Steps;
    XVector2f m_vDirection = {0.0f, 1.0f};
    int32_t m_MaxAngleVariation = 0;
    XString m_Name;
};
