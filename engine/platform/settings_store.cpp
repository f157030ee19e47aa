#include "engine/platform/settings_store.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file layout: this header line, one "key=value" line per key sorted by key, then
// "checksum <16 hex digits>" holding the FNV-1a 64 hash of every byte before that line.
constexpr std::string_view header_line = "# wildscope settings v1";
constexpr std::string_view checksum_prefix = "checksum ";
// A settings file is a few kilobytes; anything past 16 MiB is not one of ours.
constexpr off_t largest_file = off_t{16} << 20;

// A line for the log; `warn` also puts it on stderr whether or not the log is verbose.
void report(Log* log, std::string_view line, bool warn = false) {
    if (!log) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    else if (warn) log->warn(line);
    else log->write(line);
}

std::string system_error_text(int error) { return std::error_code(error, std::generic_category()).message(); }

// Why a save failed: a short reason a player can read ("No space left on device") and the
// step and path behind it for the log.
struct SaveFailure {
    std::string reason;
    std::string detail;
};

// Fills `failure` from errno (read before anything else can change it); always false.
bool fail(SaveFailure& failure, std::string_view step, const std::string& path) {
    const int error = errno;
    failure.reason = system_error_text(error);
    failure.detail = std::string(step) + " " + path + " failed: " + failure.reason;
    return false;
}

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keys stay readable (UTF-8 is kept as it is); '\', '=' and control bytes are escaped so a
// key can never end its line or its key part early.
void append_escaped_key(std::string& out, std::string_view key) {
    static constexpr char digits[] = "0123456789ABCDEF";
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '=') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (is_control(byte)) {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xf];
        } else {
            out += c;
        }
    }
}

// One "key=value" line, or nothing when the line is not one.
std::optional<std::pair<std::string, int>> parse_entry(std::string_view line) {
    std::string key;
    std::size_t i = 0;
    for (; i < line.size() && line[i] != '='; ++i) {
        const char c = line[i];
        if (is_control(static_cast<unsigned char>(c))) return std::nullopt;
        if (c != '\\') {
            key += c;
            continue;
        }
        if (++i == line.size()) return std::nullopt;
        switch (line[i]) {
        case '\\': key += '\\'; break;
        case '=': key += '='; break;
        case 'n': key += '\n'; break;
        case 'x': {
            const int high = i + 2 < line.size() ? hex_digit(line[i + 1]) : -1;
            const int low = high >= 0 ? hex_digit(line[i + 2]) : -1;
            if (low < 0) return std::nullopt;
            key += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    if (key.empty() || i == line.size()) return std::nullopt;
    const std::string_view digits = line.substr(i + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return std::pair{std::move(key), value};
}

// What could be read from a settings file, and why it is not good ("" when it is).
struct Reading {
    std::vector<std::pair<std::string, int>> values;
    std::string problem;
};

Reading read_settings(std::string_view bytes) {
    Reading reading;
    // The first fault found names the damage; the readable lines are kept regardless.
    const auto note = [&reading](std::string problem) {
        if (reading.problem.empty()) reading.problem = std::move(problem);
    };
    if (bytes.empty()) {
        reading.problem = "the file is empty";
        return reading;
    }
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return c != '\n' && is_control(static_cast<unsigned char>(c)); }))
        note("it is not a text file");

    // A last line without its newline was cut short: its value may have lost digits.
    const std::string_view whole = bytes.substr(0, bytes.rfind('\n') + 1);
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < whole.size();) {
        const std::size_t end = whole.find('\n', start);
        lines.push_back(whole.substr(start, end - start));
        start = end + 1;
    }
    if (whole.size() != bytes.size()) note("it was cut short in the middle of a line");

    const bool has_checksum = !lines.empty() && lines.back().starts_with(checksum_prefix) &&
                              lines.back().find('=') == std::string_view::npos;
    if (has_checksum) {
        const std::string_view hex = lines.back().substr(checksum_prefix.size());
        std::uint64_t stored = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), stored, 16);
        const auto covered = static_cast<std::size_t>(lines.back().data() - whole.data());
        if (error != std::errc{} || end != hex.data() + hex.size() || stored != fnv1a(whole.substr(0, covered)))
            note("its checksum does not match");
        lines.pop_back();
    } else {
        note("it has no checksum line, so it was cut short");
    }

    std::size_t first_entry = 0;
    if (!lines.empty() && lines.front() == header_line) first_entry = 1;
    else note("its first line is not the settings header");
    for (std::size_t i = first_entry; i < lines.size(); ++i) {
        if (auto entry = parse_entry(lines[i])) reading.values.push_back(std::move(*entry));
        else note("line " + std::to_string(i + 1) + " is not a key=value line");
    }
    return reading;
}

