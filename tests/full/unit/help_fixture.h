// An editor whose file search runs in a private tree: a temporary directory holding
// home/ (HOME), work/ (the current directory) and a/ and b/ (PATH is a:b), all put
// back and removed after the test.
#pragma once

#include "editor_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

class HelpSearchTest : public FilesTest {
  protected:
    void SetUp() override {
        FilesTest::SetUp();
        for (const char *d : {"home", "work", "a", "b"}) mkdir(path(d).c_str(), 0700);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        cwd_ = cwd;
        home_.emplace("HOME", path("home"));
        path_.emplace("PATH", path("a") + ":" + path("b"));
        ASSERT_EQ(chdir(path("work").c_str()), 0);
    }

    void TearDown() override {
        home_.reset();
        path_.reset();
        if (chdir(cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << cwd_;
        FilesTest::TearDown();
    }

  private:
    std::string cwd_;
    std::optional<EnvVar> home_, path_;
};
