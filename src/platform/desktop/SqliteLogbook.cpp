#include "platform/desktop/SqliteLogbook.h"

#include "engine/core/LogbookFormat.h"

#include <cstdlib>
#include <ctime>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace engine {

namespace {

constexpr int kBusyMilliseconds = 2000; // another program's write is short; a held lock is not

// Each step brings a file of the version before it to its own version, in order from 1.
constexpr const char* kMigrations[] = {
    // 1: the challenges and the zones entered during them
    "CREATE TABLE challenges ("
    " id INTEGER PRIMARY KEY, finished_at TEXT NOT NULL, visit_start TEXT NOT NULL,"
    " airport TEXT NOT NULL, challenge INTEGER NOT NULL, clearance TEXT NOT NULL,"
    " verdict TEXT NOT NULL, taxi_errors INTEGER NOT NULL, incursions INTEGER NOT NULL,"
    " seconds REAL NOT NULL, view TEXT NOT NULL, time_of_day TEXT NOT NULL,"
    " path TEXT NOT NULL, cleared TEXT NOT NULL);"
    "CREATE TABLE zone_entries ("
    " challenge_id INTEGER NOT NULL REFERENCES challenges(id), seq INTEGER NOT NULL,"
    " kind TEXT NOT NULL, zone TEXT NOT NULL, x REAL NOT NULL, z REAL NOT NULL);"
    "CREATE INDEX challenges_by_airport ON challenges(airport, challenge);"
    "CREATE INDEX zone_entries_by_challenge ON zone_entries(challenge_id);",
    // 2: the readback results, where readback practice was on (JSON; NULL without)
    "ALTER TABLE challenges ADD COLUMN readback TEXT;",
};
static_assert(std::size(kMigrations) == SqliteLogbook::kSchemaVersion);

bool isBroken(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string describe(sqlite3* db, int code) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// One statement, stepped until done; its result code.
int run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return code_ == SQLITE_OK; }
    int code() const { return code_; }
    sqlite3_stmt* get() { return stmt_; }
    void text(int i, const std::string& value) {
        sqlite3_bind_text(stmt_, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    std::string column(int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return text ? text : "";
    }
    // SQLITE_ROW or SQLITE_DONE; anything else is kept as the code.
    int step() {
        const int result = sqlite3_step(stmt_);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            code_ = result;
        return result;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

int userVersion(sqlite3* db, int& version) {
    Statement statement(db, "PRAGMA user_version");
    if (statement.ok() && statement.step() == SQLITE_ROW)
        version = sqlite3_column_int(statement.get(), 0);
    return statement.code();
}

// "ok" for a whole file; SQLite's first complaint otherwise.
int quickCheck(sqlite3* db, std::string& result) {
    Statement statement(db, "PRAGMA quick_check(1)");
    if (statement.ok() && statement.step() == SQLITE_ROW)
        result = statement.column(0);
    return statement.code();
}

int migrate(sqlite3* db, int from) {
    for (int version = from; version < SqliteLogbook::kSchemaVersion; ++version) {
        const std::string step = std::string("BEGIN IMMEDIATE;") + kMigrations[version] +
                                 "PRAGMA user_version = " + std::to_string(version + 1) + ";COMMIT;";
        if (const int code = run(db, step.c_str()); code != SQLITE_OK) {
            run(db, "ROLLBACK");
            return code;
        }
    }
    return SQLITE_OK;
}

std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

} // namespace

std::filesystem::path SqliteLogbook::userPath() {
    std::filesystem::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return data / "holdshort" / "logbook.sqlite";
}

SqliteLogbook::SqliteLogbook(std::filesystem::path path) : path_(std::move(path)) {
    thread_ = std::thread([this] { writeLoop(); });
}

SqliteLogbook::~SqliteLogbook() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    closeFile();
}

std::vector<LogbookEntry> SqliteLogbook::readAll(std::string& problem) {
    std::lock_guard lock(mutex_); // the thread writes nothing before the file is open
    std::vector<LogbookEntry> entries;
    if (path_.empty()) {
        problem = "no folder for the logbook: neither XDG_DATA_HOME nor HOME is set; nothing is kept";
        return entries;
    }
    Opened opened = openFile(problem);
    if (opened == Opened::Ready && !readEntries(entries, problem))
        opened = Opened::Broken;
    if (opened == Opened::Broken) {
        const std::string why = problem;
        closeFile();
        entries.clear();
        const std::string aside = moveAside();
        problem.clear();
        if (aside.empty()) {
            problem = "cannot be read (" + why + ") nor moved aside; nothing is kept";
            return entries;
        }
        opened = openFile(problem);
        const std::string begun = opened == Opened::Ready ? "a new logbook begun" : problem;
        problem = "cannot be read (" + why + "): moved aside to " + aside + ", " + begun;
    }
    if (opened == Opened::Unwritable && !db_)
        readUnwritable(entries);
    writable_ = opened == Opened::Ready;
    saidLost_ = !writable_; // the reason is said now; lost entries need not say it again
    return entries;
}

SqliteLogbook::Opened SqliteLogbook::openFile(std::string& problem) {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    const int code =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        problem = "cannot open: " + describe(db_, code) + "; this run's challenges are not kept";
        closeFile();
        return Opened::Unwritable;
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    return prepare(problem);
}

// Checks the open file and brings its schema up to date. A file held by another program stays
// open: the writes to come try again.
SqliteLogbook::Opened SqliteLogbook::prepare(std::string& problem) {
    std::string check;
    int code = quickCheck(db_, check);
    if (isBroken(code) || (code == SQLITE_OK && check != "ok")) {
        problem = code == SQLITE_OK ? check : describe(db_, code);
        return Opened::Broken;
    }
    int version = 0;
    if (code == SQLITE_OK)
        code = userVersion(db_, version);
    if (code == SQLITE_OK && version > kSchemaVersion) {
        problem = "made by a newer Holdshort (version " + std::to_string(version) +
                  "); left as it is, this run's challenges are not kept";
        closeFile();
        return Opened::Unwritable;
    }
    if (code == SQLITE_OK)
        code = run(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    if (code == SQLITE_OK)
        code = migrate(db_, version);
    if (isBroken(code)) {
        problem = describe(db_, code);
        return Opened::Broken;
    }
    if (code != SQLITE_OK) {
        const int primary = code & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            problem =
                "cannot be written: " + describe(db_, code) + "; challenges are kept again once it can be";
            return Opened::Unwritable; // held by another program: stays open for the writes to come
        }
        problem = "cannot be written: " + describe(db_, code) + "; this run's challenges are not kept";
        closeFile();
        return Opened::Unwritable;
    }
    return Opened::Ready;
}

bool SqliteLogbook::readEntries(std::vector<LogbookEntry>& entries, std::string& problem) {
    Statement rows(db_, "SELECT id, finished_at, visit_start, airport, challenge, clearance, verdict,"
                        " taxi_errors, incursions, seconds, view, time_of_day, path, cleared, readback"
                        " FROM challenges ORDER BY id");
    Statement zones(db_, "SELECT kind, zone, x, z FROM zone_entries WHERE challenge_id = ? ORDER BY seq");
    if (!rows.ok() || !zones.ok()) {
        problem = describe(db_, rows.ok() ? zones.code() : rows.code());
        return false;
    }
    while (rows.step() == SQLITE_ROW) {
        sqlite3_stmt* r = rows.get();
        LogbookEntry e;
        e.finishedAt = rows.column(1);
        e.visitStart = rows.column(2);
        e.airport = rows.column(3);
        e.level = sqlite3_column_int(r, 4);
        e.clearance = rows.column(5);
        e.verdict = rows.column(6);
        e.taxiErrors = sqlite3_column_int(r, 7);
        e.incursions = sqlite3_column_int(r, 8);
        e.seconds = sqlite3_column_double(r, 9);
        e.view = rows.column(10);
        e.timeOfDay = rows.column(11);
        if (!pathFromJson(rows.column(12), e.path) || !clearedFromJson(rows.column(13), e.cleared)) {
            problem =
                "challenge " + std::to_string(sqlite3_column_int64(r, 0)) + " has a path that is not a path";
            return false;
        }
        if (sqlite3_column_type(r, 14) != SQLITE_NULL)
            e.readback = rows.column(14);
        sqlite3_reset(zones.get());
        sqlite3_bind_int64(zones.get(), 1, sqlite3_column_int64(r, 0));
        while (zones.step() == SQLITE_ROW)
            e.events.push_back({zones.column(0),
                                zones.column(1),
                                {static_cast<float>(sqlite3_column_double(zones.get(), 2)),
                                 static_cast<float>(sqlite3_column_double(zones.get(), 3))}});
        entries.push_back(std::move(e));
    }
    if (rows.code() != SQLITE_OK || zones.code() != SQLITE_OK) {
        const int code = rows.code() != SQLITE_OK ? rows.code() : zones.code();
        problem = describe(db_, code);
        if (isBroken(code))
            return false;
        entries.clear(); // held by another program: nothing read this time
    }
    return true;
}

// A file that cannot be opened for writing (a read-only folder) may still be read as it is on
// disk, without journal or locks, so that the player's progress shows.
void SqliteLogbook::readUnwritable(std::vector<LogbookEntry>& entries) {
    std::error_code error;
    if (!std::filesystem::exists(path_, error))
        return;
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(path_, error).string())
        uri += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
    if (sqlite3_open_v2((uri + "?immutable=1").c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK) {
        std::string ignored;
        if (!readEntries(entries, ignored))
            entries.clear();
    }
    closeFile();
}

// The unreadable file and its journals go beside it, with the date and time in the name.
std::string SqliteLogbook::moveAside() {
    std::filesystem::path aside = path_;
    aside.replace_filename(path_.stem().string() + "-unreadable-" + stamp() + path_.extension().string());
    std::error_code error;
    std::filesystem::rename(path_, aside, error);
    if (error)
        return {};
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = path_, to = aside;
        from += journal;
        to += journal;
        std::filesystem::rename(from, to, error);
    }
    return aside.string();
}

void SqliteLogbook::closeFile() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteLogbook::append(const LogbookEntry& entry) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(entry);
    }
    wake_.notify_one();
}

