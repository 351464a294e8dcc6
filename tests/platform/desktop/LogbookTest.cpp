// The player's logbook through the real game: an autopilot visit of CYBW with --logbook, the
// SQLite file read back with SQLite itself. A visit's challenges are there with every field;
// broken, locked, full and read-only databases lose no more than the new entries; a process
// killed during a visit leaves a readable database; a file of the first schema is brought up to
// date; the CSV export reads with Python's csv module.
#include "engine/core/Logbook.h"

#include "challenge/LogbookChart.h"
#include "challenge/LogbookScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/desktop/SqliteLogbook.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"
#include "support/TestRuntime.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kGame = HOLDSHORT_BINARY;

std::string visit(const fs::path& logbook, const std::string& more = "") {
    return kGame + " --headless --autopilot CYBW --seed 1 --logbook '" + logbook.string() + "' " + more;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rows of one query, each column as text ("NULL" for null). `asOnDisk`: the file read without its
// journals, as in a read-only folder.
std::vector<std::vector<std::string>> query(const fs::path& file, const std::string& sql,
                                            bool asOnDisk = false) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    const std::string name = asOnDisk ? "file:" + file.string() + "?immutable=1" : file.string();
    if (sqlite3_open_v2(name.c_str(), &db,
                        asOnDisk ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << file;
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            row.push_back(text ? text : "NULL");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

int challenges(const fs::path& file, bool asOnDisk = false) {
    const auto rows = query(file, "SELECT count(*) FROM challenges", asOnDisk);
    return rows.empty() ? -1 : std::stoi(rows[0][0]);
}

bool wholeDatabase(const fs::path& file, bool asOnDisk = false) {
    const auto rows = query(file, "PRAGMA integrity_check", asOnDisk);
    return rows.size() == 1 && rows[0][0] == "ok";
}

// A visit's logbook, made once and copied where a test needs one of 20 challenges.
const fs::path& oneVisit() {
    static ScratchDir dir("logbook-base");
    static const fs::path file = [] {
        const fs::path book = dir.path / "logbook.sqlite";
        const CommandResult run = runCommand(visit(book));
        EXPECT_EQ(run.code, 0) << run.output;
        return book;
    }();
    return file;
}

// A tmpfs of its own, unmounted with the object. Needs root; the test is skipped without.
class Tmpfs {
public:
    Tmpfs(const fs::path& at, const std::string& size) : at_(at) {
        fs::create_directories(at);
        mounted_ = runCommand("mount -t tmpfs -o size=" + size + " tmpfs '" + at.string() + "'").code == 0;
    }
    ~Tmpfs() {
        if (mounted_)
            runCommand("umount '" + at_.string() + "'");
    }
    bool mounted() const { return mounted_; }
    bool readOnly() { return runCommand("mount -o remount,ro '" + at_.string() + "'").code == 0; }

private:
    fs::path at_;
    bool mounted_ = false;
};

TEST(Logbook, AVisitIsKeptWithEveryField) {
    ScratchDir dir("logbook-visit");
    const fs::path book = dir.path / "logbook.sqlite", debrief = dir.path / "debrief.jsonl";
    const CommandResult run =
        runCommand(visit(book, "--time-of-day night --debrief '" + debrief.string() + "'"));
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(query(book, "PRAGMA user_version")[0][0], "2");
    EXPECT_EQ(query(book, "PRAGMA journal_mode")[0][0], "wal");
    const auto rows =
        query(book, "SELECT id, finished_at, visit_start, airport, challenge, clearance, verdict, "
                    "taxi_errors, incursions, seconds, view, time_of_day, path, readback "
                    "FROM challenges ORDER BY id");
    ASSERT_EQ(rows.size(), 20u);
    std::istringstream lines(readText(debrief));
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        std::string line;
        std::getline(lines, line);
        const nlohmann::json recorded = nlohmann::json::parse(line);
        SCOPED_TRACE("challenge " + r[4]);
        EXPECT_EQ(r[1].size(), 25u) << r[1]; // 2027-01-04T16:05:09+01:00
        EXPECT_EQ(r[2], rows[0][2]) << "one visit";
        EXPECT_EQ(r[3], "CYBW");
        EXPECT_EQ(r[4], std::to_string(i + 1));
        EXPECT_FALSE(r[5].empty());
        EXPECT_EQ(r[6], recorded["verdict"]["mood"]);
        EXPECT_EQ(r[7], std::to_string(recorded["verdict"]["taxiErrors"].get<int>()));
        EXPECT_EQ(r[8], std::to_string(recorded["verdict"]["incursions"].get<int>()));
        EXPECT_GT(std::stod(r[9]), 1.0);
        EXPECT_EQ(r[10], "cockpit");
        EXPECT_EQ(r[11], "night");
        EXPECT_EQ(nlohmann::json::parse(r[12]), recorded["path"]);
        EXPECT_EQ(r[13], "NULL") << "no readback practice";
        const auto zones =
            query(book, "SELECT kind, zone FROM zone_entries WHERE challenge_id = " + r[0] + " ORDER BY seq");
        ASSERT_EQ(zones.size(), recorded["events"].size());
        for (size_t z = 0; z < zones.size(); ++z) {
            EXPECT_EQ(zones[z][0], recorded["events"][z]["kind"]);
            EXPECT_EQ(zones[z][1], recorded["events"][z]["zone"]);
        }
    }
    EXPECT_EQ(rows[0][5], "Runway 17, taxi via Alpha, hold short runway 08");
}

TEST(Logbook, ReadbackPracticeKeepsTheReadbackOfEveryChallenge) {
    ScratchDir dir("logbook-readback");
    const fs::path book = dir.path / "logbook.sqlite", debrief = dir.path / "debrief.jsonl";
    // a faint tone for a readback: heard as nothing, three times, then the challenge goes on
    const fs::path tone = dir.path / "tone.wav";
    ASSERT_EQ(runCommand("sox -n -r 16000 -c 1 '" + tone.string() + "' synth 1.0 sine 300 vol 0.01").code, 0);
    const CommandResult run = runCommand(
        visit(book, "--readback-wav '" + tone.string() + "' --debrief '" + debrief.string() + "'"));
    ASSERT_EQ(run.code, 0) << run.output;
    const auto rows = query(book, "SELECT readback FROM challenges ORDER BY id");
    ASSERT_EQ(rows.size(), 20u);
    std::istringstream lines(readText(debrief));
    for (const auto& row : rows) {
        std::string line;
        std::getline(lines, line);
        ASSERT_NE(row[0], "NULL");
        EXPECT_EQ(nlohmann::json::parse(row[0]), nlohmann::json::parse(line)["readback"]);
    }
}

TEST(Logbook, TestJobsKeepNothingWithoutTheOption) {
    ScratchDir dir("logbook-none");
    const std::string home = "HOME='" + dir.path.string() + "' XDG_DATA_HOME='" + dir.path.string() + "' ";
    for (const char* job : {" --headless --autopilot CYBW --seed 1", " --headless --scene Menu --seconds 2",
                            " --check-content"}) {
        const CommandResult run = runCommand(home + kGame + job);
        EXPECT_EQ(run.code, 0) << job << "\n" << run.output;
    }
    EXPECT_TRUE(fs::is_empty(dir.path)) << "a test job left a logbook";
}

// What a second visit does to a logbook that has gone wrong in one of the ways a disk can.
struct Fault {
    const char* name;
    void (*spoil)(const fs::path& book); // before the visit
    bool movedAside;                     // the old file goes aside, a new logbook gets the visit
    int keptAfter;                       // challenges in the file after the visit
};

void truncate(const fs::path& book) {
    fs::resize_file(book, fs::file_size(book) / 3);
}
void garbage(const fs::path& book) {
    std::ofstream(book, std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a') << "not a logbook";
}

const Fault kFaults[] = {
    {"truncated", truncate, true, 20},
    {"garbage", garbage, true, 20},
};

TEST(Logbook, AnUnreadableDatabaseIsMovedAsideAndANewOneBegun) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        ScratchDir dir("logbook-fault");
        const fs::path book = dir.path / "logbook.sqlite";
        fs::copy_file(oneVisit(), book);
        fault.spoil(book);
        const std::string spoilt = readText(book);
        const CommandResult run = runCommand(visit(book));
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_EQ(count(run.output, "moved aside to"), 1) << run.output;
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir.path))
            if (entry.path().filename().string().starts_with("logbook-unreadable-20"))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readText(aside[0]), spoilt) << "the old file is kept as it was";
        EXPECT_EQ(challenges(book), fault.keptAfter);
        EXPECT_TRUE(wholeDatabase(book));
    }
}