// The file's bytes; `missing` when there is no such file (a fresh install).
struct FileBytes {
    bool missing = false;
    std::string bytes;
    std::string error;  // why it could not be read ("" when it was)
};

FileBytes read_file(const fs::path& path) {
    FileBytes file;
    // Non-blocking, so that a FIFO or a device in the file's place cannot stall the start; it is
    // then refused below as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A folder that is not there, or a file where the folder should be: nothing saved yet.
        if (errno == ENOENT || errno == ENOTDIR) file.missing = true;
        else file.error = "it cannot be read: " + system_error_text(errno);
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) file.error = "it is not a regular file";
    else if (info.st_size > largest_file) file.error = "it is far too large";
    char buffer[8192];
    while (file.error.empty()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n > 0) file.bytes.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR) file.error = "it cannot be read: " + system_error_text(errno);
    }
    ::close(fd);
    return file;
}

// A new file beside its target, flushed to disk, that replaces the target on commit. Until
// then the target is untouched, and a replacement never committed is removed again.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile() {
        if (!temp_.empty()) ::unlink(temp_.c_str());
    }

    bool write(const fs::path& target, std::string_view bytes, SaveFailure& failure) {
        target_ = target;
        std::string name = target.string() + std::string(temp_infix) + "XXXXXX";
        const int fd = ::mkstemp(name.data());
        if (fd < 0) return fail(failure, "creating", name);
        temp_ = name;
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) errno = ENOSPC;  // a write that makes no progress is a full disk
            if (n <= 0) return close_and_fail(fd, "writing", failure);
            done += static_cast<std::size_t>(n);
        }
        if (::fsync(fd) != 0) return close_and_fail(fd, "flushing", failure);
        if (::close(fd) != 0) return fail(failure, "closing", temp_);
        return true;
    }

    bool commit(SaveFailure& failure) {
        if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(failure, "replacing", target_.string());
        temp_.clear();
        return true;
    }

    // What sits between a target's name and the six random characters of its temporary file.
    static constexpr std::string_view temp_infix = ".tmp-";

private:
    bool close_and_fail(int fd, std::string_view step, SaveFailure& failure) const {
        fail(failure, step, temp_);
        ::close(fd);
        return false;
    }

    fs::path target_;
    std::string temp_;
};

// Makes the renames in the folder durable.
bool sync_folder(const fs::path& folder, SaveFailure& failure) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (!synced) fail(failure, "flushing the folder", folder.string());
    if (fd >= 0) ::close(fd);
    return synced;
}

fs::path backup_of(const fs::path& file) { return file.string() + ".bak"; }

