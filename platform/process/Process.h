#pragma once

#include <string>
#include <vector>

namespace platform {

// Programs are started from an argument vector, never through a shell, and the program
// path is used as given (no PATH search), so no text from a file or a server can change
// what runs. A started program inherits no descriptor beyond stdin, stdout and stderr
// (so a game started by the launcher does not hold the launcher's lock).

// Starts argv[0] in `workingDirectory` as a process of its own session with stdin, stdout
// and stderr on /dev/null; the caller does not wait for it (its exit status is collected
// in the background, so no zombie is left). False, with the reason in `error`, when the
// program could not be started (missing, not executable, bad working directory).
bool SpawnDetached(const std::vector<std::string>& argv, const std::string& workingDirectory,
                   std::string* error = nullptr);

// Opens an http:// or https:// address in the desktop's browser (xdg-open, detached).
// False for any other scheme or when xdg-open could not be started.
bool OpenUrl(const std::string& url);

// What a program run by RunAndCapture produced.
struct CapturedRun {
    bool started = false;   // false: the program could not be started (see error)
    bool timedOut = false;  // the deadline passed; the program was killed
    int exitStatus = -1;    // its exit code; -1 when it was killed or died of a signal
    std::string output;     // its stdout, at most maxBytes
    std::string error;      // why it could not be started
};

// Runs argv[0] in `workingDirectory` with stdout on a pipe and stdin and stderr on
// /dev/null, reads its output until it closes stdout or `timeoutMs` passed, then reaps it
// (killing it when it is still running at the deadline). Output past `maxBytes` is read
// and dropped.
CapturedRun RunAndCapture(const std::vector<std::string>& argv, const std::string& workingDirectory,
                          int timeoutMs, std::size_t maxBytes = 1 << 20);

}  // namespace platform
