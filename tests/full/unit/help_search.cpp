// The file search for start-up, help and command files, the question before an
// untrusted default start-up file runs, and the start-up files of the command line.
#include <pwd.h>

#include "help_fixture.h"

#include <vector>

#include "macro/macro.h"

namespace {

// "$" at the start of a text stands for the tree's root.
struct FindCase {
    const char *name;
    std::vector<const char *> files; // written first, each holding one line
    const char *home;                // HOME; null: unset
    const char *pathvar;             // PATH; null: unset
    const char *wanted;              // the name looked for
    bool homeflag;
    const char *found; // the path found; null: none
};

const std::string LONG(NFILEN, 'x');
const std::string LONGPATH = LONG + ":$/b";

TEST_F(HelpSearchTest, FindFileTriesHomeAsGivenPathInOrder) {
    const char *P = "help-probe.rc";
    const FindCase cases[] = {
        {"HomeFirst",
         {"home/help-probe.rc", "work/help-probe.rc", "a/help-probe.rc"},
         "$/home",
         "$/a:$/b",
         P,
         true,
         "$/home/help-probe.rc"},
        {"HomeOnlyWhenAsked",
         {"home/help-probe.rc", "b/help-probe.rc"},
         "$/home",
         "$/a:$/b",
         P,
         false,
         "$/b/help-probe.rc"},
        {"AsGivenBeforePath",
         {"work/help-probe.rc", "a/help-probe.rc"},
         "$/home",
         "$/a:$/b",
         P,
         true,
         P},
        {"PathElementsInOrder",
         {"a/help-probe.rc", "b/help-probe.rc"},
         "$/home",
         "$/a:$/b",
         P,
         true,
         "$/a/help-probe.rc"},
        {"SecondPathElement",
         {"b/help-probe.rc"},
         "$/home",
         "$/a:$/b",
         P,
         true,
         "$/b/help-probe.rc"},
        {"PathOrderAsWritten",
         {"a/help-probe.rc", "b/help-probe.rc"},
         "$/home",
         "$/b:$/a",
         P,
         true,
         "$/b/help-probe.rc"},
        {"NameWithDirectory",
         {"work/sub/p.rc", "b/sub/p.rc"},
         "$/home",
         "$/a:$/b",
         "sub/p.rc",
         true,
         "sub/p.rc"},
        {"NameWithDirectoryAlongPath",
         {"b/sub/p.rc"},
         "$/home",
         "$/a:$/b",
         "sub/p.rc",
         true,
         "$/b/sub/p.rc"},
        {"HomeUnset", {"b/help-probe.rc"}, nullptr, "$/a:$/b", P, true, "$/b/help-probe.rc"},
        {"PathUnset", {"a/help-probe.rc"}, "$/home", nullptr, P, true, nullptr},
        {"PathEmpty", {"a/help-probe.rc"}, "$/home", "", P, true, nullptr},
        // An absolute name is not put after the directories.
        {"AbsoluteNameOnlyAsGiven",
         {"home/help-probe.rc", "a/help-probe.rc"},
         "$/home",
         "$/a:$/b",
         "/help-probe.rc",
         true,
         nullptr},
        {"AbsoluteNameFound",
         {"home/help-probe.rc", "b/help-probe.rc"},
         "$/home",
         "$/a:$/b",
         "$/b/help-probe.rc",
         true,
         "$/b/help-probe.rc"},
        // A directory of the name is no file: the search goes on past it.
        {"DirectorySkipped",
         {"home/help-probe.rc/inside", "b/help-probe.rc"},
         "$/home",
         "$/a:$/b",
         P,
         true,
         "$/b/help-probe.rc"},
        {"EmptyNameFindsNothing", {"home/other.rc"}, "$/home", "$/a:$/b", "", true, nullptr},
        {"NotFound", {"home/other.rc"}, "$/home", "$/a:$/b", P, true, nullptr},
        {"HomeNotAskedNotFound", {"home/help-probe.rc"}, "$/home", "$/a:$/b", P, false, nullptr},
        // Candidates too long for a file name are skipped, not cut.
        {"LongHomeSkipped",
         {"b/help-probe.rc"},
         LONG.c_str(),
         "$/a:$/b",
         P,
         true,
         "$/b/help-probe.rc"},
        {"LongPathElementSkipped",
         {"b/help-probe.rc"},
         "$/home",
         LONGPATH.c_str(),
         P,
         true,
         "$/b/help-probe.rc"},
    };
    const auto expand = [this](const char *s) {
        std::string out;
        for (; *s != '\0'; ++s) out += *s == '$' ? dir() : std::string(1, *s);
        return out;
    };
    for (const FindCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const char *f : c.files) writefile(f, "insert-string x\n");
        if (c.home != nullptr)
            setenv("HOME", expand(c.home).c_str(), 1);
        else
            unsetenv("HOME");
        if (c.pathvar != nullptr)
            setenv("PATH", expand(c.pathvar).c_str(), 1);
        else
            unsetenv("PATH");
        const char *found = findfile(expand(c.wanted).c_str(), c.homeflag);
        EXPECT_EQ(found == nullptr ? std::string("(none)") : std::string(found),
                  c.found == nullptr ? std::string("(none)") : expand(c.found));
    }
}

