// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace listening::testing {

// A program run with its standard input from a pipe the test writes to, and its standard
// output and error into files.
class Child {
  public:
    Child(const std::vector<std::string>& arguments, const std::string& out, const std::string& err,
          const std::vector<std::string>& environment = {}) {
        ::signal(SIGPIPE, SIG_IGN);  // a program that ended early is seen by its status
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(ends[0], STDIN_FILENO);
            const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(outFile, STDOUT_FILENO);
            ::dup2(errFile, STDERR_FILENO);
            for (const std::string& setting : environment) {
                ::putenv(const_cast<char*>(setting.c_str()));
            }
            std::vector<char*> argv;
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        input_ = ends[1];
        reader_ = ends[0];  // kept, so the test sees what the program has not read yet
    }
    ~Child() {
        closeInput();
        if (reader_ >= 0) {
            ::close(reader_);
        }
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool write(const std::string& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t wrote = ::write(input_, bytes.data() + at, bytes.size() - at);
            if (wrote <= 0) {
                return false;
            }
            at += static_cast<std::size_t>(wrote);
        }
        return true;
    }
    void closeInput() {
        if (input_ >= 0) {
            ::close(input_);
            input_ = -1;
        }
    }
    // Bytes written that the program has not read yet.
    int unread() const {
        int bytes = 0;
        return ::ioctl(reader_, FIONREAD, &bytes) == 0 ? bytes : -1;
    }
    void signal(int number) const { ::kill(pid_, number); }
    // The exit status, or -1 when the program did not exit by itself.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    int reader_ = -1;
    bool waited_ = false;
};

}  // namespace listening::testing
