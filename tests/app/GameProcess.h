#pragma once
// Runs the real program (LEXORA_BINARY) from a test: with extra environment, its output to a
// file, and waits for its exit status.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace AppTest {

// Starts the program with the extra environment, its output to `output`; its process id, or -1.
inline pid_t StartGame(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                const std::filesystem::path& output) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        std::string inherited = *entry;
        bool replaced = false;
        for (const std::string& value : environment)
            replaced = replaced || inherited.compare(0, value.find('=') + 1, value, 0, value.find('=') + 1) == 0;
        if (!replaced) env.push_back(std::move(inherited));
    }
    for (const std::string& value : environment) env.push_back(value);
    std::vector<char*> envp;
    for (std::string& value : env) envp.push_back(value.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStorage = {LEXORA_BINARY};
    argStorage.insert(argStorage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& value : argStorage) argv.push_back(value.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, LEXORA_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

inline int WaitForGame(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the program and waits for it; its exit status.
inline int RunGame(const std::vector<std::string>& args, const std::vector<std::string>& environment, const std::filesystem::path& output) {
    return WaitForGame(StartGame(args, environment, output));
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace AppTest
