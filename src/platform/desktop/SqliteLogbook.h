// The player's logbook on the desktop: an SQLite database in the user's data folder,
// $XDG_DATA_HOME/holdshort/logbook.sqlite (~/.local/share/holdshort/logbook.sqlite when
// XDG_DATA_HOME is unset or not an absolute path).
//
// Each challenge is written in one transaction on a thread of the store's own, in WAL mode, so a
// process killed in the middle of a write loses that challenge only, and the game's frames never
// wait for the disk. The schema has a version (SQLite's user_version); a file of an older version
// is brought up to date step by step when it is opened. A file that is not a readable database is
// moved aside with the date and time in its name and a new one begun; a database that cannot be
// written (a full disk, a read-only folder, another program holding it) loses the entries that
// could not be written, and says so once.
#pragma once

#include "engine/core/LogbookStore.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class SqliteLogbook : public LogbookStore {
public:
    // The version a file has once opened here. 1: the first logbook; 2: readback results.
    static constexpr int kSchemaVersion = 2;

    // The database in the user's data folder; an empty path when the environment names no home.
    static std::filesystem::path userPath();

    explicit SqliteLogbook(std::filesystem::path path);
    SqliteLogbook(const SqliteLogbook&) = delete;
    SqliteLogbook& operator=(const SqliteLogbook&) = delete;
    ~SqliteLogbook() override;

    std::vector<LogbookEntry> readAll(std::string& problem) override;
    void append(const LogbookEntry& entry) override;
    void flush() override;
    std::string takeProblem() override;
    std::string name() const override { return path_.string(); }

private:
    enum class Opened { Ready, Broken, Unwritable };
    Opened openFile(std::string& problem);
    Opened prepare(std::string& problem);
    bool readEntries(std::vector<LogbookEntry>& entries, std::string& problem);
    void readUnwritable(std::vector<LogbookEntry>& entries);
    std::string moveAside();
    void closeFile();
    void writeLoop();
    void write(const LogbookEntry& entry);
    void lose(const LogbookEntry& entry, const std::string& why);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;

    std::mutex mutex_;
    std::condition_variable wake_, drained_;
    std::deque<LogbookEntry> queue_;
    bool writing_ = false; // the thread holds an entry taken from the queue
    bool stop_ = false;
    std::string problem_; // for takeProblem
    bool saidLost_ = false;
    std::thread thread_;
};

} // namespace engine
