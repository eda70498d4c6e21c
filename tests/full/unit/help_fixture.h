// An editor whose file search runs in a private tree: a temporary directory holding
// home/ (HOME), work/ (the current directory) and a/ and b/ (PATH is a:b), all put
// back and removed after the test.
#pragma once

#include "editor_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>

// The bytes written to the test terminal without their control sequences (ESC [, the
// parameters, a final letter), so that a message and the text echoed after it read as
// one.
inline std::string plainoutput() {
    const std::string &out = testoutput();
    std::string plain;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\x1b' && i + 1 < out.size() && out[i + 1] == '[') {
            i += 2;
            while (i < out.size() && !std::isalpha(static_cast<unsigned char>(out[i]))) ++i;
            continue;
        }
        plain += out[i];
    }
    return plain;
}

// TRUE when text was written to the terminal (control sequences ignored).
inline bool shown(const std::string &text) {
    return plainoutput().find(text) != std::string::npos;
}

class HelpSearchTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        char tmpl[] = "/tmp/morvane-help-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        for (const char *d : {"home", "work", "a", "b"}) mkdir(path(d).c_str(), 0700);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        cwd_ = cwd;
        save("HOME", &home_, &hadhome_);
        save("PATH", &path_, &hadpath_);
        setenv("HOME", path("home").c_str(), 1);
        setenv("PATH", (path("a") + ":" + path("b")).c_str(), 1);
        ASSERT_EQ(chdir(path("work").c_str()), 0);
    }

    void TearDown() override {
        restore("HOME", home_, hadhome_);
        restore("PATH", path_, hadpath_);
        if (chdir(cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << cwd_;
        std::system(("chmod -R u+rwx '" + root_ + "'; rm -rf '" + root_ + "'").c_str());
        EditorTest::TearDown();
    }

    // The tree's directory, and the absolute path of rel in it.
    const std::string &root() const { return root_; }
    std::string path(const std::string &rel) const { return root_ + "/" + rel; }

    // Writes a file of the tree, making its directory (mode 0700) when missing.
    void write(const std::string &rel, const std::string &bytes) const {
        const std::string p = path(rel);
        mkdir(p.substr(0, p.rfind('/')).c_str(), 0700);
        std::ofstream(p, std::ios::binary) << bytes;
    }

  private:
    static void save(const char *name, std::string *value, bool *had) {
        const char *v = std::getenv(name);
        *had = v != nullptr;
        if (v != nullptr) *value = v;
    }
    static void restore(const char *name, const std::string &value, bool had) {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }

    std::string root_, cwd_, home_, path_;
    bool hadhome_ = false, hadpath_ = false;
};
