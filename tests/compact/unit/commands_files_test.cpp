// Files: reading and writing byte for byte, the safe replacement of a file and its
// faults, the file commands with their prompts and messages, and zint-exit.
#include "kernel_env.h"

#include "commands/commands.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// A fresh editor and an empty directory for the files of one test.
class FilesTest : public kenv::DirTest {
  protected:
    FilesTest() : DirTest("cfiles-test") {}

    std::string path(const std::string &name) const { return dir + "/" + name; }

    // Opening the stream truncates an existing file and keeps its inode, so a second put under the
    // same name changes the contents in place. The stream closes on return, so the bytes are there
    // for the next step.
    void put(const std::string &name, const std::string &bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out << bytes;
    }

    // A missing file reads as the empty string, just like an empty one; tests that care whether a
    // file exists look at names() or check its stat.
    std::string get(const std::string &name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the directory (a temporary file left behind would show here).
    std::set<std::string> names() const {
        // A sorted set, so the order in which the directory is listed does not matter.
        // Subdirectories are named too, but not entered.
        std::set<std::string> out;
        for (const auto &e : std::filesystem::directory_iterator(dir))
            out.insert(e.path().filename().string());
        return out;
    }
};

// The lines of the current buffer.
std::vector<std::string> lines() {
    // The lines form a ring closed by the header, which holds no text itself; an empty buffer
    // therefore gives an empty vector. Each string is built from pointer and length, so NUL bytes
    // inside a line survive.
    std::vector<std::string> out;
    for (Line *lp = lforw(curbp->header); lp != curbp->header; lp = lforw(lp))
        out.emplace_back(lp->text(), static_cast<size_t>(llength(lp)));
    return out;
}

// Fills the current buffer with text and marks it changed, as an edit would.
void edited(const std::string &text) {
    kenv::settext(text);
    // Without this flag filesave would return TRUE and write nothing, and the tests of failing or
    // redirected writes would test nothing.
    curbp->flags |= BUF_CHANGED;
}

// One file and what reading and writing it must give. The bytes written differ from the bytes read
// just where the last line has no line end: it gains one, in the style of the file.
struct RoundTrip {
    const char *what;
    std::string bytes;              // the file read
    std::vector<std::string> lines; // the buffer's lines afterwards
    bool crlf;                      // remembered as a CR LF file
    const char *readmsg;            // the message of the read
    std::string written;            // what writing the buffer back gives
};

// Each case goes through readin into the buffer and through writeout to a second name, so the
// input file is not touched. The cases fix the rule for BUF_CRLF: at least one line end, and each
// of them CR LF. For "one\r\ntwo\r" the one line end is CR LF, so the flag is set; the last CR has
// no LF after it and stays text, and writing adds a full CR LF, giving "two\r\r\n".
TEST_F(FilesTest, ReadAndWriteBackByteForByte) {
    const std::string big(1 << 20, 'x');
    // The length is passed because construction from the literal alone would stop at the first
    // NUL: a, NUL, b, NUL, NUL, c are 6 bytes. Joined with nulline this makes two lines, the
    // second a single NUL.
    const std::string nuls("a\0b\0\0c", 6);
    const std::string nulline("\n\0\n", 3);
    const RoundTrip cases[] = {
        {"LF lines", "one\ntwo\n", {"one", "two"}, false, "[Read 2 lines]", "one\ntwo\n"},
        {"CR LF throughout",
         "one\r\ntwo\r\n",
         {"one", "two"},
         true,
         "[Read 2 lines]",
         "one\r\ntwo\r\n"},
        {"mixed line ends keep every CR",
         "one\r\ntwo\n",
         {"one\r", "two"},
         false,
         "[Read 2 lines]",
         "one\r\ntwo\n"},
        {"a lone CR is a character", "a\rb\n", {"a\rb"}, false, "[Read 1 line]", "a\rb\n"},
        {"a CR before CR LF stays",
         "a\r\r\nb\r\n",
         {"a\r", "b"},
         true,
         "[Read 2 lines]",
         "a\r\r\nb\r\n"},
        {"no final newline: the last line gains one",
         "one\ntwo",
         {"one", "two"},
         false,
         "[Read 2 lines]",
         "one\ntwo\n"},
        {"CR LF file without a final line end",
         "one\r\ntwo",
         {"one", "two"},
         true,
         "[Read 2 lines]",
         "one\r\ntwo\r\n"},
        {"a last unended line keeps its CR",
         "one\r\ntwo\r",
         {"one", "two\r"},
         true,
         "[Read 2 lines]",
         "one\r\ntwo\r\r\n"},
        {"a CR alone on a line without line ends", "\r", {"\r"}, false, "[Read 1 line]", "\r\n"},
        {"NUL bytes are kept",
         nuls + nulline,
         {nuls, std::string(1, '\0')},
         false,
         "[Read 2 lines]",
         nuls + nulline},
        {"0x1A is an ordinary byte",
         "a\x1a"
         "b\n\x1a\n",
         {"a\x1a"
          "b",
          "\x1a"},
         false,
         "[Read 2 lines]",
         "a\x1a"
         "b\n\x1a\n"},
        {"a line of 1 MB", big + "\nend\n", {big, "end"}, false, "[Read 2 lines]", big + "\nend\n"},
        {"a 1 MB line with CR LF",
         "s\r\n" + big + "\r\n",
         {"s", big},
         true,
         "[Read 2 lines]",
         "s\r\n" + big + "\r\n"},
        {"empty lines", "\n\n", {"", ""}, false, "[Read 2 lines]", "\n\n"},
        {"an empty CR LF line", "\r\n", {""}, true, "[Read 1 line]", "\r\n"},
        {"an empty file", "", {}, false, "[Read 0 lines]", ""},
    };
    for (const RoundTrip &t : cases) {
        SCOPED_TRACE(t.what);
        put("in", t.bytes);
        ASSERT_EQ(readin(path("in").c_str()), TRUE);
        EXPECT_EQ(lines(), t.lines);
        EXPECT_EQ((curbp->flags & BUF_CRLF) != 0, t.crlf);
        // A complete read leaves the buffer unchanged and whole; either flag left over would alter
        // what a later save does.
        EXPECT_EQ(curbp->flags & (BUF_CHANGED | BUF_PARTIAL), 0);
        EXPECT_STREQ(curbp->file_name, path("in").c_str());
        EXPECT_EQ(kenv::echoline(), t.readmsg);
        // Dot and the top of the window stand on the first line. For the empty file there is none,
        // and lforw of the header is the header itself.
        EXPECT_EQ(curwp->dot_line, lforw(curbp->header));
        EXPECT_EQ(curwp->top_line, lforw(curbp->header));
        ASSERT_EQ(writeout(path("out").c_str()), TRUE);
        EXPECT_EQ(get("out"), t.written);
        const size_t n = t.lines.size();
        EXPECT_EQ(kenv::echoline(), n == 1 ? std::string("[Wrote 1 line]")
                                           : "[Wrote " + std::to_string(n) + " lines]");
    }
}

// The CR of a CR LF file is not part of the buffer's line: C-e stops after "first", so the "!"
// lands before the line end and not between CR and LF.
TEST_F(FilesTest, SavingAfterAnEditWritesTheFileInItsLineEnds) {
    put("dos", "first\r\nsecond\r\n");
    kenv::run("C-x C-v " + path("dos") + " RET C-e ! C-x C-s");
    EXPECT_EQ(get("dos"), "first!\r\nsecond\r\n");
    EXPECT_EQ(kenv::echoline(), "[Wrote 2 lines]");
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
    EXPECT_EQ(names(), std::set<std::string>{"dos"}) << "no temporary file is left";
}

// A file-size limit makes the write fail part way, in the middle of the text (a large
// text) or when the last block goes out (a small one).
TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAndTheChangedBuffer) {
    struct Limit {
        const char *what;
        int lines;
    };
    // Both texts exceed the limit of 1000 bytes set below: 300 lines make 2,590 bytes and 30,000
    // lines make 318,890.
    const Limit cases[] = {{"small text", 300}, {"large text", 30000}};
    for (const Limit &t : cases) {
        SCOPED_TRACE(t.what);
        put("f", "old text\n");
        std::string text;
        for (int i = 0; i < t.lines; ++i) text += "line " + std::to_string(i) + "\n";
        edited(text);
        std::strcpy(curbp->file_name, path("f").c_str());
        struct rlimit old;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit small = old;
        // Lowering just the soft limit lets an ordinary process raise it again afterwards; a
        // lowered hard limit could not be undone without privilege.
        small.rlim_cur = 1000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int s = filesave(FALSE, 1, KEY_INTERNAL);
        // The limit holds for the whole process, so it is lifted before the first expectation and
        // before the next round writes its files.
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_EQ(s, FALSE);
        // This is the system's text for EFBIG. A write past the limit returns that error only
        // while SIGXFSZ is ignored or handled, since the signal's default action ends the process.
        EXPECT_EQ(kenv::echoline(), "Write I/O error: File too large");
        EXPECT_EQ(get("f"), "old text\n");
        EXPECT_EQ(names(), std::set<std::string>{"f"}) << "the temporary file is removed";
        // The buffer must still count as changed, or the next save would write nothing and the
        // user's text would exist in memory alone.
        EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
        EXPECT_EQ(static_cast<int>(lines().size()), t.lines);
    }
}

