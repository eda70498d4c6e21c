// Files read into a buffer and written back unchanged are the same bytes, except that
// a last line without a line end gains one.
#include <random>

#include "editor_fixture.h"
#include "files/files.h"

namespace {

class RoundTripTest : public FilesTest {
  protected:
    // Reads bytes from a file into the buffer and writes the buffer to another file;
    // returns what was written.
    std::string roundtrip(const std::string &bytes) {
        writefile("in", bytes);
        if (readin(path("in").c_str(), TRUE) != TRUE) return "read failed";
        if (writeout(path("out").c_str()) != TRUE) return "write failed";
        return readfile("out");
    }

    // The bytes a round trip must give: the same, with a line end after a last line
    // that has none (CR LF when the file's every line end is CR LF).
    static std::string expected(const std::string &bytes) {
        if (bytes.empty() || bytes.back() == '\n') return bytes;
        size_t ends = 0, crlf = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\n') continue;
            ++ends;
            if (i > 0 && bytes[i - 1] == '\r') ++crlf;
        }
        return bytes + (ends > 0 && crlf == ends ? "\r\n" : "\n");
    }
};

TEST_F(RoundTripTest, LineEndsNulBytesAndMissingEndsSurvive) {
    using namespace std::string_literals;
    const struct {
        const char *what;
        std::string bytes;
        std::string text; // the buffer's text, lines joined with '\n'
        bool crlf;
    } cases[] = {
        {"LF", "one\ntwo\n", "one\ntwo", false},
        {"CR LF throughout", "one\r\ntwo\r\n", "one\ntwo", true},
        {"CR LF, empty lines", "\r\n\r\nx\r\n", "\n\nx", true},
        {"mixed: CRs stay text", "one\r\ntwo\n", "one\r\ntwo", false},
        {"CR LF, last line without end", "a\r\nb", "a\nb", true},
        {"CR LF, last line ends in CR only", "a\r\nb\r", "a\nb\r", true},
        {"lone CRs", "a\rb\r\n\rc\n", "a\rb\r\n\rc", false},
        {"only a CR", "\r", "\r", false},
        {"no final line end", "one\ntwo", "one\ntwo", false},
        {"NUL bytes", "a\0b\n\0\n\0\0"s, "a\0b\n\0\n\0\0"s, false},
        {"empty", "", "", false},
        {"one empty line", "\n", "", false},
        {"high bytes", "caf\xc3\xa9\n\xff\xfe\n", "caf\xc3\xa9\n\xff\xfe", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(roundtrip(c.bytes), expected(c.bytes)) << c.what;
        EXPECT_EQ(text(), c.text) << c.what;
        EXPECT_EQ(curbp->crlf, c.crlf) << c.what;
    }
}

TEST_F(RoundTripTest, ATenMegabyteLineIsReadWhole) {
    std::string line(10 * 1024 * 1024, 'x');
    for (size_t i = 0; i < line.size(); i += 4099) line[i] = static_cast<char>('a' + i % 26);
    const std::string bytes = "short\n" + line + "\nafter\n";
    EXPECT_TRUE(roundtrip(bytes) == bytes); // not EXPECT_EQ: no 10 MB failure message
    const Line *lp = curbp->header->next->next;
    EXPECT_EQ(lp->used, static_cast<int>(line.size()));
    EXPECT_EQ(std::memcmp(lp->text(), line.data(), line.size()), 0);
    EXPECT_EQ(lp->next->used, 5);
}

TEST_F(RoundTripTest, LinesAcrossReadBlocksComeBackUnchanged) {
    // A first line ending just before, at and just after the end of the first, second
    // or a later 64 KB read block, many short lines after it, and a long last line
    // without a line end.
    std::mt19937 rng(7);
    for (const std::string end : {"\n", "\r\n"}) {
        for (size_t len : {65535u, 65536u, 65537u, 131070u, 131071u, 131072u, 300000u}) {
            std::string bytes;
            for (size_t i = 0; i + end.size() < len + 1; ++i)
                bytes += static_cast<char>('a' + rng() % 26);
            bytes += end;
            for (int i = 0; i < 20000; ++i) bytes += std::to_string(i) + end;
            bytes += std::string(len, 'z');
            ASSERT_TRUE(roundtrip(bytes) == expected(bytes)) << len << " " << end.size();
            EXPECT_EQ(curbp->crlf, end.size() == 2);
        }
    }
}

TEST_F(RoundTripTest, RandomFilesComeBackUnchanged) {
    std::mt19937 rng(20240601);
    for (int file = 0; file < 100; ++file) {
        // Mostly short files, some long; bytes weighted towards line ends, CRs and NULs.
        const size_t size = file % 10 == 9 ? rng() % 300000 : rng() % 3000;
        std::string bytes(size, '\0');
        for (char &c : bytes) {
            const unsigned r = rng() % 100;
            c = r < 6 ? '\n' : r < 9 ? '\r' : r < 11 ? '\0' : static_cast<char>(rng());
        }
        // Every few files use CR LF throughout.
        if (file % 7 == 3) {
            std::string crlf;
            for (char c : bytes)
                if (c == '\n')
                    crlf += "\r\n";
                else if (c != '\r')
                    crlf += c;
            bytes = crlf;
        }
        const std::string back = roundtrip(bytes);
        ASSERT_TRUE(back == expected(bytes))
            << "file " << file << " of " << bytes.size() << " bytes";
    }
}

TEST_F(RoundTripTest, ACrLfBufferKeepsItsLineEndsUnderAnotherName) {
    writefile("dos", "a\r\nb\r\n");
    ASSERT_EQ(readin(path("dos").c_str(), TRUE), TRUE);
    settext("x\ny");
    ASSERT_EQ(writeout(path("copy").c_str()), TRUE);
    EXPECT_EQ(readfile("copy"), "x\r\ny\r\n");
    // A file read afresh decides for itself.
    writefile("unix", "a\nb\n");
    ASSERT_EQ(readin(path("unix").c_str(), TRUE), TRUE);
    ASSERT_EQ(writeout(path("copy").c_str()), TRUE);
    EXPECT_EQ(readfile("copy"), "a\nb\n");
}

TEST_F(RoundTripTest, InsertingACrLfFileDropsItsCrs) {
    writefile("dos", "x\r\ny\r\n");
    settext("|a");
    ASSERT_EQ(readinto(path("dos").c_str()), TRUE);
    EXPECT_EQ(text('|'), "x\ny\n|a");
    EXPECT_FALSE(curbp->crlf);
}

} // namespace
