/*
 * Walks a joining client through its states, one step per Update: waiting for the link, asking for
 * entry, waiting for the answer, and leaving if none comes. The waiting states share one timer,
 * which is refilled on entering each of them. Acceptance comes from outside through
 * OnEntryAccepted, which ends the wait for entry.
 */
#include "game/MPClient.h"

#include "core/DebugTrace.h"
#include "net/NetSession.h"
#include "net/PlayerTable.h"

MPClient::MPClient(NetSession& session, PlayerTable& players)
    : m_session(session), m_players(players) {}

MPClient::~MPClient() {
    // An idle client leaves the player table as it is.
    if (m_state != Idle) Reset();
}

void MPClient::Connect(const char* hostName, std::uint16_t port) {
    if (m_state != Idle) Reset();
    m_port = port;
    // The link wait gets its full 15 seconds here, and Update counts it down by frame time.
    m_timer = kWaitSeconds;
    if (!m_session.JoinHost(hostName ? hostName : "", port)) {
        // Nothing will ever answer: say so now instead of after the wait.
        DebugTrace("MP CLIENT - failed to connect to host");
        Reset();
        return;
    }
    m_state = Connecting;
}

void MPClient::Reset() {
    m_state = Idle;
    m_players.Clear();
}

void MPClient::Update(float frameTime, const EntryWish& wish) {
    // Messages are handled before the switch, so whatever they change is seen by the state's work
    // in the same frame.
    if (m_state != Idle) m_session.ProcessNetMessages();
    switch (m_state) {
        case Connecting:
            // The link is tested before the timer, so a link that comes up in the last frame of
            // the wait still counts.
            if (m_session.IsConnectedToHost()) {
                m_state = Connected;
                DebugTrace("MP CLIENT - connected to host");
                break;
            }
            m_timer -= frameTime;
            if (m_timer < 0.0f) {
                DebugTrace("MP CLIENT - failed to connect to host");
                Reset();
            }
            break;
        case Connected:
            DebugTrace("MP CLIENT - Requesting entry into game");
            // The request goes out once, in the update after the link was seen, because the state
            // moves on right away.
            m_session.SendRequestEntry(wish.name, wish.shipType, wish.teamWish, wish.shipChecksum);
            m_state = EntryRequested;
            m_timer = kWaitSeconds;
            break;
        case EntryRequested:
            m_timer -= frameTime;
            if (m_timer < 0.0f) {
                DebugTrace("MP CLIENT - Request to enter game expired. Disconnecting.");
                m_session.SendLeaving();
                // The host ignores a leaving notice from a link without an entry: close the
                // link ourselves once the notice is on its way.
                m_session.DisconnectFromHost();
                m_state = Leaving;
                m_timer = kWaitSeconds;
            }
            break;
        case Leaving:
            // Closing may take several frames. The state waits for the link to be gone, and after
            // 15 seconds it goes idle regardless.
            if (!m_session.IsConnectedToHost()) {
                DebugTrace("MP CLIENT - CLEAN disconnect");
                m_timer = 0.0f;
                m_state = Idle;
                break;
            }
            m_timer -= frameTime;
            if (m_timer < 0.0f) {
                DebugTrace("MP CLIENT - HARD Disconnect");
                Reset();
            }
            break;
        case Idle:
        // In the game no timer runs; Update only keeps the messages flowing.
        case InGame:
            break;
    }
}

MPClient& GetMPClient() {
    // Built on the first call. It keeps references to the session and the table, so both must
    // outlive it, and its destructor may still clear the table.
    static MPClient client(GetNetSession(), GetPlayerTable());
    return client;
}