TEST(Logbook, ADatabaseHeldByAnotherProgramLosesOnlyTheNewEntries) {
    ScratchDir dir("logbook-locked");
    const fs::path book = dir.path / "logbook.sqlite";
    fs::copy_file(oneVisit(), book);
    // another program's write transaction, open for the first seconds of the visit
    const std::string holder =
        "(echo 'BEGIN EXCLUSIVE; DELETE FROM zone_entries WHERE 0;'; sleep 6; echo 'COMMIT;') | "
        "sqlite3 '" +
        book.string() + "' & sleep 0.5; ";
    const CommandResult run = runCommand("(" + holder + visit(book) + " 2>&1; wait)");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(count(run.output, "was not kept (database is locked)"), 1) << run.output;
    EXPECT_EQ(count(run.output, "moved aside"), 0);
    const int kept = challenges(book);
    EXPECT_GE(kept, 20) << "the old visit is whole";
    EXPECT_LT(kept, 40) << "the entries written while it was held are lost";
    EXPECT_TRUE(wholeDatabase(book));
}

TEST(Logbook, AFullDiskOrAReadOnlyFolderLosesOnlyTheNewEntries) {
    ScratchDir dir("logbook-mount");
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full");
        const fs::path folder = dir.path / (readOnly ? "ro" : "full"), book = folder / "logbook.sqlite";
        Tmpfs tmpfs(folder, "512k");
        if (!tmpfs.mounted())
            GTEST_SKIP() << "cannot mount a tmpfs (needs root)";
        fs::copy_file(oneVisit(), book);
        if (readOnly)
            ASSERT_TRUE(tmpfs.readOnly());
        else
            runCommand("dd if=/dev/zero of='" + (folder / "filler").string() + "' bs=4k 2>/dev/null");
        const CommandResult run = runCommand(visit(book));
        if (!readOnly)
            fs::remove(folder / "filler"); // room for the reader's shared memory file
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_NE(run.output.find("autopilot CYBW: 20/20 challenges"), std::string::npos)
            << "the game played on";
        EXPECT_EQ(count(run.output, "error: Logbook "), 1) << "said once\n" << run.output;
        EXPECT_EQ(count(run.output, "moved aside"), 0);
        EXPECT_EQ(challenges(book, readOnly), 20) << "the old visit is whole";
        EXPECT_TRUE(wholeDatabase(book, readOnly));
    }
}

