// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/ScratchFolder.h"

namespace listening::testing {

// A PulseAudio server of the test's own, in a folder of its own, with one null sink,
// veskar_test, whose monitor is a capture device that hears whatever is played into it.
// PULSE_SERVER points this process (and the programs it starts) at it. As root too: the server
// then warns that it is meant for a user, and runs.
class SoundServer {
  public:
    explicit SoundServer(const std::filesystem::path& dir)
        : dir_(dir), socket_((dir / "native").string()) {
        address_ = "unix:" + socket_;
        const std::string log = (dir / "server.log").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
            ::setenv("HOME", dir.c_str(), 1);
            ::unsetenv("PULSE_SERVER");
            const int logFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int nothing = ::open("/dev/null", O_WRONLY);
            ::dup2(logFile, STDERR_FILENO);
            ::dup2(nothing, STDOUT_FILENO);
            const std::string native =
                "module-native-protocol-unix auth-anonymous=1 socket=" + socket_;
            ::execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                     "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr",
                     "--load=module-null-sink sink_name=veskar_test", ("--load=" + native).c_str(),
                     static_cast<char*>(nullptr));
            std::fprintf(stderr, "cannot run pulseaudio: %s\n", std::strerror(errno));
            ::_exit(127);
        }
        for (int tries = 0; tries < 100 && !answers(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
        }
        if (answers()) {
            ::setenv("PULSE_SERVER", address_.c_str(), 1);
        } else {
            why_ = "no PulseAudio server could be started here: " + slurpLog(log);
        }
    }
    ~SoundServer() {
        ::unsetenv("PULSE_SERVER");
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Why there is no server ("" when it runs).
    const std::string& whyNot() const { return why_; }
    // "PULSE_SERVER=..." for a program the test starts.
    std::string environment() const { return "PULSE_SERVER=" + address_; }
    // Runs a command of pulseaudio-utils (pactl, paplay) against this server; its exit status.
    int run(const std::string& command) const {
        const std::string line = "PULSE_SERVER='" + address_ + "' " + command + " >>'" +
                                 (dir_ / "commands.log").string() + "' 2>&1";
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    bool answers() const {
        return std::filesystem::exists(socket_) &&
               std::system(
                   ("PULSE_SERVER='" + address_ + "' pactl info >/dev/null 2>&1").c_str()) == 0;
    }
    static std::string slurpLog(const std::string& path) {
        std::string text = slurp(path);
        // The last line says why; the warnings before it do not.
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        const std::size_t line = text.rfind('\n');
        return text.empty() ? "it said nothing"
                            : text.substr(line == std::string::npos ? 0 : line + 1);
    }

    std::filesystem::path dir_;
    std::string socket_;
    std::string address_;
    pid_t pid_ = -1;
    std::string why_;
};

}  // namespace listening::testing
