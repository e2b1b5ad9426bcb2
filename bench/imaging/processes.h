// Runs a peer's command lines as the benchmarks time them: `processes` at a time, each started
// as soon as one ends, with the environment plus `extraEnvironment` (NAME=value entries that
// replace the same names).
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char **environ;

namespace bench {

// False when a command cannot be started or ends with a failure.
inline bool runAll(const std::vector<std::vector<std::string>> &commands, int processes,
                   const std::vector<std::string> &extraEnvironment = {})
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string &extra : extraEnvironment)
            replaced = replaced || entry.rfind(extra.substr(0, extra.find('=') + 1), 0) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    size_t next = 0;
    int running = 0;
    bool ok = true;
    while (next < commands.size() || running > 0) {
        while (running < processes && next < commands.size()) {
            std::vector<std::string> args = commands[next++];
            std::vector<char *> argv;
            for (std::string &a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
                return false;
            ++running;
        }
        int status = 0;
        if (waitpid(-1, &status, 0) <= 0)
            return false;
        --running;
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

} // namespace bench