// Killed with SIGKILL once the log shows `line`: the database is whole and holds every challenge
// handed over before the kill, but perhaps the last, whose write may have been under way.
struct KillPoint {
    const char* line;
    int handedOver; // challenges handed to the logbook when the line is written
};

TEST(Logbook, AProcessKilledDuringAVisitLosesAtMostTheChallengeBeingWritten) {
    const KillPoint points[] = {
        {"make the textfield_instruction fade out", 0}, // the first finish, before its entry
        {"Logbook: challenge 1 at CYBW handed", 1},
        {"Logbook: challenge 7 at CYBW handed", 7},
        {"Logbook: challenge 19 at CYBW handed", 19},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.line);
        ScratchDir dir("logbook-kill");
        const fs::path book = dir.path / "logbook.sqlite", log = dir.path / "log.txt";
        const std::string script = visit(book, "--log '" + log.string() +
                                                   "' >/dev/null 2>&1 & pid=$!; "
                                                   "while kill -0 $pid 2>/dev/null && ! grep -q '" +
                                                   point.line + "' '" + log.string() +
                                                   "' 2>/dev/null; do sleep 0.001; done; kill -9 $pid; "
                                                   "wait $pid; echo killed $?");
        const CommandResult run = runCommand(script);
        ASSERT_NE(run.output.find("killed 137"), std::string::npos) << run.output;
        ASSERT_TRUE(fs::exists(book));
        EXPECT_TRUE(wholeDatabase(book));
        const int kept = challenges(book);
        EXPECT_GE(kept, point.handedOver - 1);
        EXPECT_LE(kept, point.handedOver + 1);
        EXPECT_EQ(query(book, "SELECT count(*) FROM zone_entries WHERE challenge_id NOT IN "
                              "(SELECT id FROM challenges)")[0][0],
                  "0")
            << "no half-written challenge";
    }
}