// A start-up file that inserts a word, so a run shows in the text of "main".
const char STARTUP[] = "insert-string ran\n";
const char QUESTION[] = "Run start-up file ";

TEST_F(HelpSearchTest, DefaultStartUpFileInHomeRunsWithoutAsking) {
    writefile("home/quorl.rc", STARTUP);
    writefile("work/quorl.rc", "insert-string work\n");
    chmod(path("work").c_str(), 0777);
    EXPECT_EQ(runstartup(""), TRUE);
    EXPECT_EQ(text(), "ran");
    EXPECT_FALSE(shownplain(QUESTION));
}

// Found elsewhere, in a directory others may write, the default file runs only on yes;
// a file named explicitly runs as asked.
TEST_F(HelpSearchTest, UntrustedDefaultStartUpFileAsksFirst) {
    const struct {
        const char *name; // the start-up file asked for; "" the default
        std::string answer;
        const char *text;
        bool asked;
    } cases[] = {
        {"", "n", "", true},    {"", "y", "ran", true},         {"", "xY", "ran", true},
        {"", "\x07", "", true}, {"quorl.rc", "", "ran", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " answer " + c.answer);
        TearDown();
        SetUp();
        writefile("work/quorl.rc", STARTUP);
        chmod(path("work").c_str(), 0777);
        keys(c.answer);
        EXPECT_EQ(runstartup(c.name), TRUE);
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(shownplain(std::string(QUESTION) + "quorl.rc [y/n]? "), c.asked) << output();
    }
}

TEST_F(HelpSearchTest, DefaultStartUpFileAlongPathAsksWithItsPath) {
    writefile("b/quorl.rc", STARTUP);
    chmod(path("b").c_str(), 0770);
    keys("y");
    EXPECT_EQ(runstartup(""), TRUE);
    EXPECT_EQ(text(), "ran");
    EXPECT_TRUE(shownplain(QUESTION + path("b/quorl.rc") + " [y/n]? ")) << output();
}

// The home directory counts however the file was reached, here as the current one.
TEST_F(HelpSearchTest, CurrentDirectoryThatIsHomeIsTrusted) {
    writefile("work/quorl.rc", STARTUP);
    chmod(path("work").c_str(), 0755);
    setenv("HOME", path("work").c_str(), 1);
    EXPECT_EQ(runstartup(""), TRUE);
    EXPECT_EQ(text(), "ran");
    EXPECT_FALSE(shownplain(QUESTION));
}

