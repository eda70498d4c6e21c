// The emergency save as both editors must make it: a changed buffer killed by a signal
// is found in a .save file of mode 0600 beside its file, never over an older one, one
// line on standard error names it, the program dies by the signal, and reading the
// file again points to the save.
#include "harness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace e2e {

namespace {

std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void spill(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

void expectemergencysave(const std::string &bin, const std::string &program,
                         const std::string &visitkey, int sig,
                         const std::vector<std::string> &args) {
    const char *tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/save-XXXXXX";
    ASSERT_NE(mkdtemp(&dir[0]), nullptr);
    spill(dir + "/a.txt", "old\n");
    spill(dir + "/a.txt.save", "an older save\n");
    Options o;
    o.argv = {bin};
    o.argv.insert(o.argv.end(), args.begin(), args.end());
    o.argv.push_back("a.txt");
    o.cwd = dir;
    {
        Session s(o);
        ASSERT_TRUE(s.wait_text("old")) << s.screen();
        s.type("new ");
        ASSERT_TRUE(s.wait_text("new old")) << s.screen();
        s.signal(sig);
        ASSERT_TRUE(s.wait_exit()) << s.screen();
        EXPECT_EQ(s.exit_status(), 128 + sig);
        EXPECT_NE(s.output().find(program + ": saved a.txt.save.1\r\n"), std::string::npos)
            << s.output().substr(s.output().size() > 300 ? s.output().size() - 300 : 0);
        EXPECT_FALSE(s.alt_screen());
        EXPECT_TRUE(s.pty_echo());
    }
    EXPECT_EQ(slurp(dir + "/a.txt"), "old\n");
    EXPECT_EQ(slurp(dir + "/a.txt.save"), "an older save\n");
    EXPECT_EQ(slurp(dir + "/a.txt.save.1"), "new old\n");
    struct stat st {};
    EXPECT_EQ(stat((dir + "/a.txt.save.1").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    {
        // Visited again, the file points to the save instead of its read summary.
        o.argv.pop_back();
        Session s(o);
        ASSERT_TRUE(s.wait_text("Morvane")) << s.screen();
        s.keys(visitkey + " a.txt RET");
        EXPECT_TRUE(s.wait_text("[a.txt.save exists]")) << s.screen();
    }
    std::filesystem::remove_all(dir);
}

} // namespace e2e
