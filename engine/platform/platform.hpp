// What the game asks of the operating system: opening a web page, quitting,
// the screen-sleep timeout and the busy indicator. The headless platform only
// records and logs; the desktop window overrides what it can really do.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Log;

enum class BusyStyle { large, small };

class Platform {
public:
    virtual ~Platform() = default;

    // Set by the runtime; every platform message goes to this log.
    void attach_log(Log& log) { log_ = &log; }

    // Opens an http or https address in the user's browser; anything else is refused with a
    // log line. Failures are logged, never fatal.
    void open_url(std::string_view url);
    // The last address open_url accepted ("" when none).
    const std::string& last_url() const { return last_url_; }

    // The folder the game keeps its files in (the settings file, screenshots); empty when it
    // keeps none, as in tests that do not give one.
    void set_data_folder(std::filesystem::path folder) { data_folder_ = std::move(folder); }
    const std::filesystem::path& data_folder() const { return data_folder_; }

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Seconds before the screen may sleep; -1 never sleeps.
    virtual void set_screen_sleep_timeout(int seconds) { screen_sleep_timeout_ = seconds; }
    int screen_sleep_timeout() const { return screen_sleep_timeout_; }

    // Shown until the next scene replaces it (the runtime clears it after a load).
    void show_busy_indicator(BusyStyle style) { busy_ = style; }
    void clear_busy_indicator() { busy_.reset(); }
    std::optional<BusyStyle> busy_indicator() const { return busy_; }

protected:
    // Starts the browser on an address already checked to be http or https.
    // The headless platform only logs it.
    virtual void launch_browser(const std::string& url);
    void write_log(std::string_view line);

private:
    Log* log_ = nullptr;
    std::string last_url_;
    std::filesystem::path data_folder_;
    bool quit_requested_ = false;
    int screen_sleep_timeout_ = 0;
    std::optional<BusyStyle> busy_;
};

// The desktop's browser launcher: xdg-open through fork and exec with an argument
// vector, never a shell.
class DesktopPlatform : public Platform {
protected:
    void launch_browser(const std::string& url) override;
};

}  // namespace engine
