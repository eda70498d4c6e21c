// A fresh editor with a private temporary directory for the file tests, and the small
// file helpers they share.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "editor_fixture.h"
#include "files/files.h"

class FilesTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        const char *tmp = std::getenv("TMPDIR");
        std::string templ =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/morvane-files-XXXXXX";
        ASSERT_NE(mkdtemp(&templ[0]), nullptr);
        dir_ = templ;
    }

    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
        EditorTest::TearDown();
    }

    // The path of rel inside the temporary directory.
    std::string path(const std::string &rel) const { return dir_ + "/" + rel; }
    const std::string &dir() const { return dir_; }

    void writefile(const std::string &rel, const std::string &bytes) const {
        std::ofstream out(path(rel), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << rel;
    }

    std::string readfile(const std::string &rel) const {
        std::ifstream in(path(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the temporary directory, sorted (a temporary file left behind shows).
    std::string listing() const {
        std::string names;
        std::vector<std::string> all;
        for (const auto &entry : std::filesystem::directory_iterator(dir_))
            all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        for (const auto &name : all) names += name + " ";
        return names;
    }

    static ino_t inode(const std::string &p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    // TRUE when the bytes written to the terminal since the last clear show msg.
    static bool shown(const std::string &msg) { return output().find(msg) != std::string::npos; }

  private:
    std::string dir_;
};
