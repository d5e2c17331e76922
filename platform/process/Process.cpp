#include "platform/process/Process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to each spawn call, so children inherit the current environment.
extern char** environ;

namespace platform {
namespace {

// The spawn attributes and file actions of one start, released on every path.
class SpawnSetup {
public:
    SpawnSetup() {
        m_attrOk = posix_spawnattr_init(&m_attr) == 0;
        m_actionsOk = posix_spawn_file_actions_init(&m_actions) == 0;
    }
    ~SpawnSetup() {
        if (m_attrOk) posix_spawnattr_destroy(&m_attr);
        if (m_actionsOk) posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool ok() const { return m_attrOk && m_actionsOk; }
    posix_spawnattr_t* attr() { return &m_attr; }
    posix_spawn_file_actions_t* actions() { return &m_actions; }

    // The child starts with default signal handling and an empty signal mask, whatever
    // the parent (Qt, SDL) installed.
    bool ResetSignals(bool newSession) {
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
        if (newSession) flags |= POSIX_SPAWN_SETSID;
        return posix_spawnattr_setsigdefault(&m_attr, &all) == 0 &&
               posix_spawnattr_setsigmask(&m_attr, &none) == 0 &&
               posix_spawnattr_setflags(&m_attr, flags) == 0;
    }

private:
    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;
    bool m_attrOk = false;
    bool m_actionsOk = false;
};

std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Collects the exit status of a child that nobody waits for.
void ReapInBackground(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
}

bool Spawn(const std::vector<std::string>& argv, const std::string& workingDirectory,
           bool searchPath, pid_t& pid, std::string* error) {
    if (argv.empty() || argv[0].empty()) {
        SetError(error, "no program given");
        return false;
    }
    SpawnSetup setup;
    if (!setup.ok() || !setup.ResetSignals(true)) {
        SetError(error, "cannot prepare the start");
        return false;
    }
    posix_spawn_file_actions_t* actions = setup.actions();
    if (posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0) != 0 ||
        posix_spawn_file_actions_addopen(actions, 1, "/dev/null", O_WRONLY, 0) != 0 ||
        posix_spawn_file_actions_addopen(actions, 2, "/dev/null", O_WRONLY, 0) != 0 ||
        posix_spawn_file_actions_addclosefrom_np(actions, 3) != 0 ||
        (!workingDirectory.empty() &&
         posix_spawn_file_actions_addchdir_np(actions, workingDirectory.c_str()) != 0)) {
        SetError(error, "cannot prepare the start");
        return false;
    }
    std::vector<char*> args = ArgvPointers(argv);
    const int result =
        searchPath ? posix_spawnp(&pid, args[0], actions, setup.attr(), args.data(), environ)
                   : posix_spawn(&pid, args[0], actions, setup.attr(), args.data(), environ);
    if (result != 0) {
        SetError(error, argv[0] + ": " + std::strerror(result));
        return false;
    }
    return true;
}

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv, const std::string& workingDirectory,
                   std::string* error) {
    pid_t pid = 0;
    if (!Spawn(argv, workingDirectory, false, pid, error)) return false;
    ReapInBackground(pid);
    return true;
}

bool OpenUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    pid_t pid = 0;
    if (!Spawn({"xdg-open", url}, std::string(), true, pid, nullptr)) return false;
    ReapInBackground(pid);
    return true;
}

CapturedRun RunAndCapture(const std::vector<std::string>& argv, const std::string& workingDirectory,
                          int timeoutMs, std::size_t maxBytes) {
    CapturedRun run;
    if (argv.empty() || argv[0].empty()) {
        run.error = "no program given";
        return run;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        run.error = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    SpawnSetup setup;
    posix_spawn_file_actions_t* actions = setup.actions();
    const bool prepared =
        setup.ok() && setup.ResetSignals(false) &&
        posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
        posix_spawn_file_actions_adddup2(actions, pipeFds[1], 1) == 0 &&
        posix_spawn_file_actions_addopen(actions, 2, "/dev/null", O_WRONLY, 0) == 0 &&
        posix_spawn_file_actions_addclosefrom_np(actions, 3) == 0 &&
        (workingDirectory.empty() ||
         posix_spawn_file_actions_addchdir_np(actions, workingDirectory.c_str()) == 0);
    pid_t pid = 0;
    int result = EINVAL;
    if (prepared) {
        std::vector<char*> args = ArgvPointers(argv);
        result = posix_spawn(&pid, args[0], actions, setup.attr(), args.data(), environ);
    }
    close(pipeFds[1]);
    if (result != 0) {
        close(pipeFds[0]);
        run.error = prepared ? argv[0] + ": " + std::strerror(result) : "cannot prepare the start";
        return run;
    }
    run.started = true;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    for (;;) {
        pollfd pfd{pipeFds[0], POLLIN, 0};
        const int ready = poll(&pfd, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            run.timedOut = ready == 0;
            break;
        }
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const std::size_t room = maxBytes - run.output.size();
        run.output.append(buffer, std::min(room, static_cast<std::size_t>(got)));
        if (RemainingMs(deadline) == 0) {
            run.timedOut = true;
            break;
        }
    }
    close(pipeFds[0]);

    // The child closed stdout; it gets until the deadline to exit.
    int status = 0;
    pid_t waited = 0;
    while (!run.timedOut) {
        waited = waitpid(pid, &status, WNOHANG);
        if (waited == pid || (waited < 0 && errno != EINTR)) break;
        if (RemainingMs(deadline) == 0) {
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (waited != pid) {
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        run.exitStatus = -1;
        return run;
    }
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace platform