std::string settings_text(const std::vector<std::pair<std::string, int>>& sorted_values) {
    std::string text(header_line);
    text += '\n';
    for (const auto& [key, value] : sorted_values) {
        append_escaped_key(text, key);
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    char checksum[40];
    std::snprintf(checksum, sizeof checksum, "%.*s%016" PRIx64 "\n", static_cast<int>(checksum_prefix.size()),
                  checksum_prefix.data(), fnv1a(text));
    return text + checksum;
}

fs::path folder_of(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Replaces the file with `bytes`, and the backup with `previous` (the file's current bytes,
// "" when there is none). Both new files are complete on disk before either rename, so at
// every moment the file is the old one or the new one and the backup is a good older one.
bool write_through(const fs::path& file, std::string_view previous, std::string_view bytes, SaveFailure& failure) {
    const fs::path folder = folder_of(file);
    std::error_code created;
    fs::create_directories(folder, created);
    if (created) {
        std::error_code ignored;
        const bool taken = fs::exists(folder, ignored) && !fs::is_directory(folder, ignored);
        failure.reason = taken ? folder.string() + " is not a folder" : created.message();
        failure.detail = "cannot create the folder " + folder.string() + ": " + created.message();
        return false;
    }
    ReplacementFile backup, current;
    const bool rotate = !previous.empty();
    if (rotate && !backup.write(backup_of(file), previous, failure)) return false;
    if (!current.write(file, bytes, failure)) return false;
    if (rotate && !backup.commit(failure)) return false;
    return current.commit(failure) && sync_folder(folder, failure);
}

// Temporary files of saves that a kill or a power cut stopped before their rename:
// "settings.txt.tmp-XXXXXX" and "settings.txt.bak.tmp-XXXXXX" (mkstemp's six characters).
// Only those older than a minute are removed, so that a save another copy of the game is
// making at this moment (it takes milliseconds) keeps its file.
void remove_stale_temp_files(const fs::path& file) {
    constexpr auto stale_after = std::chrono::minutes(1);
    const std::string name = file.filename().string();
    const auto is_temp_of = [](std::string_view candidate, const std::string& target) {
        const std::string prefix = target + std::string(ReplacementFile::temp_infix);
        return candidate.size() == prefix.size() + 6 && candidate.starts_with(prefix);
    };
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (const auto& entry : fs::directory_iterator(folder_of(file), error)) {
        const std::string candidate = entry.path().filename().string();
        if (!is_temp_of(candidate, name) && !is_temp_of(candidate, backup_of(name).string())) continue;
        std::error_code ignored;
        if (!entry.is_regular_file(ignored) || now - entry.last_write_time(ignored) < stale_after) continue;
        fs::remove(entry.path(), ignored);
    }
}

// The damaged files kept aside beside `file` ("settings.txt.damaged-*").
std::vector<fs::path> kept_damaged(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".damaged-";
    std::vector<fs::path> kept;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_of(file), error))
        if (entry.path().filename().string().starts_with(prefix)) kept.push_back(entry.path());
    return kept;
}

// An earlier "settings.txt.damaged-*" name of this very file, when a save that should have
// replaced it failed (a full disk): keeping it once is enough.
std::optional<fs::path> already_kept(const fs::path& file) {
    struct stat damaged {};
    if (::stat(file.c_str(), &damaged) != 0) return std::nullopt;
    for (const fs::path& path : kept_damaged(file)) {
        struct stat kept {};
        if (::stat(path.c_str(), &kept) == 0 && kept.st_dev == damaged.st_dev && kept.st_ino == damaged.st_ino)
            return path;
    }
    return std::nullopt;
}

// Keeps a damaged file under a name no earlier one has ("settings.txt.damaged-<unix seconds>",
// then "-1", "-2"...). A hard link leaves the file in place until the good one replaces it,
// so a crash in between still finds something to recover; where links are not possible (a
// folder in the file's place, a file system without them) it is renamed instead.
std::optional<fs::path> move_aside(const fs::path& file, std::string& error) {
    if (auto kept = already_kept(file)) return kept;
    const std::string stem = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
    for (int n = 0; n < 1000; ++n) {
        const fs::path aside = n == 0 ? stem : stem + "-" + std::to_string(n);
        if (::link(file.c_str(), aside.c_str()) == 0) return aside;
        const int link_error = errno;
        std::error_code ignored;
        if (link_error == EEXIST || fs::symlink_status(aside, ignored).type() != fs::file_type::not_found) continue;
        if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        error = system_error_text(errno);
        return std::nullopt;
    }
    error = "too many damaged files are already kept";
    return std::nullopt;
}

}  // namespace

const int* SettingsStore::Table::find(std::string_view key) const {
    const std::size_t index = index_of(key);
    return index == std::string_view::npos ? nullptr : &entries_[index].second;
}

bool SettingsStore::Table::assign(std::string_view key, int value) {
    if (const std::size_t index = index_of(key); index != std::string_view::npos) {
        const bool changed = entries_[index].second != value;
        entries_[index].second = value;
        return changed;
    }
    entries_.emplace_back(std::string(key), value);
    if (entries_.size() * 2 <= slots_.size()) {
        place(entries_.size() - 1);
    } else {
        slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), Slot{});
        for (std::size_t i = 0; i < entries_.size(); ++i) place(i);
    }
    return true;
}

void SettingsStore::Table::clear() {
    entries_.clear();
    slots_.clear();
}

std::size_t SettingsStore::Table::index_of(std::string_view key) const {
    if (slots_.empty()) return std::string_view::npos;
    const std::size_t hash = std::hash<std::string_view>{}(key);
    const std::size_t mask = slots_.size() - 1;
    // Never endless: the table is at most half full, so an empty slot always ends the probe.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.position == 0) return std::string_view::npos;
        if (slot.hash == hash && entries_[slot.position - 1].first == key) return slot.position - 1;
    }
}

void SettingsStore::Table::place(std::size_t index) {
    const std::size_t hash = std::hash<std::string_view>{}(entries_[index].first);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].position != 0) i = (i + 1) & mask;
    slots_[i] = Slot{hash, static_cast<std::uint32_t>(index + 1)};
}

int SettingsStore::get(std::string_view key) const {
    const int* value = values_.find(key);
    return value ? *value : 0;
}

