#include "engine/platform/platform.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.hpp"

namespace engine {

namespace {

bool is_control_or_space(unsigned char c) { return c <= 0x20 || c == 0x7f; }

// An address as a log line shows it: control bytes and spaces as \xHH, so that one refused
// address stays on one line and cannot forge another.
std::string printable(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_control_or_space(byte) || c == '\\') {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

bool equal_ignoring_case(std::string_view text, std::string_view lower_case) {
    return std::equal(text.begin(), text.end(), lower_case.begin(), lower_case.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

// Why the address may not go to a browser, or "" when it may: only web pages open, never a
// local file, a script or something a launcher could read as an option.
std::string_view url_problem(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) { return is_control_or_space(static_cast<unsigned char>(c)); }))
        return "it contains spaces or control characters";
    const auto scheme_end = url.find("://");
    const std::string_view scheme = url.substr(0, scheme_end);
    if (scheme_end == std::string_view::npos || !(equal_ignoring_case(scheme, "http") || equal_ignoring_case(scheme, "https")))
        return "only http and https addresses are opened";
    // The host sits between the optional "user@" and the optional ":port"; an IPv6 host is
    // in brackets because it holds colons itself.
    const std::string_view rest = url.substr(scheme_end + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority.substr(0, authority.find(':'));
    if (authority.starts_with('[')) {
        const auto bracket = authority.find(']');
        host = bracket == std::string_view::npos ? std::string_view{} : authority.substr(1, bracket - 1);
    }
    if (host.empty()) return "it has no host";
    return {};
}

// The log line for a launch that failed at `step` with the errno value `error`.
std::string could_not_open(const std::string& url, std::string_view step, int error) {
    return "platform: could not open " + url + ": " + std::string(step) + " (" +
           std::error_code(error, std::generic_category()).message() + ")";
}

// Where launching the browser failed, as the child process reports it through a pipe.
enum class LaunchStep : int { fork = 1, exec = 2 };

// In a child process: reports the failure with errno to the parent and ends the child.
[[noreturn]] void fail_in_child(int pipe_fd, LaunchStep step) {
    const int failure[2] = {static_cast<int>(step), errno};
    const ssize_t sent = ::write(pipe_fd, failure, sizeof failure);
    static_cast<void>(sent);
    ::_exit(127);
}

}  // namespace

void Platform::open_url(std::string_view url) {
    if (const std::string_view problem = url_problem(url); !problem.empty()) {
        write_log("platform: refused to open \"" + printable(url) + "\": " + std::string(problem));
        return;
    }
    last_url_ = url;
    launch_browser(last_url_);
}

void Platform::launch_browser(const std::string& url) { write_log("platform: would open URL " + url); }

void Platform::write_log(std::string_view line) {
    if (log_) log_->write(line);
    else std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void DesktopPlatform::launch_browser(const std::string& url) {
    // Everything the children need is made before fork: between fork and exec only
    // async-signal-safe calls are safe (another thread may hold the allocator's lock).
    std::string program = "xdg-open";
    std::string address = url;
    char* const argv[] = {program.data(), address.data(), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        write_log(could_not_open(url, "no pipe for the launcher", errno));
        return;
    }

    // Double fork: the middle process exits at once and is reaped here, so the browser is
    // adopted by init and never lingers as our zombie, and we never wait on the browser.
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(report[0]);
        const pid_t launcher = ::fork();
        if (launcher == 0) {
            ::execvp(argv[0], argv);
            fail_in_child(report[1], LaunchStep::exec);
        }
        if (launcher < 0) fail_in_child(report[1], LaunchStep::fork);
        ::_exit(0);
    }
    const int fork_error = errno;
    ::close(report[1]);
    if (middle < 0) {
        ::close(report[0]);
        write_log(could_not_open(url, "fork failed", fork_error));
        return;
    }
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when xdg-open starts (close-on-exec), so this read
    // returns as soon as the exec has happened or failed.
    int failure[2] = {0, 0};
    ssize_t got = 0;
    while ((got = ::read(report[0], failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got != static_cast<ssize_t>(sizeof failure)) return;
    const bool exec_failed = failure[0] == static_cast<int>(LaunchStep::exec);
    write_log(could_not_open(url, exec_failed ? "xdg-open could not be run" : "fork failed", failure[1]));
}

}  // namespace engine
