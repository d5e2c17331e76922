#pragma once

#include <cstdint>

class NetSession;
class PlayerTable;

// What a joining client asks the host for once its link is up.
struct EntryWish {
    const char* name = "";
    int shipType = 0;
    int teamWish = 0;
    int shipChecksum = 0;
};

// The joining client's connection: it starts the link to a host, asks for entry once the
// link is up, gives up after fixed waits, and lets the game see when the connection is gone.
// Driven once a frame by the game's network update while the game is a client.
class MPClient {
public:
    enum State : std::int32_t {
        Idle = 0,
        Connecting = 1,
        Connected = 2,
        EntryRequested = 3,
        InGame = 4,
        Leaving = 5,
    };
    // Seconds each waiting state lasts before it gives up.
    static constexpr float kWaitSeconds = 15.0f;

    MPClient(NetSession& session, PlayerTable& players);
    // A client that is not idle at exit goes idle and clears the player table.
    ~MPClient();
    MPClient(const MPClient&) = delete;
    MPClient& operator=(const MPClient&) = delete;

    // Starts joining the host (a running connection is dropped first). A host name that
    // cannot be looked up, or a link that cannot start, fails at once: idle again.
    void Connect(const char* hostName, std::uint16_t port);
    // One step: the message pump while not idle, then the state's own work.
    void Update(float frameTime, const EntryWish& wish);
    // Idle, the player table cleared.
    void Reset();
    // The host took the client in.
    void OnEntryAccepted() { m_state = InGame; }

    bool IsActive() const { return m_state != Idle; }
    bool IsConnecting() const { return m_state == Connecting; }
    State GetState() const { return m_state; }
    float TimeLeft() const { return m_timer; }
    std::uint16_t Port() const { return m_port; }

private:
    NetSession& m_session;
    PlayerTable& m_players;
    std::uint16_t m_port = 0;
    State m_state = Idle;
    float m_timer = 0.0f;
};

// The game's one client connection over GetNetSession and GetPlayerTable.
MPClient& GetMPClient();
