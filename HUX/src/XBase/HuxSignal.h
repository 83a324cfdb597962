// A single-threaded signal: receivers connect in order and are called in that order on each
// Emit. The class machinery announces initialised classes through one; container and action
// machinery keep their own. Receivers may connect or disconnect while an emission runs; the
// change takes effect from the next emission.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args> class HuxSignal
{
public:
    typedef std::function<void(Args...)> Receiver;

    // Answers a connection id (never 0) for Disconnect.
    uint32_t Connect(Receiver receiver)
    {
        m_connections.push_back({++m_lastId, std::move(receiver)});
        return m_lastId;
    }

    // Answers false when the id is not connected.
    bool Disconnect(uint32_t id)
    {
        for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
        {
            if (it->id == id)
            {
                m_connections.erase(it);
                return true;
            }
        }
        return false;
    }

    void DisconnectAll() { m_connections.clear(); }
    uint32_t GetReceiverCount() const { return static_cast<uint32_t>(m_connections.size()); }

    void Emit(Args... args)
    {
        // A copy, so a receiver that changes the connections does not upset this walk.
        const std::vector<Connection> connections = m_connections;
        for (const Connection& connection : connections)
            connection.receiver(args...);
    }

private:
    struct Connection
    {
        uint32_t id;
        Receiver receiver;
    };

    std::vector<Connection> m_connections;
    uint32_t m_lastId = 0;
};