TEST_F(FilesTest, WritingFollowsSymbolicLinks) {
    struct Link {
        const char *what;
        std::string target; // the link's text
        std::string file;   // the file it leads to, relative to the directory
    };
    std::filesystem::create_directory(path("sub"));
    const Link cases[] = {
        {"relative", "real", "real"},
        {"into another directory", "sub/inner", "sub/inner"},
        {"absolute", path("sub/abs"), "sub/abs"},
        {"to a file not there yet", "sub/fresh", "sub/fresh"},
    };
    for (const Link &t : cases) {
        SCOPED_TRACE(t.what);
        // The last case is recognised by its label, so the label and this comparison must change
        // together; otherwise the target would exist beforehand and the case would no longer cover
        // a new file.
        if (std::string(t.what) != "to a file not there yet") put(t.file, "old\n");
        // This removes the link of the previous round and not the file it leads to; in the first
        // round there is nothing to remove, which is no error.
        std::filesystem::remove(path("link"));
        ASSERT_EQ(symlink(t.target.c_str(), path("link").c_str()), 0);
        edited("new\n");
        std::strcpy(curbp->file_name, path("link").c_str());
        // The editor is not restarted between rounds, so a stamp from the previous save would
        // describe a different target and could make this save ask a question for which no answer
        // is typed.
        curbp->disk = DiskStamp{}; // as set-file-name leaves it
        EXPECT_EQ(filesave(FALSE, 1, KEY_INTERNAL), TRUE);
        struct stat st;
        // lstat looks at the link itself; stat would follow it and report a regular file even
        // where the link is intact.
        ASSERT_EQ(lstat(path("link").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
        EXPECT_EQ(std::filesystem::read_symlink(path("link")).string(), t.target);
        EXPECT_EQ(get(t.file), "new\n");
    }
}

TEST_F(FilesTest, AFileWithSeveralLinksIsWrittenInPlace) {
    put("a", "old\n");
    // Two names for one inode. Replacing "a" by a rename would give it a new inode and leave "b"
    // with the old text, so the save has to write into the existing file; the inode, the link
    // count and the contents of "b" all check this.
    ASSERT_EQ(link(path("a").c_str(), path("b").c_str()), 0);
    struct stat before, after;
    ASSERT_EQ(stat(path("a").c_str(), &before), 0);
    edited("new\ntext\n");
    std::strcpy(curbp->file_name, path("a").c_str());
    EXPECT_EQ(filesave(FALSE, 1, KEY_INTERNAL), TRUE);
    ASSERT_EQ(stat(path("a").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(get("b"), "new\ntext\n");
    EXPECT_EQ(names(), (std::set<std::string>{"a", "b"}));
}

TEST_F(FilesTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    put("f", "old\n");
    ASSERT_EQ(chmod(path("f").c_str(), 0640), 0);
    struct stat before, after;
    ASSERT_EQ(stat(path("f").c_str(), &before), 0);
    edited("new\n");
    EXPECT_EQ(writeout(path("f").c_str()), TRUE);
    ASSERT_EQ(stat(path("f").c_str(), &after), 0);
    // The old file still exists while its replacement is written, so the two cannot share an inode
    // number. The permissions therefore have to be carried over to a new file and are not simply
    // left in place.
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a rename";
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // A new file asked for with 0666 under mask 027 ends up as 0640. The mask belongs to the
    // process, so it is put back straight after the write and before an assertion can leave the
    // test.
    const mode_t mask = umask(027);
    EXPECT_EQ(writeout(path("g").c_str()), TRUE);
    umask(mask);
    ASSERT_EQ(stat(path("g").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(get("g"), "new\n");
}

TEST_F(FilesTest, WritesThatCannotStartSayWhy) {
    // The expected message is the text of ENXIO, which a non-blocking open for writing gives when
    // a FIFO has no reader. A blocking open would wait for a reader and hang the test.
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(path("dir"));
    const std::pair<std::string, std::string> cases[] = {
        {"nodir/f", "Cannot open file for writing: No such file or directory"},
        {"dir", "Cannot open file for writing: Is a directory"},
        {"fifo", "Cannot open file for writing: No such device or address"},
    };
    for (const auto &[name, message] : cases) {
        SCOPED_TRACE(name);
        edited("text\n");
        kenv::run("C-x C-w " + path(name) + " RET");
        EXPECT_EQ(kenv::echoline(), message);
        EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
        EXPECT_STREQ(curbp->file_name, "") << "a failed write does not name the buffer";
    }
    // Besides the messages, no temporary file may remain after a write that never started.
    EXPECT_EQ(names(), (std::set<std::string>{"dir", "fifo"}));
}

TEST_F(FilesTest, FileReadOfAMissingFileIsANewFile) {
    kenv::settext("old text|\n");
    kenv::run("C-x C-r " + path("none") + " RET");
    EXPECT_EQ(kenv::echoline(), "[New file]");
    EXPECT_EQ(kenv::text(), "|");
    EXPECT_STREQ(curbp->name, "main") << "file-read keeps the buffer's name";
    EXPECT_STREQ(curbp->file_name, path("none").c_str());
    // Reading a missing name just prepares a buffer; the file comes into being with the first
    // save.
    EXPECT_EQ(names(), std::set<std::string>{});
}

TEST_F(FilesTest, FileReadAsksBeforeDiscardingChanges) {
    put("f", "file\n");
    edited("mine|\n");
    kenv::run("C-x C-r " + path("f") + " RET n RET");
    EXPECT_EQ(kenv::echoline(), "Discard changes [y/n]? n");
    EXPECT_EQ(kenv::text(), "mine|\n");
    kenv::run("C-x C-r " + path("f") + " RET y RET");
    EXPECT_EQ(kenv::text(), "|file\n");
    EXPECT_EQ(kenv::echoline(), "[Read 1 line]");
}

TEST_F(FilesTest, VisitingAFileAlreadyInABufferSwitchesToIt) {
    put("a.txt", "one\ntwo\nthree\n");
    kenv::run("C-x C-v " + path("a.txt") + " RET C-n C-f");
    Buffer *a = curbp;
    EXPECT_STREQ(a->name, "a.txt");
    // The disk now differs from the buffer, so the text checked below shows whether the second
    // visit read the file again.
    put("a.txt", "changed on disk\n");
    kenv::run("C-x b main RET C-x C-v " + path("a.txt") + " RET");
    EXPECT_EQ(curbp, a);
    EXPECT_EQ(kenv::echoline(), "[Old buffer]");
    EXPECT_EQ(kenv::text(), "one\nt|wo\nthree\n") << "the disk is not read; dot is remembered";
    EXPECT_EQ(curwp->top_line, lforw(curbp->header));
    EXPECT_EQ(curwp->flags & (WIN_MODE | WIN_HARD), WIN_MODE | WIN_HARD);
    EXPECT_EQ(bfind("main", FALSE)->windows, 0);
}

TEST_F(FilesTest, VisitingCentresDotInTheWindow) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "\n";
    put("long", text);
    kenv::run("C-x C-v " + path("long") + " RET C-u 40 C-n C-x b main RET");
    kenv::run("C-x C-v " + path("long") + " RET");
    Line *lp = lforw(curbp->header);
    for (int i = 0; i < 40 - curwp->rows / 2; ++i) lp = lforw(lp);
    EXPECT_EQ(curwp->top_line, lp);
}

TEST_F(FilesTest, VisitingTwoFilesOfOneNameAsksForABufferName) {
    std::filesystem::create_directory(path("a"));
    std::filesystem::create_directory(path("b"));
    put("a/foo.c", "from a\n");
    put("b/foo.c", "from b\n");
    struct Answer {
        const char *what;
        std::string keys;   // the answer to "Buffer name: "
        const char *buffer; // the buffer shown afterwards
        std::vector<std::string> text;
        int buffers; // in the list
    };
    // The buffer counts include main. A new name gives main, foo.c and the new buffer; "main" is
    // refused as taken and the question comes again; an empty answer loads the second file into
    // the existing foo.c, so just two remain.
    const Answer cases[] = {
        {"a new name", "foo2 RET", "foo2", {"from b"}, 3},
        {"a name also taken, then a new one", "main RET other RET", "other", {"from b"}, 3},
        {"an empty answer reuses the first buffer", "RET", "foo.c", {"from b"}, 2},
    };
    for (const Answer &t : cases) {
        SCOPED_TRACE(t.what);
        // A fresh editor for each answer, since buffers made in an earlier round would change both
        // the count and which names are taken.
        kenv::start();
        kenv::run("C-x C-v " + path("a/foo.c") + " RET");
        kenv::run("C-x C-v " + path("b/foo.c") + " RET " + t.keys);
        EXPECT_STREQ(curbp->name, t.buffer);
        EXPECT_EQ(lines(), t.text);
        EXPECT_STREQ(curbp->file_name, path("b/foo.c").c_str());
        int n = 0;
        for (Buffer *bp = bheadp; bp != nullptr; bp = bp->next) ++n;
        EXPECT_EQ(n, t.buffers);
    }
    // C-G at the question gives up and leaves everything as it was.
    kenv::start();
    kenv::run("C-x C-v " + path("a/foo.c") + " RET");
    kenv::io.type(kenv::keys("C-x C-v " + path("b/foo.c") + " RET C-g"));
    EXPECT_EQ(filevisit(FALSE, 1, KEY_INTERNAL), ABORT);
    EXPECT_STREQ(curbp->name, "foo.c");
    EXPECT_EQ(lines(), std::vector<std::string>{"from a"});
}

TEST_F(FilesTest, FileNamesKeepTheirCase) {
    // The lower-case file is there as a decoy: if the typed name were folded, the visit would find
    // it and report a read instead of a new file.
    put("foo.txt", "lower\n");
    kenv::run("C-x C-v " + path("Foo.TXT") + " RET");
    EXPECT_STREQ(curbp->name, "Foo.TXT");
    EXPECT_STREQ(curbp->file_name, path("Foo.TXT").c_str());
    EXPECT_EQ(kenv::echoline(), "[New file]");
    kenv::run("C-x C-f " + path("New.C") + " RET");
    EXPECT_STREQ(curbp->file_name, path("New.C").c_str());
}

TEST_F(FilesTest, SavingAnUnchangedBufferWritesNothing) {
    put("f", "text\n");
    kenv::run("C-x C-v " + path("f") + " RET");
    // The file now differs from what was read, so a write would show. It also shows that an
    // unchanged buffer returns before the question about a file changed on disk.
    put("f", "changed elsewhere\n");
    // Drains the output so far, so that the take after the save holds what the save alone sent.
    kenv::io.take();
    EXPECT_EQ(filesave(FALSE, 1, KEY_INTERNAL), TRUE);
    ttflush();
    EXPECT_EQ(kenv::io.take(), "") << "no message";
    EXPECT_EQ(get("f"), "changed elsewhere\n");
}

TEST_F(FilesTest, AnEmptyFileNameCannotBeSaved) {
    put("f", "text\n");
    // The typed x marks the buffer changed; without it C-x C-s would return quietly before it
    // looked at the file name.
    kenv::run("C-x C-v " + path("f") + " RET x");
    // An empty answer here clears the file name, whereas C-G at the same prompt aborts the
    // command, as the end of this test checks.
    kenv::run("C-x C-f RET");
    EXPECT_STREQ(curbp->file_name, "");
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0) << "naming the file does not touch the flag";
    kenv::run("C-x C-s");
    EXPECT_EQ(kenv::echoline(), "No file name");
    EXPECT_EQ(get("f"), "text\n");
    kenv::io.type(kenv::keys("C-g"));
    EXPECT_EQ(filename(FALSE, 1, KEY_INTERNAL), ABORT);
}

TEST_F(FilesTest, FileWriteNamesTheBufferAfterTheFile) {
    edited("a\nb\n");
    // Cleared first, so that WIN_MODE found set afterwards comes from the write: the mode line has
    // to show the new file name and the unchanged state.
    curwp->flags = 0;
    kenv::run("C-x C-w " + path("w") + " RET");
    EXPECT_EQ(get("w"), "a\nb\n");
    EXPECT_EQ(kenv::echoline(), "[Wrote 2 lines]");
    EXPECT_STREQ(curbp->file_name, path("w").c_str());
    EXPECT_STREQ(curbp->name, "main");
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
    EXPECT_NE(curwp->flags & WIN_MODE, 0);
}

// A directory opens but cannot be read: the read fails part way (here before any
// line), and what was read must not be saved over the file it came from.
TEST_F(FilesTest, APartlyReadBufferIsNotSavedOverItsFile) {
    std::filesystem::create_directory(path("d"));
    kenv::run("C-x C-r " + path("d") + " RET");
    EXPECT_EQ(kenv::echoline(), "File read error");
    EXPECT_NE(curbp->flags & BUF_PARTIAL, 0);
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
    put("keep", "precious\n");
    // Giving the buffer another file name does not clear BUF_PARTIAL, so the plain save is still
    // refused. The x is needed to make the buffer changed, or the save would stop earlier without
    // a message.
    kenv::run("C-x C-f " + path("keep") + " RET x C-x C-s");
    EXPECT_EQ(kenv::echoline(), "File was read only in part; not saved");
    EXPECT_EQ(get("keep"), "precious\n");
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
    // Writing it to its own name asks first; anything but yes keeps the file.
    kenv::run("C-x C-w " + path("keep") + " RET n RET");
    EXPECT_EQ(get("keep"), "precious\n");
    EXPECT_NE(curbp->flags & BUF_PARTIAL, 0);
    // Writing it deliberately is allowed and ends the danger.
    kenv::run("C-x C-w " + path("keep") + " RET y RET");
    EXPECT_EQ(get("keep"), "x\n");
    EXPECT_EQ(curbp->flags & (BUF_PARTIAL | BUF_CHANGED), 0);
    // Dot still stands after the x, so y makes "xy". That this save goes through without a
    // question shows that the confirmed write cleared BUF_PARTIAL.
    kenv::run("y C-x C-s");
    EXPECT_EQ(get("keep"), "xy\n");
}

TEST_F(FilesTest, AFileNameTooLongIsRefused) {
    // NFILEN bytes are one too many, since the buffer's name field must also hold the closing NUL.
    const std::string name(NFILEN, 'n');
    kenv::settext("kept|\n");
    EXPECT_EQ(readin(name.c_str()), FALSE);
    EXPECT_EQ(kenv::echoline(), "File name too long");
    // The length is checked before the buffer is emptied, so a refused name costs no text.
    EXPECT_EQ(kenv::text(), "kept|\n");
}

TEST_F(FilesTest, ATypedFileNameTooLongIsRefusedNotCut) {
    // A name of the most bytes a file name holds, leading to the file "f" of the
    // directory; one byte more makes it too long, and cut back to fit it would lead
    // to "f" again.
    std::string fits = dir + "/";
    // Each "./" below adds two bytes, so an odd gap needs one extra slash first; neither changes
    // where the path leads. If NFILEN - 2 were 78 and the prefix 25 bytes, the gap of 53 would be
    // odd: the slash makes 26, and 26 times "./" reaches 78 exactly.
    if ((NFILEN - 2 - fits.size()) % 2 != 0) fits += "/";
    while (fits.size() < static_cast<size_t>(NFILEN - 2)) fits += "./";
    fits += "f";
    ASSERT_EQ(fits.size(), static_cast<size_t>(NFILEN - 1));
    const std::string toolong = fits + "g";
    put("f", "in f\n");
    for (const char *command : {"C-x C-r", "C-x C-v", "C-x C-w", "C-x C-f"}) {
        SCOPED_TRACE(command);
        kenv::start();
        kenv::settext("kept|\n");
        Buffer *bp = curbp;
        kenv::run(std::string(command) + " " + toolong + " RET");
        EXPECT_EQ(kenv::echoline(), "File name too long");
        EXPECT_EQ(curbp, bp);
        // The original buffer is still the head of the list and has no successor, so the visit
        // failed before it made a buffer for the name.
        EXPECT_EQ(bheadp, bp) << "no buffer was made";
        EXPECT_EQ(bp->next, nullptr);
        EXPECT_EQ(kenv::text(), "kept|\n");
        EXPECT_STREQ(bp->file_name, "");
        EXPECT_EQ(get("f"), "in f\n");
    }
    // The longest name is taken whole.
    kenv::start();
    kenv::run("C-x C-f " + fits + " RET");
    EXPECT_EQ(std::string(curbp->file_name), fits);
    kenv::run("C-x C-r " + fits + " RET");
    EXPECT_EQ(lines(), std::vector<std::string>{"in f"});
    EXPECT_EQ(kenv::echoline(), "[Read 1 line]");
}

TEST_F(FilesTest, MacroPlaybackReadsWithoutMessages) {
    put("f", "text\n");
    kenv::run("C-x ( C-x C-r " + path("f") + " RET C-x )");
    EXPECT_EQ(kenv::echoline(), "[End macro]");
    kenv::io.take();
    // Replaces the text read while recording, so that "text" in the buffer afterwards can only
    // come from the playback.
    kenv::settext("other|\n");
    kenv::run("C-x e");
    EXPECT_EQ(lines(), std::vector<std::string>{"text"});
    // The whole output is searched and not just the final echo line, so a message that was shown
    // and then overwritten would be found too.
    EXPECT_EQ(kenv::io.take().find("[Read"), std::string::npos);
}

// The shell for spawn-cli is looked up once per run, so every test that may start
// one sets the same harmless program: it notes each run in a file.
std::string shellmark() {
    // Held past the destructors of statics, since the clean-up at exit still needs it.
    static const std::string *const dir = [] {
        auto *templ = new std::string("/tmp/cfiles-shell-XXXXXX");
        if (mkdtemp(&(*templ)[0]) == nullptr) return templ;
        // The stream is a temporary and closes at the end of this statement; a script still open
        // for writing could not be executed.
        std::ofstream(*templ + "/sh") << "#!/bin/sh\necho ran >> " << *templ << "/ran\n";
        chmod((*templ + "/sh").c_str(), 0755);
        setenv("SHELL", (*templ + "/sh").c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(*dir); });
        return templ;
    }();
    return *dir + "/ran";
}

// A file not there yet reads as the empty string, so this also serves before the shell has run for
// the first time.
std::string readall(const std::string &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(FilesTest, SpawnCliLeavesTheTerminalRunsTheShellAndRepaints) {
    const std::string mark = shellmark();
    // The mark file grows across the tests of one run, so each test compares with what was there
    // before and not with a fixed text.
    const std::string before = readall(mark);
    kenv::settext("text|\n");
    // Cleared beforehand, so that TRUE at the end shows that the command itself asked for the
    // repaint.
    sgarbf = FALSE;
    kenv::run("C-c");
    ttflush();
    EXPECT_EQ(readall(mark), before + "ran\n");
    const std::string out = kenv::io.take();
    const size_t left = out.find("\x1b[?1049l");
    const size_t back = out.find("\x1b[?1049h");
    ASSERT_NE(left, std::string::npos);
    EXPECT_NE(back, std::string::npos);
    EXPECT_LT(left, back) << "off the alternate screen, then back";
    EXPECT_TRUE(kenv::io.isopen);
    EXPECT_EQ(sgarbf, TRUE) << "the next update repaints";
}

TEST_F(FilesTest, ZintExitSavesAChangedBufferElseStartsTheShell) {
    const std::string mark = shellmark();
    put("f", "old\n");
    kenv::run("C-x C-v " + path("f") + " RET n");
    const std::string before = readall(mark);
    // The first C-z finds the buffer changed by the typed n and saves it, which clears the flag;
    // the second one finds it unchanged and goes to the shell instead.
    kenv::run("C-z");
    EXPECT_EQ(get("f"), "nold\n");
    EXPECT_EQ(kenv::echoline(), "[Wrote 1 line]");
    EXPECT_EQ(readall(mark), before) << "no shell while the buffer was changed";
    kenv::run("C-z");
    EXPECT_EQ(readall(mark), before + "ran\n");
}

} // namespace

namespace {

// Runs fn in a child process as an ordinary user (nobody when the tests run as root,
// whom permissions do not stop); its exit status.
int asuser(const std::function<int()> &fn) {
    // The child works on a copy of the editor, so nothing it does to buffers reaches the parent.
    // It leaves through _exit, which skips the exit handlers, among them the one that removes the
    // shell directory.
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            const struct passwd *pw = getpwnam("nobody");
            // The group is changed first, because after setuid the process no longer has the right
            // to change it. Status 99 means that the switch of user failed and fn never ran.
            if (pw == nullptr || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0) _exit(99);
        }
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal is reported as 100 plus its number, for instance 111 for signal 11, which
    // keeps it apart from the small step numbers fn returns and from 99.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Each case aims at one part of what identifies the file on disk. The second keeps text and size
// and moves the modification time back 10 seconds; the third keeps the size of 4 bytes and the
// modification time, and brings in another inode.
TEST_F(FilesTest, AFileChangedOnDiskIsNotOverwrittenUnasked) {
    const struct {
        const char *what;
        std::function<void()> change;
    } cases[] = {
        {"size", [this] { put("f", "one\nmore\n"); }},
        {"modification time",
         [this] {
             struct stat st;
             stat(path("f").c_str(), &st);
             const struct timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec - 10, 0}};
             utimensat(AT_FDCWD, path("f").c_str(), times, 0);
         }},
        {"inode",
         [this] {
             struct stat st;
             stat(path("f").c_str(), &st);
             put("g", "ONE\n");
             // The old file's times are copied to "g" before it is renamed over "f", so neither
             // size nor modification time gives the exchange away.
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             utimensat(AT_FDCWD, path("g").c_str(), times, 0);
             rename(path("g").c_str(), path("f").c_str());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        put("f", "one\n");
        ASSERT_EQ(readin(path("f").c_str()), TRUE);
        kenv::run("x");
        c.change();
        // Taken after the change and before the save, so that a refusal is checked against the
        // text now on disk and not the one first read.
        const std::string changed = get("f");
        kenv::run("C-x C-s n RET");
        EXPECT_EQ(get("f"), changed);
        EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
        kenv::run("C-x C-s y RET");
        EXPECT_EQ(get("f"), "xone\n");
        EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
        // The written file is the one stamped now: the next save asks nothing.
        kenv::run("y C-x C-s");
        EXPECT_EQ(get("f"), "xyone\n");
    }
}

TEST_F(FilesTest, AFileThatCannotBeReadIsNotANewFile) {
    if (geteuid() == 0 && getpwnam("nobody") == nullptr) GTEST_SKIP() << "no user nobody";
    // The child may run as another user, who needs search permission on the directory; otherwise
    // the read would fail there and not on the file's own mode.
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    put("secret", "precious\n");
    // Readable by nobody but writable by all: the file's mode alone would not stop an overwrite,
    // so the editor has to refuse it itself.
    ASSERT_EQ(chmod(path("secret").c_str(), 0222), 0);
    // The checks run in the child, where a failed expectation would not reach the parent's test,
    // so each step returns its own number and 0 means that all held.
    const int status = asuser([&] {
        if (readin(path("secret").c_str()) != FALSE) return 1;
        if (kenv::echoline() != "Cannot read " + path("secret") + ": Permission denied") return 2;
        if ((curbp->flags & BUF_PARTIAL) == 0) return 3;
        kenv::run("x C-x C-s");
        if (kenv::echoline() != "File was read only in part; not saved") return 4;
        kenv::run("C-x C-w " + path("secret") + " RET n RET");
        return (curbp->flags & BUF_CHANGED) != 0 ? 0 : 5;
    });
    EXPECT_EQ(status, 0);
    // Unless the test runs as root, get needs read permission back; without it the contents would
    // come out empty.
    ASSERT_EQ(chmod(path("secret").c_str(), 0600), 0);
    EXPECT_EQ(get("secret"), "precious\n");
}

TEST_F(FilesTest, AFailedWriteInPlaceGivesTheOldBytesBack) {
    const std::string old = "the old text\n";
    put("a", old);
    // The second link forces the write in place, so the failure strikes the only copy on disk,
    // with no untouched original to fall back on.
    ASSERT_EQ(link(path("a").c_str(), path("b").c_str()), 0);
    // 9,005 bytes against a limit of 4,096: the write fails after part of the old file may already
    // be overwritten. The old text of 13 bytes fits under the limit, so it can be put back while
    // the limit still holds.
    edited(std::string(9000, 'n') + "\nend\n");
    std::strcpy(curbp->file_name, path("a").c_str());
    struct rlimit was, small;
    getrlimit(RLIMIT_FSIZE, &was);
    small = was;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = filesave(FALSE, 1, KEY_INTERNAL);
    setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(kenv::echoline(), "Write I/O error: File too large");
    EXPECT_EQ(get("a"), old);
    EXPECT_EQ(names(), (std::set<std::string>{"a", "b"}));
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
    // Shorter new text leaves no tail of the old behind.
    edited("s\n");
    std::strcpy(curbp->file_name, path("a").c_str());
    // Two bytes go over the 13 old ones in the same inode, so the file must also be cut to its new
    // length.
    ASSERT_EQ(filesave(FALSE, 1, KEY_INTERNAL), TRUE);
    EXPECT_EQ(get("b"), "s\n");
}

TEST_F(FilesTest, ExtendedAttributesGoToTheNewFile) {
    put("f", "old\n");
    // Not all file systems take user attributes; a refusal here says nothing about the editor, so
    // the test is skipped.
    if (setxattr(path("f").c_str(), "user.origin", "kept", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes here";
    edited("new\n");
    std::strcpy(curbp->file_name, path("f").c_str());
    ASSERT_EQ(filesave(FALSE, 1, KEY_INTERNAL), TRUE);
    // Zeroed, because the attribute's 4 bytes come without a closing NUL and the string comparison
    // below needs one.
    char value[16] = {};
    EXPECT_EQ(getxattr(path("f").c_str(), "user.origin", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
}

TEST_F(FilesTest, AnEmergencySaveBesideTheFileIsPointedOut) {
    put("f", "text\n");
    put("f.save", "saved\n");
    put("new.save", "saved\n");
    // "f" exists and "new" does not, yet both must give the same notice, which takes the place of
    // the usual read or new-file message.
    for (const char *name : {"f", "new"}) {
        readin(path(name).c_str());
        EXPECT_EQ(kenv::echoline(), "[" + path(name) + ".save exists]");
    }
}

} // namespace
