// SPDX-License-Identifier: MIT
#include "batch/PlotCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "text/Printable.h"

namespace batch {
namespace {

namespace fs = std::filesystem;

// Prefixes the program's name and ends the line, so the whole message goes to standard error as
// one string.
void say(const std::string& message) {
    std::cerr << ("veskar-decode: " + message + "\n");  // one line, one write
}

// veskar-plot beside this program, else where the package installs it; "" when neither runs.
std::string plotProgram() {
    // A failure to read the link is kept in this code rather than thrown, which leaves self empty.
    std::error_code ignored;
    const fs::path self = fs::read_symlink("/proc/self/exe", ignored);
    for (const fs::path& candidate :
         {self.parent_path() / "veskar-plot", fs::path(VESKAR_PLOT_PROGRAM)}) {
        // The first candidate that exists and is executable wins, so the copy beside this program
        // is used before the installed one.
        if (!candidate.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return "";
}

}  // namespace

int runPlot(const std::string& picture, const std::vector<std::string>& logs) {
    const std::string program = plotProgram();
    if (program.empty()) {
        say("--plot is not available in this build (veskar-plot, which draws with Qt, is not "
            "installed)");
        return 2;
    }
    // The picture comes first, then the logs in their given order; veskar-plot's own path is
    // argv[0].
    std::vector<std::string> words{program, picture};
    words.insert(words.end(), logs.begin(), logs.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        // execv takes non-const char*, and these point into words, which stays alive until execv
        // runs.
        argv.push_back(word.data());
    }
    // execv needs the argument list ended by a null pointer.
    argv.push_back(nullptr);
    // Flushed first so that what this process has written comes out before veskar-plot's output.
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        execv(program.c_str(), argv.data());
        // Reached only in the child when execv failed; errno still holds execv's reason.
        std::cerr << ("veskar-decode: cannot run " + text::printable(program) + ": " +
                      std::strerror(errno) + "\n");
        // _exit leaves the parent's copied stream buffers and exit handlers alone in the child.
        _exit(2);
    }
    int status = 0;
    // A failed fork (-1) and a failed wait both end up here, with errno giving the reason.
    if (child < 0 || waitpid(child, &status, 0) != child) {
        say("cannot run " + text::printable(program) + ": " + std::strerror(errno));
        return 2;
    }
    // veskar-plot's own exit status is passed on; a child ended by a signal gives 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

}  // namespace batch