TEST(Logbook, AFileOfTheFirstSchemaIsBroughtUpToDate) {
    ScratchDir dir("logbook-v1");
    const fs::path book = dir.path / "logbook.sqlite";
    // as the first logbook wrote it: no readback column, user_version 1
    const char* v1 =
        "CREATE TABLE challenges (id INTEGER PRIMARY KEY, finished_at TEXT NOT NULL, visit_start TEXT NOT "
        "NULL,"
        " airport TEXT NOT NULL, challenge INTEGER NOT NULL, clearance TEXT NOT NULL, verdict TEXT NOT NULL,"
        " taxi_errors INTEGER NOT NULL, incursions INTEGER NOT NULL, seconds REAL NOT NULL, view TEXT NOT "
        "NULL,"
        " time_of_day TEXT NOT NULL, path TEXT NOT NULL, cleared TEXT NOT NULL);"
        "CREATE TABLE zone_entries (challenge_id INTEGER NOT NULL REFERENCES challenges(id), seq INTEGER NOT "
        "NULL,"
        " kind TEXT NOT NULL, zone TEXT NOT NULL, x REAL NOT NULL, z REAL NOT NULL);"
        "CREATE INDEX challenges_by_airport ON challenges(airport, challenge);"
        "CREATE INDEX zone_entries_by_challenge ON zone_entries(challenge_id);"
        "INSERT INTO challenges VALUES (1, '2026-11-02T09:15:00+01:00', '2026-11-02T09:10:00+01:00', 'CYXX', "
        "3,"
        " 'Taxi via Charlie', 'neutral', 0, 1, 61.5, 'chase', 'dusk', '[[1.0,2.0]]', '[]');"
        "INSERT INTO zone_entries VALUES (1, 0, 'incursion', 'runway 10-28', 1.0, 2.0);"
        "PRAGMA user_version = 1;";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(book.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, v1, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    const fs::path csv = dir.path / "logbook.csv";
    const CommandResult run = runCommand(visit(book) + " && " + kGame + " --logbook '" + book.string() +
                                         "' --logbook-export '" + csv.string() + "'");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(query(book, "PRAGMA user_version")[0][0], "2");
    EXPECT_EQ(challenges(book), 21);
    const auto old =
        query(book, "SELECT airport, challenge, verdict, incursions, view, readback FROM challenges "
                    "WHERE id = 1");
    EXPECT_EQ(old[0], (std::vector<std::string>{"CYXX", "3", "neutral", "1", "chase", "NULL"}));

    // the export: one row a challenge, the old one's incursion zone in its column
    const std::string python =
        "python3 -c \"import csv,sys; rows=list(csv.DictReader(open(sys.argv[1], newline=''))); "
        "print(len(rows), rows[0]['airport'], rows[0]['incursion_zones'], rows[1]['clearance'], "
        "sum(r['verdict']=='veryhappy' for r in rows))\" '" +
        csv.string() + "'";
    const CommandResult read = runCommand(python);
    ASSERT_EQ(read.code, 0) << read.output;
    EXPECT_EQ(read.output, "21 CYXX runway 10-28 Runway 17, taxi via Alpha, hold short runway 08 20\n");
}

} // namespace

