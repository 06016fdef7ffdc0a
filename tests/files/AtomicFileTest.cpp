// SPDX-License-Identifier: MIT
// The -o file's commit: it puts in the target's place only the file it wrote, into the
// folder it started in, and leaves no temporary file behind.
#include "files/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "common/ScratchFolder.h"
#include "files/SignalCleanup.h"

namespace {

namespace fs = std::filesystem;
using Temporary = files::AtomicFile::Temporary;

// Each test gets a fresh folder holding sub/report.txt with "earlier", so a failed or abandoned
// commit can be seen to leave the target as it was; entries counts what is in sub, which shows a
// temporary file left behind.
class AtomicFile : public testing::Test {
  protected:
    void SetUp() override {
        dir = freshScratchFolder("veskar-atomic");
        fs::create_directories(dir / "sub");
        std::ofstream(target()) << "earlier";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path target() const { return dir / "sub" / "report.txt"; }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir / "sub"), {}));
    }

    fs::path dir;
};

// While an unnamed temporary file is written, sub shows only the target, before and after the
// commit.
TEST_F(AtomicFile, AnUnnamedFileHasNoNameUntilItIsCommitted) {
    files::AtomicFile file(target());
    ASSERT_TRUE(file.isOpen()) << file.error();
    file.stream() << "new";
    EXPECT_EQ(file.temporaryName(), "");
    EXPECT_EQ(entries(), 1U);
    EXPECT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(slurp(target()), "new");
    EXPECT_EQ(entries(), 1U);
}

// A named temporary file is a second entry whose name begins with the target's name and a dot;
// dropping the object without a commit removes it and leaves the target unchanged.
TEST_F(AtomicFile, ANamedFileIsRemovedWhenNotCommitted) {
    {
        files::AtomicFile file(target(), Temporary::Named);
        ASSERT_TRUE(file.isOpen()) << file.error();
        EXPECT_EQ(file.temporaryName().substr(0, 11), "report.txt.");
        EXPECT_EQ(entries(), 2U);
        file.stream() << "new";
    }
    EXPECT_EQ(slurp(target()), "earlier");
    EXPECT_EQ(entries(), 1U);
}

// Another file renamed over the temporary name makes commit fail, so the target keeps "earlier"
// rather than taking the other program's bytes.
TEST_F(AtomicFile, ASwappedTemporaryFileIsNotCommitted) {
    files::AtomicFile file(target(), Temporary::Named);
    ASSERT_TRUE(file.isOpen()) << file.error();
    file.stream() << "ours";
    std::ofstream(dir / "theirs") << "theirs";
    fs::rename(dir / "theirs", dir / "sub" / file.temporaryName());
    EXPECT_FALSE(file.commit());
    EXPECT_NE(file.error().find("was replaced by another program"), std::string::npos)
        << file.error();
    EXPECT_EQ(slurp(target()), "earlier");
}

// For both kinds of temporary file: a folder renamed during the run makes commit fail and leaves
// only the earlier report in the moved folder; a folder removed makes commit fail with the folder
// named in the error.
TEST_F(AtomicFile, AFolderRemovedOrRenamedDuringTheRunIsSaidSo) {
    for (const Temporary kind : {Temporary::Unnamed, Temporary::Named}) {
        {
            files::AtomicFile file(target(), kind);
            ASSERT_TRUE(file.isOpen()) << file.error();
            fs::rename(dir / "sub", dir / "moved");
            EXPECT_FALSE(file.commit());
            EXPECT_NE(file.error().find("was renamed or replaced during the run"),
                      std::string::npos)
                << file.error();
            EXPECT_EQ(slurp(dir / "moved" / "report.txt"), "earlier");
            EXPECT_EQ(std::distance(fs::directory_iterator(dir / "moved"), {}), 1);
        }
        fs::remove_all(dir / "moved");
        fs::create_directory(dir / "sub");
        files::AtomicFile file(target(), kind);
        ASSERT_TRUE(file.isOpen()) << file.error();
        fs::remove_all(dir / "sub");
        EXPECT_FALSE(file.commit());
        EXPECT_NE(file.error().find("its folder " + (dir / "sub").string() + " was removed"),
                  std::string::npos)
            << file.error();
        fs::create_directory(dir / "sub");
        std::ofstream(target()) << "earlier";
    }
}

// At 255 characters a suffix added to the name would be too long, so the temporary name is kept at
// 255.
TEST_F(AtomicFile, ANameAtTheLengthLimitGetsAShorterTemporaryName) {
    const fs::path longest = dir / "sub" / std::string(255, 'n');
    files::AtomicFile file(longest, Temporary::Named);
    ASSERT_TRUE(file.isOpen()) << file.error();
    EXPECT_EQ(file.temporaryName().size(), 255U);
    file.stream() << "new";
    EXPECT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(slurp(longest), "new");
}

// A child writes and flushes 1 MiB into a named temporary file, then raises SIGTERM with the
// default action restored; the parent expects the child to die by that signal, the target
// unchanged and no temporary file left. _exit(0) runs only if the signal did not end the child,
// which fails the check.
TEST_F(AtomicFile, ASignalRemovesANamedTemporaryFile) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGTERM, SIG_DFL);
        files::installSignalCleanup();
        files::AtomicFile file(target(), Temporary::Named);
        file.stream() << std::string(1 << 20, 'x') << std::flush;
        raise(SIGTERM);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(slurp(target()), "earlier");
    EXPECT_EQ(entries(), 1U);
}

// A file for its owner alone is replaced by one of mode 0600, whatever the earlier one's mode
// and links: a second link keeps the earlier bytes and nobody else reads the new ones. Any
// other file keeps its mode and its links stay one file.
TEST_F(AtomicFile, AFileForItsOwnerAloneIsNeverSharedWithOtherLinks) {
    using Access = files::AtomicFile::Access;
    const struct {
        const char* name;
        Access access;
        mode_t mode;
        const char* throughTheOtherLink;
    } cases[] = {
        {"usual", Access::Usual, 0644, "new"},
        {"owner only", Access::OwnerOnly, 0600, "earlier"},
    };
    // A fixed umask keeps the modes checked below from depending on the environment; the old mask
    // is restored after the loop.
    const mode_t mask = ::umask(022);
    for (const auto& c : cases) {
        // Each case starts from the same two links to one 0644 file holding "earlier".
        std::ofstream(target(), std::ios::trunc) << "earlier";
        ASSERT_EQ(::chmod(target().c_str(), 0644), 0);
        const fs::path other = dir / "other.txt";
        fs::remove(other);
        fs::create_hard_link(target(), other);
        files::AtomicFile file(target(), Temporary::Unnamed, c.access);
        file.stream() << "new";
        ASSERT_TRUE(file.commit()) << c.name << ": " << file.error();
        struct stat status = {};
        ASSERT_EQ(::stat(target().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(slurp(target()), "new") << c.name;
        // With usual access the other link reads "new", so both names are still one file; with
        // owner-only access it keeps "earlier", and the target is a new file of mode 0600.
        EXPECT_EQ(slurp(other), c.throughTheOtherLink) << c.name;
    }
    ::umask(mask);
}

}  // namespace