// In the home directory the default file runs silently only when nobody but the user
// or root can have written it or its directory, symbolic links followed.
TEST_F(HelpSearchTest, DefaultStartUpFileInHomeThatOthersCouldWriteAsksFirst) {
    const struct {
        const char *what;
        mode_t dir, file;
        bool othersown; // the file belongs to another user
        bool linked;    // HOME holds a link to the file in b (mode dir)
        bool asked;
    } cases[] = {
        {"the user's own", 0755, 0644, false, false, false},
        {"a file others may write", 0755, 0666, false, false, true},
        {"a file the group may write", 0755, 0664, false, false, true},
        {"a directory others may write", 0777, 0644, false, false, true},
        {"a file of another user", 0755, 0644, true, false, true},
        {"a link into a directory others may write", 0777, 0644, false, true, true},
        {"a link into a safe directory", 0755, 0644, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string real = c.linked ? "b/real.rc" : "home/quorl.rc";
        writefile(real, STARTUP);
        ASSERT_EQ(chmod(path(real).c_str(), c.file), 0);
        ASSERT_EQ(chmod(path(c.linked ? "b" : "home").c_str(), c.dir), 0);
        if (c.linked) {
            ASSERT_EQ(symlink(path(real).c_str(), path("home/quorl.rc").c_str()), 0);
            // The link must not be found along PATH as a file of its own.
            unsetenv("PATH");
        }
        if (c.othersown) {
            const struct passwd *pw = getpwnam("nobody");
            if (pw == nullptr || geteuid() != 0) GTEST_SKIP() << "needs root and user nobody";
            ASSERT_EQ(chown(path(real).c_str(), pw->pw_uid, pw->pw_gid), 0);
        }
        keys(c.asked ? "y" : "");
        EXPECT_EQ(runstartup(""), TRUE);
        EXPECT_EQ(text(), "ran");
        EXPECT_EQ(shownplain(QUESTION + path("home/quorl.rc") + " [y/n]? "), c.asked) << output();
    }
}

// Outside the home and the data directories, even a directory only root can write is
// not trusted: a repository cloned as root is one.
TEST_F(HelpSearchTest, DefaultStartUpFileElsewhereAsksEvenFromARootDirectory) {
    writefile("a/quorl.rc", STARTUP);
    chmod(path("a").c_str(), 0755);
    keys("n");
    EXPECT_EQ(runstartup(""), TRUE);
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(shownplain(QUESTION + path("a/quorl.rc") + " [y/n]? ")) << output();
}

TEST_F(HelpSearchTest, StartUpResults) {
    EXPECT_EQ(runstartup(""), TRUE); // none anywhere
    EXPECT_EQ(runstartup("missing.rc"), TRUE);
    writefile("home/bad.rc", "no-such-command\n");
    EXPECT_EQ(runstartup("bad.rc"), FALSE);
    writefile("home/good.rc", STARTUP);
    EXPECT_EQ(runstartup("good.rc"), TRUE);
    EXPECT_EQ(text(), "ran");
}

// The start-up files of the command line: '@' files run in turn, and the default one
// runs only when no '@' file succeeded.
using StartArgs = HelpSearchTest;

TEST_F(StartArgs, AtFilesAndTheDefaultStartUpFile) {
    const struct {
        const char *name;
        std::vector<std::string> args;
        const char *text;
    } cases[] = {
        {"DefaultAlone", {}, "default"},
        {"AtFileInstead", {"@one.rc"}, "one"},
        {"MissingAtFileCountsAsRun", {"@missing.rc"}, ""},
        {"FailedAtFileThenDefault", {"@bad.rc"}, "default"},
        {"AtFilesInTurn", {"@one.rc", "@two.rc"}, "onetwo"},
        {"OneSucceededIsEnough", {"@bad.rc", "@one.rc"}, "one"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        writefile("home/quorl.rc", "insert-string default\n");
        writefile("home/one.rc", "insert-string one\n");
        writefile("work/two.rc", "insert-string two\n");
        writefile("home/bad.rc", "no-such-command\n");
        start(c.args);
        EXPECT_STREQ(curbp->name, "main");
        EXPECT_EQ(text(), c.text);
    }
}

// While the default start-up file runs, a first buffer of its name is called
// "[uorl.rc", so the start-up file gets a buffer of its own.
TEST_F(StartArgs, FirstBufferNamedLikeTheStartUpFileKeepsItsText) {
    writefile("home/quorl.rc", "add-global-mode exact\n");
    writefile("work/quorl.rc", "user text\n");
    start({"quorl.rc", "other.txt"});
    EXPECT_STREQ(curbp->name, "quorl.rc");
    EXPECT_EQ(curbp->modes, EXACT);
    EXPECT_STREQ(curbp->file_name, "quorl.rc");
    EXPECT_EQ(text(), "user text");
    EXPECT_EQ(bfind("[uorl.rc", false, 0), nullptr);
    EXPECT_EQ(bfind("main", false, 0), nullptr);
    ASSERT_NE(bfind("other.txt", false, 0), nullptr);
    // The list stays in name order.
    for (const Buffer *bp = bheadp; bp != nullptr && bp->next != nullptr; bp = bp->next)
        EXPECT_LT(std::strcmp(bp->name, bp->next->name), 0);
}

TEST_F(StartArgs, StartUpFileDeletingTheFirstBuffer) {
    writefile("home/quorl.rc", "delete-buffer a.txt\n");
    start({"a.txt"});
    EXPECT_STREQ(curbp->name, "main");
    EXPECT_EQ(bfind("a.txt", false, 0), nullptr);
}

TEST_F(StartArgs, UserVariablesAreClearedAtStart) {
    ASSERT_EQ(assignvar(lookupvar("%probe"), "1"), TRUE);
    ASSERT_NE(uservalue("probe"), nullptr);
    start({});
    EXPECT_EQ(uservalue("probe"), nullptr);
}

} // namespace
