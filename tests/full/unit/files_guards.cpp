// Keeping work safe around a save: writing in place gives the old bytes back when it
// fails, attributes go with the text, a file changed on disk since it was read is not
// overwritten unasked, a file that cannot be read is not taken for a new one, and an
// emergency save beside a file is pointed out when the file is read.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/xattr.h>

#include "editor_fixture.h"
#include "files/files.h"

namespace {

const char SAVE[] = "\x18\x13";  // C-x C-s, save-file
const char WRITE[] = "\x18\x17"; // C-x C-w, write-file

class GuardTest : public FilesTest {
  protected:
    // Reads rel into curbp and types x at its start, so that the buffer is changed.
    void readandchange(const std::string &rel) {
        ASSERT_EQ(readin(path(rel).c_str(), TRUE), TRUE);
        run("x");
        ASSERT_NE(curbp->flags & BUF_CHANGED, 0);
        clearoutput();
    }

    // Runs save-file under a file-size limit of limit bytes; its result.
    static int savelimited(rlim_t limit) {
        struct rlimit old {};
        getrlimit(RLIMIT_FSIZE, &old);
        struct rlimit small = old;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
        const int result = filesave(FALSE, 1);
        setrlimit(RLIMIT_FSIZE, &old);
        return result;
    }
};

TEST_F(GuardTest, AFailedWriteInPlaceGivesTheOldBytesBack) {
    // The old text fits under the limit, the new does not: the write fails after it
    // overwrote the start of the file.
    const std::string old = times("the old text\n", 200);
    writefile("a", old);
    ASSERT_EQ(link(path("a").c_str(), path("b").c_str()), 0);
    readandchange("a");
    setlines(curbp, {std::string(9000, 'n'), "end"});
    curbp->flags |= BUF_CHANGED;
    EXPECT_EQ(savelimited(8192), FALSE);
    EXPECT_TRUE(shown("File too large")) << output();
    EXPECT_EQ(readfile("a"), old);
    EXPECT_EQ(inode(path("a")), inode(path("b")));
    EXPECT_EQ(listing(), "a b "); // the copy of the old text is gone
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
    // Shorter new text leaves no tail of the old behind.
    setlines(curbp, {"short"});
    curbp->flags |= BUF_CHANGED;
    ASSERT_EQ(filesave(FALSE, 1), TRUE);
    EXPECT_EQ(readfile("b"), "short\n");
    EXPECT_EQ(listing(), "a b ");
}

TEST_F(GuardTest, WithoutRightsToTheDirectoryTheCopyGoesToTheTemporaryDirectory) {
    if (geteuid() == 0 && getpwnam("nobody") == nullptr) GTEST_SKIP() << "no user nobody";
    const std::string old = times("old\n", 500);
    writefile("d/f", old);
    ASSERT_EQ(mkdir(path("tmp").c_str(), 0777), 0);
    ASSERT_EQ(chmod(path("tmp").c_str(), 0777), 0);
    ASSERT_EQ(chmod(path("d/f").c_str(), 0666), 0);
    ASSERT_EQ(chmod(path("d").c_str(), 0555), 0);
    ASSERT_EQ(chmod(dir().c_str(), 0755), 0);
    EnvVar tmpdir("TMPDIR", path("tmp"));
    setlines(curbp, {std::string(9000, 'n')});
    std::strcpy(curbp->file_name, path("d/f").c_str());
    curbp->flags |= BUF_CHANGED;
    const int status = asuser([&] {
        if (savelimited(4096) != FALSE) return 1;
        if (!shown("File too large") || shown("kept")) return 2;
        return (curbp->flags & BUF_CHANGED) ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readfile("d/f"), old);
    EXPECT_EQ(listing("d"), "f ");
    EXPECT_EQ(listing("tmp"), "");
}

TEST_F(GuardTest, ExtendedAttributesGoToTheNewFile) {
    writefile("f", "old\n");
    if (setxattr(path("f").c_str(), "user.origin", "kept", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
    const ino_t before = inode(path("f"));
    readandchange("f");
    ASSERT_EQ(filesave(FALSE, 1), TRUE);
    EXPECT_NE(inode(path("f")), before);
    char value[16] = {};
    EXPECT_EQ(getxattr(path("f").c_str(), "user.origin", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
}

TEST_F(GuardTest, AFileChangedOnDiskIsNotOverwrittenUnasked) {
    const struct {
        const char *what;
        std::function<void()> change;
    } cases[] = {
        {"size", [this] { writefile("f", "one\nmore\n"); }},
        {"modification time",
         [this] {
             struct stat st {};
             stat(path("f").c_str(), &st);
             const struct timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec - 10, 0}};
             utimensat(AT_FDCWD, path("f").c_str(), times, 0);
         }},
        {"inode",
         [this] {
             // Same size and modification time, another file.
             struct stat st {};
             stat(path("f").c_str(), &st);
             writefile("g", "ONE\n");
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             utimensat(AT_FDCWD, path("g").c_str(), times, 0);
             rename(path("g").c_str(), path("f").c_str());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writefile("f", "one\n");
        readandchange("f");
        c.change();
        const std::string changed = readfile("f");
        run(std::string(SAVE) + "n");
        EXPECT_TRUE(shown("File changed on disk; write anyway [y/n]? ")) << output();
        EXPECT_EQ(readfile("f"), changed);
        EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
        EXPECT_EQ(text(), "xone");
        run(std::string(SAVE) + "y");
        EXPECT_EQ(readfile("f"), "xone\n");
        EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
        // The written file is the one stamped now: the next save asks nothing.
        clearoutput();
        run(std::string("y") + SAVE);
        EXPECT_FALSE(shown("changed on disk"));
        EXPECT_EQ(readfile("f"), "xyone\n");
    }
}

TEST_F(GuardTest, AFileThatCannotBeReadIsNotANewFile) {
    if (geteuid() == 0 && getpwnam("nobody") == nullptr) GTEST_SKIP() << "no user nobody";
    ASSERT_EQ(chmod(dir().c_str(), 0755), 0);
    for (const mode_t mode : {0000, 0222}) {
        SCOPED_TRACE(mode);
        writefile("secret", "precious\n");
        ASSERT_EQ(chmod(path("secret").c_str(), mode), 0);
        const int status = asuser([&] {
            clearoutput();
            if (readin(path("secret").c_str(), TRUE) != FALSE) return 1;
            if (!shown("Cannot read " + path("secret") + ": Permission denied") ||
                shown("[New file]"))
                return 2;
            if ((curbp->modes & VIEW) == 0 || (curbp->flags & BUF_PARTIAL) == 0) return 3;
            // Neither save-file nor write-file to it writes unless the user says yes.
            if (filesave(FALSE, 1) != FALSE) return 4;
            clearoutput();
            run(WRITE + path("secret") + "\rn");
            return shown("File was read only in part; overwrite it [y/n]? ") ? 0 : 5;
        });
        EXPECT_EQ(status, 0);
        ASSERT_EQ(chmod(path("secret").c_str(), 0600), 0);
        EXPECT_EQ(readfile("secret"), "precious\n");
    }
    // Saying yes writes the buffer (empty, as nothing could be read) over the file.
    ASSERT_EQ(chmod(path("secret").c_str(), 0222), 0);
    EXPECT_EQ(asuser([&] {
                  readin(path("secret").c_str(), TRUE);
                  run(WRITE + path("secret") + "\ry");
                  return (curbp->flags & BUF_PARTIAL) != 0 ? 1 : 0;
              }),
              0);
    ASSERT_EQ(chmod(path("secret").c_str(), 0600), 0);
    EXPECT_EQ(readfile("secret"), "");
}

TEST_F(GuardTest, AnEmergencySaveBesideTheFileIsPointedOut) {
    writefile("f", "text\n");
    writefile("f.save", "saved\n");
    writefile("new.save", "saved\n");
    for (const char *name : {"f", "new"}) {
        SCOPED_TRACE(name);
        clearoutput();
        readin(path(name).c_str(), TRUE);
        EXPECT_TRUE(shown("[" + path(name) + ".save exists]")) << output();
        EXPECT_FALSE(shown("[Read 1 line]") || shown("[New file]")) << output();
    }
    EXPECT_EQ(text(), "");
}

} // namespace
