// Buffer names made from file names, unique buffer names, and the file name limit.
#include <filesystem>
#include <string>

#include "editor_fixture.h"
#include "files/files.h"

namespace {

TEST(FilesMakename, TakesTheLastComponentUpToASemicolon) {
    const struct {
        const char *fname;
        const char *bname;
    } cases[] = {
        {"notes.txt", "notes.txt"},
        {"/home/ann/work/notes.txt", "notes.txt"},
        {"work/Notes.TXT", "Notes.TXT"},    // case kept
        {"d/c:\\w\\n.txt", "c:\\w\\n.txt"}, // only "/" separates
        {"dir/", ""},
        {"/", ""},
        {"", ""},
        {"a/b;3", "b"},
        {"/tmp/averyveryverylongname.txt", "averyveryverylo"}, // 15 characters
    };
    for (const auto &c : cases) {
        char bname[NBUFN];
        std::memset(bname, 'x', sizeof bname);
        makename(bname, c.fname);
        EXPECT_STREQ(bname, c.bname) << c.fname;
    }
}

TEST_F(EditorTest, UniquenameStepsTheLastDigit) {
    const struct {
        std::vector<const char *> taken;
        const char *start;
        const char *result;
    } cases[] = {
        {{}, "notes", "notes"},
        {{"notes"}, "notes", "notes0"},
        {{"notes", "notes0", "notes1"}, "notes", "notes2"},
        {{"notes", "notes0", "notes1", "notes2", "notes3", "notes4", "notes5", "notes6", "notes7",
          "notes8", "notes9"},
         "notes",
         "notes90"},
        {{"a9"}, "a9", "a90"},
        {{""}, "", "0"},
        // A full name cannot grow: its trailing digits count on.
        {{"abcdefghijklmno"}, "abcdefghijklmno", "abcdefghijklmn0"},
        {{"abcdefghijklmn9"}, "abcdefghijklmn9", "abcdefghijklm00"},
    };
    for (const auto &c : cases) {
        std::vector<Buffer *> made;
        for (const char *name : c.taken) made.push_back(bfind(name, true, 0));
        char bname[NBUFN];
        std::strcpy(bname, c.start);
        uniquename(bname);
        EXPECT_STREQ(bname, c.result) << c.start;
        for (Buffer *bp : made) freebuffer(bp);
    }
}

TEST_F(EditorTest, FileNamesUpToTheLimitAreTakenLongerOnesRefused) {
    const std::string fits(NFILEN - 1, 'a');
    EXPECT_EQ(fnamecheck(fits.c_str()), TRUE);
    const std::string longer(NFILEN, 'a');
    clearoutput();
    EXPECT_EQ(fnamecheck(longer.c_str()), FALSE);
    EXPECT_NE(output().find("[File name too long]"), std::string::npos);
    // The workers refuse such a name before touching the buffer.
    settext("kept");
    EXPECT_EQ(readin(longer.c_str(), TRUE), FALSE);
    EXPECT_EQ(text(), "kept");
    EXPECT_STREQ(curbp->file_name, "");
}

// A typed name one byte over the limit, whose first 4,095 bytes name another file that
// exists: cutting the reply to fit the file name area would have read, inserted or
// overwritten that file.
TEST_F(FilesTest, TypedFileNamesOverTheLimitAreRefusedNotCut) {
    std::filesystem::create_directory(path("d"));
    writefile("d/x", "other file\n");
    const std::string dir = path("d");
    const std::string typed = dir + std::string(NFILEN - 2 - dir.size(), '/') + "xy";
    ASSERT_EQ(typed.size(), static_cast<size_t>(NFILEN));
    const struct {
        const char *keys;
        const char *command;
    } cases[] = {
        {"\x18\x12", "read-file"}, {"\x18\x09", "insert-file"}, {"\x18\x06", "find-file"},
        {"\x18\x16", "view-file"}, {"\x18\x17", "write-file"},  {"\x18N", "change-file-name"},
    };
    for (const auto &c : cases) {
        settext("kept");
        std::strcpy(curbp->file_name, "old.txt");
        clearoutput();
        run(std::string(c.keys) + typed + "\r");
        EXPECT_TRUE(shown("[File name too long]")) << c.command;
        EXPECT_STREQ(curbp->name, "main") << c.command;
        EXPECT_EQ(text(), "kept") << c.command;
        EXPECT_STREQ(curbp->file_name, "old.txt") << c.command;
        EXPECT_EQ(curbp->modes & VIEW, 0) << c.command;
        EXPECT_EQ(readfile("d/x"), "other file\n") << c.command;
    }
}

} // namespace
