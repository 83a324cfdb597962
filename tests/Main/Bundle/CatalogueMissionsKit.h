// The missions the shipped catalogue offers, read from its text by the data tests of every
// program that checks what a mission needs (its world, its match), so a mission added to the
// catalogue is checked by each of them without a list of its own.
#pragma once

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace CatalogueMissionsKit
{
// A mission's world name and its kind ("Training", "Campaign", "Challenge", "Bonus").
struct Mission
{
    std::string name, kind;
};

// The missions of bundle's catalogue, in its order; none when the file cannot be read.
inline std::vector<Mission> Shipped(const std::string& bundle)
{
    std::ifstream in(bundle + "/CommonData/Scripts/Campaigns_PC.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Mission> missions;
    const std::regex block(R"re(Mission = \{([^{}]*))re");
    const std::regex kind(R"re(\bType = "(\w+)";)re"), name(R"re(\bName = "(\w+)";)re");
    for (std::sregex_iterator it(text.begin(), text.end(), block), end; it != end; ++it)
    {
        const std::string body = (*it)[1];
        std::smatch k, n;
        if (std::regex_search(body, k, kind) && std::regex_search(body, n, name))
            missions.push_back({n[1], k[1]});
    }
    return missions;
}

// Whether a mission of the kind is a battle against a computer team rather than a course.
inline bool IsBattle(const Mission& mission)
{
    return mission.kind == "Campaign" || mission.kind == "Bonus";
}
} // namespace CatalogueMissionsKit