// The menu and the logbook screen over a real logbook file, in the game's own frame loop.
namespace {

class LogbookScreens : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(oneVisit(), book);
        // a student's slips: one challenge with a taxi error, one left before the finish
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(book.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "UPDATE challenges SET taxi_errors = 1, verdict = 'happy' WHERE challenge = 4;"
                               "UPDATE challenges SET verdict = 'abandoned' WHERE challenge = 9;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        engine::logbook().open(std::make_unique<engine::SqliteLogbook>(book));
    }
    void TearDown() override { engine::logbook().open(nullptr); }

    std::string progressOn(TestRuntime& t, const std::string& code) {
        engine::GameObject* button = t.find("Button_" + code);
        engine::Transform* label = button ? button->transform().find("Progress") : nullptr;
        auto* text = label ? label->gameObject().getComponent<engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }

    ScratchDir dir{"logbook-screens"};
    fs::path book = dir.path / "logbook.sqlite";
};

TEST_F(LogbookScreens, TheAirportButtonsShowTheCleanChallengesOfTheFile) {
    TestRuntime t(repositoryContentDir());
    ASSERT_TRUE(t.load("Menu"));
    t.advance(0.2f);
    const std::string clean = query(
        book, "SELECT count(DISTINCT challenge) FROM challenges WHERE airport = 'CYBW' AND taxi_errors = 0 "
              "AND incursions = 0 AND verdict != 'abandoned'")[0][0];
    EXPECT_EQ(clean, "18");
    EXPECT_EQ(progressOn(t, "CYBW"), clean + " of 20 clean");
    for (const char* code : {"CYXX", "CYPK", "CYYJ"})
        EXPECT_EQ(progressOn(t, code), "0 of 20 clean") << code;
}

TEST_F(LogbookScreens, TheLogbookListsTheVisitAndOpensAChallengesDebriefAgain) {
    TestRuntime t(repositoryContentDir());
    ASSERT_TRUE(t.load("Logbook"));
    t.advance(0.2f);
    auto* screen = t.component<LogbookScreen>("LogbookController");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->visits().size(), 1u);
    EXPECT_EQ(screen->visits()[0].clean, 18);
    EXPECT_EQ(screen->visits()[0].taxiErrors, 1);
    auto* chart = t.component<LogbookChart>("Chart");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->marks(), 2u) << "a bar of taxi errors and one of incursions; no readback yet";

    // the cell of challenge 4, pressed as a player presses it
    engine::GameObject* cells = t.find("Cells");
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->transform().childCount(), 20u);
    auto* cell = cells->transform().child(3).gameObject().getComponent<engine::Button>();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->click());
    t.step();
    EXPECT_TRUE(screen->debriefOpen());
    EXPECT_TRUE(t.log.contains("Logbook: debrief of CYBW challenge 4 opened"));
    auto* summary = t.find("Debrief")->transform().find("Summary")->gameObject().getComponent<engine::Text>();
    EXPECT_NE(summary->text.find("Challenge 4\n1 taxi error"), std::string::npos) << summary->text;
    const size_t marks = t.find("Debrief")->transform().find("Picture")->childCount();
    EXPECT_GT(marks, 10u) << "the path's dots and the zones' marks";

    screen->closeDebrief();
    t.step();
    EXPECT_FALSE(screen->debriefOpen());
    EXPECT_EQ(t.find("Debrief")->transform().find("Picture")->childCount(), 0u);
    screen->chooseAirport("CYXX");
    EXPECT_TRUE(screen->visits().empty());
}

} // namespace
