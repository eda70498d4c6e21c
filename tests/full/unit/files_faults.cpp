// Writing safely: a failed save leaves the old file as it was and no temporary file
// behind; links, permissions and files that cannot be replaced are handled.
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editor_fixture.h"
#include "files/files.h"

namespace {

class SafeWriteTest : public FilesTest {
  protected:
    // Gives curbp the text t, the file name rel, and marks it changed.
    void changedbuffer(const std::string &rel, const std::string &t) {
        settext(t);
        std::strcpy(curbp->file_name, path(rel).c_str());
        curbp->flags |= BUF_CHANGED;
    }

    // n lines "line 0", "line 1", ...
    static std::string numbered(int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += "line " + std::to_string(i) + (i + 1 < n ? "\n" : "");
        return t;
    }
};

TEST_F(SafeWriteTest, AFileSizeLimitLeavesTheOldFileAndTheBufferChanged) {
    // Small text fails when the file is closed, large text already while it is written.
    const struct {
        int lines;
        const char *message;
    } cases[] = {
        {1000, "Error closing file: File too large"},
        {20000, "Write I/O error: File too large"},
    };
    for (const auto &c : cases) {
        writefile("f", "the old text\n");
        changedbuffer("f", numbered(c.lines));
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit small = old;
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        clearoutput();
        const int result = filesave(FALSE, 1);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
        EXPECT_EQ(result, FALSE) << c.lines;
        EXPECT_TRUE(shown(c.message)) << output();
        EXPECT_FALSE(shown("[Wrote"));
        EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
        EXPECT_EQ(readfile("f"), "the old text\n");
        EXPECT_EQ(listing(), "f ");
    }
}

TEST_F(SafeWriteTest, AFullDeviceWrittenInPlaceReportsTheError) {
    changedbuffer("unused", numbered(3));
    clearoutput();
    EXPECT_EQ(writeout("/dev/full"), FALSE);
    EXPECT_TRUE(shown("No space left on device")) << output();
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
}

TEST_F(SafeWriteTest, TheFileIsReplacedWithItsPermissionBits) {
    writefile("f", "old\n");
    ASSERT_EQ(chmod(path("f").c_str(), 0640), 0);
    const ino_t before = inode(path("f"));
    changedbuffer("f", numbered(2));
    ASSERT_EQ(filesave(FALSE, 1), TRUE);
    EXPECT_EQ(readfile("f"), "line 0\nline 1\n");
    EXPECT_NE(inode(path("f")), before); // a new file took the name
    struct stat st {};
    ASSERT_EQ(stat(path("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(listing(), "f ");
}

TEST_F(SafeWriteTest, ANewFileGetsTheModeOfTheUmask) {
    const mode_t mask = umask(022);
    changedbuffer("new", numbered(1));
    EXPECT_EQ(filesave(FALSE, 1), TRUE);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(path("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(SafeWriteTest, ASymbolicLinkStaysAndItsTargetGetsTheText) {
    std::filesystem::create_directory(path("sub"));
    writefile("sub/target", "old\n");
    const struct {
        const char *link;
        const char *to;
    } cases[] = {
        {"abs", nullptr}, // absolute link text
        {"rel", "sub/target"},
        {"sub/rel2", "target"}, // relative to the link's own directory
        {"chain", "rel"},       // a link to a link
    };
    for (const auto &c : cases) {
        const std::string to = c.to != nullptr ? c.to : path("sub/target");
        ASSERT_EQ(symlink(to.c_str(), path(c.link).c_str()), 0) << c.link;
        changedbuffer(c.link, std::string("via ") + c.link);
        ASSERT_EQ(filesave(FALSE, 1), TRUE) << c.link;
        struct stat st {};
        ASSERT_EQ(lstat(path(c.link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.link;
        EXPECT_EQ(readfile("sub/target"), std::string("via ") + c.link + "\n");
    }
    EXPECT_EQ(listing(), "abs chain rel sub ");
    // A link whose target does not exist yet: the target is created.
    ASSERT_EQ(symlink("made", path("dangling").c_str()), 0);
    changedbuffer("dangling", numbered(1));
    ASSERT_EQ(filesave(FALSE, 1), TRUE);
    EXPECT_EQ(readfile("made"), "line 0\n");
}

TEST_F(SafeWriteTest, AFileWithSeveralHardLinksIsWrittenInPlace) {
    writefile("a", "old\n");
    ASSERT_EQ(link(path("a").c_str(), path("b").c_str()), 0);
    const ino_t before = inode(path("a"));
    changedbuffer("a", numbered(1));
    ASSERT_EQ(filesave(FALSE, 1), TRUE);
    EXPECT_EQ(inode(path("a")), before);
    EXPECT_EQ(readfile("b"), "line 0\n"); // both names see the new text
}

TEST_F(SafeWriteTest, AFifoWithNoOtherEndDoesNotHang) {
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    settext("old");
    EXPECT_EQ(readin(path("fifo").c_str(), TRUE), TRUE); // no writer: nothing to read
    EXPECT_EQ(text(), "");
    changedbuffer("fifo", "text");
    clearoutput();
    EXPECT_EQ(filesave(FALSE, 1), FALSE); // no reader to take the text
    EXPECT_TRUE(shown("Cannot open file for writing: No such device or address")) << output();
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
}

TEST_F(SafeWriteTest, WithoutRightsToTheDirectoryTheFileIsWrittenInPlace) {
    if (geteuid() == 0 && getpwnam("nobody") == nullptr)
        GTEST_SKIP() << "no user nobody to drop to";
    // The directory takes no new files from the user, but the file itself is writable.
    writefile("f", "old\n");
    writefile("ro", "read only\n");
    ASSERT_EQ(chmod(path("f").c_str(), 0666), 0);
    ASSERT_EQ(chmod(path("ro").c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir().c_str(), 0555), 0);
    const ino_t before = inode(path("f"));
    changedbuffer("f", numbered(2));
    const int status = asuser([&] {
        if (filesave(FALSE, 1) != TRUE || (curbp->flags & BUF_CHANGED)) return 1;
        // A file the user may not write is refused, not replaced.
        std::strcpy(curbp->file_name, path("ro").c_str());
        curbp->disk = DiskStamp{}; // as change-file-name leaves it
        curbp->flags |= BUF_CHANGED;
        clearoutput();
        if (filesave(FALSE, 1) != FALSE) return 2;
        if (!shown("Cannot open file for writing: Permission denied")) return 3;
        return 0;
    });
    ASSERT_EQ(chmod(dir().c_str(), 0700), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readfile("f"), "line 0\nline 1\n");
    EXPECT_EQ(inode(path("f")), before);
    EXPECT_EQ(readfile("ro"), "read only\n");
    EXPECT_EQ(listing(), "f ro ");
}

TEST_F(SafeWriteTest, AReadCutShortByMemoryLeavesTheBufferInViewMode) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
    // A line of 64 MB cannot be held under an address-space limit 32 MB above the
    // current use.
    std::string bytes = "first\n" + std::string(64 << 20, 'x') + "\n";
    writefile("big", bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    const pid_t pid = fork();
    if (pid == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        struct rlimit lim {};
        lim.rlim_cur = lim.rlim_max =
            static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (32 << 20);
        if (setrlimit(RLIMIT_AS, &lim) != 0) _exit(99);
        clearoutput();
        const int result = readin(path("big").c_str(), TRUE);
        if (result != TRUE) _exit(1);
        if (!shown("[OUT OF MEMORY, Read 1 line]")) _exit(2);
        if ((curbp->modes & VIEW) == 0) _exit(3);
        if (text() != "first") _exit(4);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

} // namespace
