// The persistent settings store: integer values under string keys, served from
// memory and written through to one text file on every set. The file is
// replaced atomically and ends with a checksum line; the previous good file is
// kept as a backup, and a damaged file is moved aside and recovered from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Log;

class SettingsStore {
public:
    // The stored value, or 0 for a key never set. No file access.
    int get(std::string_view key) const;
    // True when the key was ever set (a 0 that was written, not one that was never there).
    bool contains(std::string_view key) const;
    // Stores the value; with a file attached, writes the file through at once. An empty key is
    // refused with a log line.
    void set(std::string_view key, int value);
    // Stores several values, in the given order, with one write of the file: after a crash the
    // file holds all of them or none (a purchase's lowered cash and the key it bought).
    // Refused whole, with a log line, when a key is empty.
    void set_together(std::initializer_list<std::pair<std::string_view, int>> values);

    // Loads the file (recovering from damage as described above) and writes through to it
    // from now on. The folder is created on the first write; temporary files that a killed
    // save left beside the file are removed. Failing saves and recoveries are warned about
    // (Log::warn) once each. Returns false when the file was
    // damaged or unreadable (the log says what was done).
    bool open(const std::filesystem::path& file, Log& log);
    bool persistent() const { return !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    // False after a write that failed (the next set tries again).
    bool saved() const { return save_problem_.empty(); }
    // Why the latest write failed, short enough to show a player ("No space left on
    // device"); "" while saving works.
    const std::string& save_problem() const { return save_problem_; }
    // What the last open did about a damaged file, short enough to show a player ("restored
    // from the backup"); "" when the file opened cleanly or was missing.
    const std::string& recovery() const { return recovery_; }

    // Every key and value, sorted by key (scripts' dumps).
    std::vector<std::pair<std::string, int>> sorted() const;

private:
    // The keys and values in the order they came, with an open-addressing index over them (a
    // power-of-two table of hashes and positions, at most half full): a lookup is one hash,
    // usually one string compare, and never allocates.
    class Table {
    public:
        // The value under the key, or null.
        const int* find(std::string_view key) const;
        // Stores the value; false when the key already held exactly this value.
        bool assign(std::string_view key, int value);
        void clear();
        const std::vector<std::pair<std::string, int>>& entries() const { return entries_; }

    private:
        struct Slot {
            std::size_t hash = 0;
            std::uint32_t position = 0;  // 1 + the entry's index; 0 marks an empty slot
        };
        std::size_t index_of(std::string_view key) const;  // npos when absent
        void place(std::size_t index);

        std::vector<std::pair<std::string, int>> entries_;
        std::vector<Slot> slots_;
    };
    bool save();

    Table values_;
    std::filesystem::path file_;
    // The bytes of the good file now on disk ("" when none): they become the backup when the
    // next save replaces the file.
    std::string file_bytes_;
    Log* log_ = nullptr;
    std::string save_problem_;
    std::string recovery_;
};

// The data folder: the override when given, else $XDG_DATA_HOME/wildscope, else
// ~/.local/share/wildscope. Not created here.
std::filesystem::path data_folder(const std::filesystem::path& override_folder = {});

}  // namespace engine