bool SettingsStore::contains(std::string_view key) const { return values_.find(key) != nullptr; }

void SettingsStore::set(std::string_view key, int value) {
    if (key.empty()) {
        report(log_, "settings: refused to store a value under an empty key");
        return;
    }
    // Code that stores the same value every frame must not rewrite the file (and push the
    // previous version out of the backup) every frame; a failed save is still retried.
    if (!values_.assign(key, value) && saved()) return;
    if (persistent()) save();
}

void SettingsStore::set_together(std::initializer_list<std::pair<std::string_view, int>> values) {
    for (const auto& [key, value] : values) {
        if (key.empty()) {
            report(log_, "settings: refused to store values together under an empty key");
            return;
        }
    }
    bool changed = false;
    for (const auto& [key, value] : values) changed = values_.assign(key, value) || changed;
    if (!changed && saved()) return;
    if (persistent()) save();
}

std::vector<std::pair<std::string, int>> SettingsStore::sorted() const {
    std::vector<std::pair<std::string, int>> pairs = values_.entries();
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

bool SettingsStore::open(const fs::path& file, Log& log) {
    file_ = file;
    log_ = &log;
    values_.clear();
    file_bytes_.clear();
    save_problem_.clear();
    recovery_.clear();
    remove_stale_temp_files(file);

    const auto load = [this](const Reading& reading) {
        for (const auto& [key, value] : reading.values) values_.assign(key, value);
    };
    FileBytes current = read_file(file);
    if (current.missing) {
        // No file, but a damaged one kept aside: an earlier start renamed it away and then could
        // not write a good one (a full disk). The backup holds the progress, not a fresh install.
        if (kept_damaged(file).empty()) return true;
        const FileBytes backup_file = read_file(backup_of(file));
        const Reading from_backup = backup_file.missing || !backup_file.error.empty() ? Reading{{}, "unreadable"}
                                                                                     : read_settings(backup_file.bytes);
        if (!from_backup.problem.empty()) return true;
        load(from_backup);
        recovery_ = "restored from the backup";
        report(log_, "settings: " + file.string() + " is missing beside a damaged file kept aside; restored the settings from the backup " + backup_of(file).string(), true);
        save();
        return false;
    }
    Reading reading = current.error.empty() ? read_settings(current.bytes) : Reading{{}, current.error};
    if (reading.problem.empty()) {
        load(reading);
        file_bytes_ = std::move(current.bytes);
        return true;
    }

    std::string line = "settings: " + file.string() + " is damaged (" + reading.problem + ")";
    std::string error;
    if (const auto aside = move_aside(file, error)) line += "; kept it as " + aside->string();
    else line += "; could not keep it aside (" + error + ")";

    const fs::path backup = backup_of(file);
    const FileBytes backup_file = read_file(backup);
    const Reading from_backup = backup_file.missing        ? Reading{{}, "there is none"}
                                : backup_file.error.empty() ? read_settings(backup_file.bytes)
                                                            : Reading{{}, backup_file.error};
    if (from_backup.problem.empty()) {
        load(from_backup);
        line += "; restored the settings from the backup " + backup.string();
        recovery_ = "restored from the backup";
    } else {
        load(reading);
        recovery_ = "kept what could still be read";
        line += "; kept the " + std::to_string(values_.entries().size()) + " keys it could read (" +
                (backup_file.missing ? "there is no backup" : "the backup " + backup.string() + " is damaged too: " + from_backup.problem) + ")";
    }
    report(log_, line, true);
    // A good file again, so the next start is clean. The backup is left as it is.
    save();
    return false;
}

// One warning when saving starts to fail and one when it works again, however many sets
// fail in between (a full disk fails every one of them).
bool SettingsStore::save() {
    std::string bytes = settings_text(sorted());
    SaveFailure failure;
    if (write_through(file_, file_bytes_, bytes, failure)) {
        file_bytes_ = std::move(bytes);
        if (!saved()) report(log_, "settings: progress is saved again to " + file_.string(), true);
        save_problem_.clear();
        return true;
    }
    if (saved())
        report(log_, "settings: cannot save progress to " + file_.string() + " (" + failure.detail +
                         "); the previous file is kept and every change tries again", true);
    save_problem_ = failure.reason.empty() ? "unknown error" : failure.reason;
    return false;
}

fs::path data_folder(const fs::path& override_folder) {
    if (!override_folder.empty()) return override_folder;
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "wildscope";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "";
    }
    return fs::path(home) / ".local" / "share" / "wildscope";
}

}  // namespace engine
