#pragma once

// Counts of the ships' collision passes since the last reset, traced at shutdown.
struct CollisionStatistics {
    long passes = 0;          // ship collision passes run
    long shipContacts = 0;    // ship-against-ship responses
    long objectContacts = 0;  // ship-against-model responses
    long damaging = 0;        // responses that dealt damage
};

const CollisionStatistics& GetCollisionStatistics();
void ResetCollisionStatistics();
// "COLLISION: ..." to the debug trace.
void TraceCollisionStatistics();