void SqliteLogbook::flush() {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::string SqliteLogbook::takeProblem() {
    std::lock_guard lock(mutex_);
    return std::exchange(problem_, {});
}

void SqliteLogbook::writeLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty())
            return; // stopping, with everything written
        LogbookEntry entry = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        write(entry);
        lock.lock();
        writing_ = false;
        drained_.notify_all();
    }
}

// One transaction: the challenge and the zones entered during it, or nothing.
void SqliteLogbook::write(const LogbookEntry& e) {
    if (std::string why; !writable_ && (!db_ || prepare(why) != Opened::Ready)) {
        lose(e, db_ ? why : "the logbook could not be opened");
        return;
    }
    writable_ = true;
    int code = run(db_, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK) {
        Statement row(db_, "INSERT INTO challenges (finished_at, visit_start, airport, challenge, clearance,"
                           " verdict, taxi_errors, incursions, seconds, view, time_of_day, path, cleared,"
                           " readback) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        if (row.ok()) {
            row.text(1, e.finishedAt);
            row.text(2, e.visitStart);
            row.text(3, e.airport);
            sqlite3_bind_int(row.get(), 4, e.level);
            row.text(5, e.clearance);
            row.text(6, e.verdict);
            sqlite3_bind_int(row.get(), 7, e.taxiErrors);
            sqlite3_bind_int(row.get(), 8, e.incursions);
            sqlite3_bind_double(row.get(), 9, e.seconds);
            row.text(10, e.view);
            row.text(11, e.timeOfDay);
            row.text(12, pathToJson(e.path));
            row.text(13, clearedToJson(e.cleared));
            if (e.readback)
                row.text(14, *e.readback);
            row.step();
        }
        code = row.code();
    }
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
    if (code == SQLITE_OK) {
        Statement zone(db_,
                       "INSERT INTO zone_entries (challenge_id, seq, kind, zone, x, z) VALUES (?,?,?,?,?,?)");
        for (size_t i = 0; zone.ok() && zone.code() == SQLITE_OK && i < e.events.size(); ++i) {
            sqlite3_reset(zone.get());
            sqlite3_bind_int64(zone.get(), 1, id);
            sqlite3_bind_int(zone.get(), 2, static_cast<int>(i));
            zone.text(3, e.events[i].kind);
            zone.text(4, e.events[i].zone);
            sqlite3_bind_double(zone.get(), 5, e.events[i].at.x);
            sqlite3_bind_double(zone.get(), 6, e.events[i].at.y);
            zone.step();
        }
        code = zone.code();
    }
    if (code == SQLITE_OK)
        code = run(db_, "COMMIT");
    if (code != SQLITE_OK) {
        const std::string why = describe(db_, code);
        run(db_, "ROLLBACK");
        lose(e, why);
    }
}

void SqliteLogbook::lose(const LogbookEntry& e, const std::string& why) {
    std::lock_guard lock(mutex_);
    if (saidLost_)
        return;
    saidLost_ = true;
    problem_ = "challenge " + std::to_string(e.level) + " at " + e.airport + " was not kept (" + why +
               "); the game goes on, and later challenges are kept when they can be";
}

} // namespace engine
