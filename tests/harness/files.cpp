// The files of a session: its temporary HOME and the sanitizer reports of the child.
#include "session_impl.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// The whole content of the file at `p`, byte for byte; throws when it cannot be read.
std::string slurp(const fs::path &p) {
    std::error_code ec;
    std::ifstream in;
    if (fs::is_regular_file(p, ec)) in.open(p, std::ios::binary);
    if (!in.is_open()) throw std::runtime_error("e2e::Session: cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

const std::string &Session::home() const {
    return impl_->home;
}

std::string Session::path(std::string_view rel) const {
    return impl_->home + "/" + std::string(rel);
}

void Session::write_file(std::string_view rel, std::string_view bytes) const {
    fs::path p = path(rel);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("e2e::Session: cannot write " + p.string());
}

std::string Session::read_file(std::string_view rel) const {
    return slurp(path(rel));
}

bool Session::file_exists(std::string_view rel) const {
    std::error_code ec;
    return fs::exists(path(rel), ec);
}

namespace {

// The undefined-behaviour reports the child wrote to its terminal. A program built
// with both the address and the undefined-behaviour sanitizer of GCC writes the latter's
// reports to standard error whatever log_path says (the two runtimes keep separate
// report files and only the address sanitizer's gets the path), so they are taken from
// the output: each "runtime error" line with the note and stack lines that follow it.
std::string terminal_reports(const std::string &out) {
    std::string log;
    bool in_report = false;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find(": runtime error: ") != std::string::npos)
            in_report = true;
        else if (line.empty() || !(line[0] == ' ' || line.compare(0, 2, "0x") == 0 ||
                                   line.compare(0, 8, "SUMMARY:") == 0))
            in_report = false;
        if (in_report) log += line + "\n";
    }
    return log;
}

} // namespace

std::string Session::sanitizer_log() const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(impl_->logdir, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string log;
    for (const auto &f : files) log += slurp(f);
    return log + terminal_reports(impl_->out);
}

} // namespace e2e
