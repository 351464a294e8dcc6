// The layout tables and generated rows of the lighting controller: the rows as surveyed, every
// entry a valid code, and every fitting where the airfield's ground (its pavement prefab) puts it.
#include "LightsFixture.h"
#include "engine/core/SceneManager.h"
#include "scenery/AirfieldLightsTables.h"

#include <algorithm>
#include <map>

namespace {

namespace tables = scenery::tables;
using L = scenery::AirfieldLights;

// Checks the layout tables and the positions the controller generates from its row data, first as
// numbers and then against the pavement. The AirfieldTables tests read the constant arrays alone,
// AirfieldTablesTest loads the controller so that generated lamps and masts can be asked for, and
// AirfieldGroundTest also spawns the ground and turns its pieces into Pavement rectangles. There a
// world position becomes a distance along and across a runway, counted from the end where the
// direction's centre row starts. Directions are numbered 0 to 5 throughout, and that number ties
// the tables, the rows and the runway ends together.
constexpr float kTol = 1e-3f;

class AirfieldTablesTest : public LightsFixture {
protected:
    // Runs before the test body because lights() is asked for generated positions there. The
    // settings are left at their defaults.
    void SetUp() override { load("{}", {0, 10, 0}); }
};

// --- the generated rows --------------------------------------------------------------------

TEST_F(AirfieldTablesTest, InPavementRowsAreGeneratedAsTabled) {
    for (int r = 0; r < 6; ++r) {
        const tables::InPavementRow& row = tables::unterflurfeuer_rows[r];
        // Filled by expectLamp as a side effect, so the tally below is right only after the 64
        // lamps of the direction have been visited.
        std::map<int, int> perId;
        // Lamp n of a row must lie n steps from the row's start. Positions are compared with a
        // tolerance because they are computed, the rest exactly.
        auto expectLamp = [&](int j, float x0, float z0, int n, int farbe, int id) {
            SCOPED_TRACE("lamp " + std::to_string(j));
            const L::GeneratedLamp lamp = lights().unterflurfeuer(j);
            EXPECT_NEAR(lamp.x, x0 + n * row.stepX, kTol);
            EXPECT_NEAR(lamp.z, z0 + n * row.stepZ, kTol);
            EXPECT_EQ(lamp.yaw, row.yaw);
            EXPECT_EQ(lamp.farbe, farbe);
            EXPECT_EQ(lamp.lauflichtId, id);
            EXPECT_EQ(lamp.rollfeld, r);
            ++perId[lamp.lauflichtId];
        };
        // The centre row has 32 lamps for 16 ids, so lamps 0 and 16 share id 0.
        for (int i = 0; i < 32; ++i)
            expectLamp(32 * r + i, row.centreX, row.centreZ, i, L::FARBE_WEISS, i % 16);
        // The side rows follow the six centre rows: 6 * 32 = 192 is the first index of side 1, and
        // 192 + 6 * 16 = 288 that of side 2. Direction 5 ends at 288 + 80 + 15 = 383.
        for (int n = 0; n < 16; ++n) {
            expectLamp(192 + 16 * r + n, row.side1X, row.side1Z, n, L::FARBE_ROT, n);
            expectLamp(288 + 16 * r + n, row.side2X, row.side2Z, n, L::FARBE_ROT, n);
        }
        // Sixteen ids with four lamps each, two from the centre row and one from either side row,
        // are what keeps the number of lit lamps constant as the running light moves on.
        ASSERT_EQ(perId.size(), 16u);
        for (auto [id, lamps] : perId)
            EXPECT_EQ(lamps, 4) << "runway " << r << ", id " << id;
    }
}

TEST_F(AirfieldTablesTest, TheRowsAreTheSurveyedOnes) {
    struct Row {
        int r;
        float centreX, centreZ, side1X, side1Z, side2X, side2Z, stepX, stepZ, yaw;
    };
    // Directions 0, 3 and 5 are checked in full; 1, 2 and 4 follow below with one value each.
    const Row surveyed[] = {
        {0, 70.70829f, 1167.452f, 57.51666f, 1171.277f, 84.42758f, 1163.362f, -5.35964f, -18.268301f,
         16.39943f},
        {3, 1049.35f, 562.3685f, 1049.35f, 578.3376f, 1049.35f, 546.5926f, -19.299192f, -0.13738441f,
         90.50058f},
        {5, -2204.443f, -614.482f, -2204.443f, -636.0308f, -2204.443f, -593.3477f, 19.36697f, 0.17066193f,
         -90.50058f},
    };
    for (const Row& s : surveyed) {
        const auto& row = tables::unterflurfeuer_rows[s.r];
        // Compared exactly, since both sides are float literals and nothing is computed. A changed
        // digit in the table shows up here.
        EXPECT_EQ(row.centreX, s.centreX);
        EXPECT_EQ(row.centreZ, s.centreZ);
        EXPECT_EQ(row.side1X, s.side1X);
        EXPECT_EQ(row.side1Z, s.side1Z);
        EXPECT_EQ(row.side2X, s.side2X);
        EXPECT_EQ(row.side2Z, s.side2Z);
        EXPECT_EQ(row.stepX, s.stepX);
        EXPECT_EQ(row.stepZ, s.stepZ);
        EXPECT_EQ(row.yaw, s.yaw);
    }
    EXPECT_EQ(tables::unterflurfeuer_rows[2].stepX, -16.07898f);
    EXPECT_EQ(tables::unterflurfeuer_rows[1].yaw, -163.6224f);
    EXPECT_EQ(tables::unterflurfeuer_rows[4].side1X, -729.0474f);
}

TEST_F(AirfieldTablesTest, CageMastsAreSixStraightRowsCoveringAllIndices) {
    struct Expect {
        int j;
        float x, z, yaw;
    };
    // Takes the first mast of five rows and the last of two, so a wrong step would add up and
    // show. Mast 31 lies 31 steps along, at x = 1158.626 - 1296.197, or about -137.57. Mast 127 is
    // the sixteenth of the row that starts at 112.
    const Expect cases[] = {
        {0, 1158.626f, -627.3701f, 89.68628f},
        {31, 1158.626f - 31 * 41.812813f, -627.3701f - 31 * 0.37532806f, 89.68628f},
        {32, -2165.917f, -656.4094f, -90.69434f},
        {64, 7.33979f, 1077.728f, 14.582f},
        {80, -540.915f, -1089.225f, 195.0644f},
        {96, -648.9133f, 518.9541f, -90.69434f},
        {127, 879.6896f - 15 * 40.586372f, 598.9758f - 15 * 0.3044281f, 89.68628f},
    };
    for (const Expect& c : cases) {
        const L::GeneratedMast mast = lights().kaefigMast(c.j);
        EXPECT_NEAR(mast.x, c.x, kTol) << c.j;
        EXPECT_NEAR(mast.z, c.z, kTol) << c.j;
        EXPECT_EQ(mast.yaw, c.yaw) << c.j;
    }
    // Counts how many rows claim an index. Finding 1 in the 128 places means neither gap nor
    // overlap, and at() throws if a row runs past the end.
    std::vector<int> covered(128, 0);
    for (const auto& row : tables::kaefig_rows)
        for (int n = 0; n < row.count; ++n)
            ++covered.at(static_cast<size_t>(row.first + n));
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 128);
}

// --- the telling rows ----------------------------------------------------------------------

TEST(AirfieldTables, GlidePathUnitsAreFourLampsEightUnitsApartByDirection) {
    const auto& pos = tables::anflug_gleitwinkelfeuer_position;
    const auto& yaw = tables::anflug_gleitwinkelfeuer_rotation;
    const auto& order = tables::anflug_gleitwinkelfeuer_rollfeld_anordnung;
    // Lamp 6, for example, must belong to runway 1 and stand at position 2.
    for (int j = 0; j < 24; ++j) {
        EXPECT_EQ(order[2 * j], j / 4) << "runway of lamp " << j;
        EXPECT_EQ(order[2 * j + 1], j % 4) << "position of lamp " << j;
        // j - j % 4 is the first lamp of the unit, so lamp 6 is compared with lamp 4.
        EXPECT_EQ(yaw[j], yaw[j - j % 4]) << "one yaw per unit";
        // The first lamp of a unit has no neighbour before it. The lamp at j - 1 belongs to
        // another direction, or does not exist for j = 0.
        if (j % 4 == 0)
            continue;
        const float dx = pos[2 * j] - pos[2 * j - 2], dz = pos[2 * j + 1] - pos[2 * j - 1];
        EXPECT_NEAR(std::hypot(dx, dz), 8, kTol) << "lamp " << j;
        // (ux, uz) runs from lamp A to lamp D. Its cross product with the step between two
        // neighbours is zero when they are parallel, and as it is 24 long, 0.01 allows a deviation
        // of about 0.0004 units.
        const float ux = pos[2 * (j - j % 4 + 3)] - pos[2 * (j - j % 4)];
        const float uz = pos[2 * (j - j % 4 + 3) + 1] - pos[2 * (j - j % 4) + 1];
        EXPECT_NEAR(dx * uz - dz * ux, 0, 0.01f) << "lamp " << j << " on the unit's line";
    }
    EXPECT_EQ(pos[0], 62.4622f);
    EXPECT_EQ(pos[1], 925.253f);
    EXPECT_EQ(pos[6], 39.0698f);
    EXPECT_EQ(pos[7], 930.619f);
    EXPECT_EQ(yaw[0], -77.0795f);
    EXPECT_EQ(yaw[4], 103.033f);
    // Entries 16 and 22 belong to lamps 8 and 11, the ends of the unit of direction 2. Their z
    // values are 24 apart, which is three gaps of 8.
    EXPECT_EQ(pos[16], 1207.53f);
    EXPECT_EQ(pos[17], -651.601f);
    EXPECT_EQ(pos[22], 1207.53f);
    EXPECT_EQ(pos[23], -627.601f);
    for (int j = 8; j < 16; ++j)
        EXPECT_EQ(yaw[j], 0.0f) << "14L and 14R";
    for (int j = 16; j < 24; ++j)
        EXPECT_EQ(yaw[j], 180.0f) << "32L and 32R";
}

TEST(AirfieldTables, EndLightsAreNineteenPerDirectionBeginningWithTheSurveyedThree) {
    for (int i = 0; i < 114; ++i)
        EXPECT_EQ(tables::startbahn_endfeuer_rollfeld[i], i / 19) << i;
    const float first[] = {94.2741f, 1210.96f, 75.1243f, 1216.46f, 84.3446f, 1213.8f};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(tables::startbahn_endfeuer_position[k], first[k]);
}

TEST(AirfieldTables, ApproachMastsStandInRowsOfThreeRisingInHeight) {
    // Adds up to 51 masts. Direction 3 has only two rows, so its masts end with the second height.
    const int perDirection[] = {9, 9, 9, 6, 9, 9};
    int j = 0;
    for (int r = 0; r < 6; ++r) {
        // Starts anew for each direction, because the rise in height holds only within one. With
        // -1 the first row may have height 0.
        int lastHeight = -1;
        for (int row = 0; row < perDirection[r] / 3; ++row, j += 3) {
            SCOPED_TRACE("direction " + std::to_string(r) + ", row " + std::to_string(row));
            // j is the row's first mast and runs on across the directions, so code[0] to code[2]
            // are its three masts.
            const int* code = &tables::startbahn_atr_mast_typ[j];
            EXPECT_EQ(code[0] % 2, 0);
            EXPECT_EQ(code[1] % 2, 0);
            EXPECT_EQ(code[2] % 2, 1) << "two plain masts and a signal mast";
            // Four codes share a height, for two lamp counts, each plain or signal. Codes 4 to 7
            // give 1, which means 6 m.
            const int height = code[0] / 4; // 3, 6, 9 m
            EXPECT_EQ(code[1] / 4, height);
            EXPECT_EQ(code[2] / 4, height);
            EXPECT_GT(height, lastHeight);
            lastHeight = height;
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(tables::startbahn_atr_mast_rollfeld[j + k], r);
        }
    }
    EXPECT_EQ(j, 51);
    // Copies count codes beginning at from. Direction 3 starts at 27, after three directions of
    // nine, and direction 4 at 33.
    auto codes = [](int from, int count) {
        return std::vector<int>(&tables::startbahn_atr_mast_typ[from],
                                &tables::startbahn_atr_mast_typ[from + count]);
    };
    EXPECT_EQ(codes(0, 9), (std::vector<int>{2, 2, 3, 6, 6, 7, 10, 10, 11}));
    EXPECT_EQ(codes(27, 6), (std::vector<int>{0, 0, 1, 4, 4, 5}));
    EXPECT_EQ(codes(33, 9), (std::vector<int>{0, 0, 1, 4, 4, 5, 8, 8, 9}));
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(tables::startbahn_atr_mast_rotation[k], 15.9037f);
        EXPECT_EQ(tables::startbahn_atr_mast_rotation[33 + k], 270.0f);
    }
    for (int k = 27; k < 33; ++k)
        EXPECT_EQ(tables::startbahn_atr_mast_rotation[k], 90.0f);
}

TEST(AirfieldTables, TaxiwayMastsUseTheDocumentedCodesInTheirProportions) {
    const auto& t = tables::taxiway_atr_mast_position_rotation_typ;
    // The tolerance is half a unit of the last digit written, so the table may hold more digits
    // than shown here.
    EXPECT_NEAR(t[0], -2206.81f, 0.005f);
    EXPECT_NEAR(t[1], -582.678f, 0.0005f);
    EXPECT_EQ(t[2], 359.669f);
    EXPECT_EQ(t[3], 4.0f);
    std::map<int, int> perCode;
    for (int k = 0; k < 874; ++k) {
        // The codes share a float table with the coordinates. A fraction has to be caught before
        // the cast below, which would turn 4.9 into 4 without notice.
        ASSERT_EQ(t[4 * k + 3], std::trunc(t[4 * k + 3])) << "a whole number at " << k;
        ++perCode[static_cast<int>(t[4 * k + 3])];
    }
    // The map is walked in key order, so the codes come out sorted and can be compared with a
    // plain list.
    std::vector<int> inUse;
    for (auto [code, count] : perCode)
        inUse.push_back(code);
    EXPECT_EQ(inUse, (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 11, 12, 14}));
    EXPECT_EQ(perCode[2], 213);
    EXPECT_EQ(perCode[4], 192);
    // Code 2 is the most frequent and code 4 the second, so the others must stay below 192.
    for (auto [code, count] : perCode)
        if (code != 2 && code != 4) {
            EXPECT_LT(count, 192) << "code " << code;
        }
}

TEST(AirfieldTables, EveryEntryIsAValidCode) {
    // A NaN or an infinity would spoil the distance checks, where comparisons with NaN are false.
    auto finite = [](auto& table) {
        return std::all_of(table.begin(), table.end(), [](float v) { return std::isfinite(v); });
    };
    EXPECT_TRUE(finite(tables::anflug_gleitwinkelfeuer_position));
    EXPECT_TRUE(finite(tables::anflug_gleitwinkelfeuer_rotation));
    EXPECT_TRUE(finite(tables::startbahn_endfeuer_position));
    EXPECT_TRUE(finite(tables::startbahn_atr_mast_position));
    EXPECT_TRUE(finite(tables::startbahn_atr_mast_rotation));
    EXPECT_TRUE(finite(tables::taxiway_atr_mast_position_rotation_typ));
    // Checks one column of an interleaved table, starting at first and going on by stride, with
    // both bounds included. It takes float tables as well as int ones.
    auto within = [](auto& table, size_t first, size_t stride, int lo, int hi) {
        for (size_t i = first; i < table.size(); i += stride)
            if (table[i] < lo || table[i] > hi)
                return false;
        return true;
    };
    // Column 0 is the runway index and column 1 the position within the unit.
    EXPECT_TRUE(within(tables::anflug_gleitwinkelfeuer_rollfeld_anordnung, 0, 2, 0, 5));
    EXPECT_TRUE(within(tables::anflug_gleitwinkelfeuer_rollfeld_anordnung, 1, 2, 0, 3));
    EXPECT_TRUE(within(tables::startbahn_endfeuer_rollfeld, 0, 1, 0, 5));
    EXPECT_TRUE(within(tables::startbahn_atr_mast_typ, 0, 1, 0, 11));
    EXPECT_TRUE(within(tables::startbahn_atr_mast_rollfeld, 0, 1, 0, 5));
    EXPECT_TRUE(within(tables::taxiway_atr_mast_position_rotation_typ, 3, 4, 0, 14));
    // Written out because the upper bound is excluded here: a yaw of 360 has to be stored as 0.
    // Index 2 is the yaw of mast 0, index 6 that of mast 1.
    for (size_t k = 2; k < tables::taxiway_atr_mast_position_rotation_typ.size(); k += 4)
        EXPECT_TRUE(tables::taxiway_atr_mast_position_rotation_typ[k] >= 0 &&
                    tables::taxiway_atr_mast_position_rotation_typ[k] < 360)
            << "yaw of mast " << k / 4;
}

// --- on the ground of the model ------------------------------------------------------------

struct Pavement {
    std::string name;
    // x and z are the centre, heading is in degrees about the vertical axis, and length runs along
    // the heading with width across it.
    float x, z, heading, width, length;

    // (along, across) of a point, in the pavement's own axes
    std::pair<float, float> local(float px, float pz) const {
        // At heading 0 along is +z and across is +x. At heading 90 a point 10 units towards +x
        // from the centre gives (10, 0).
        const float h = glm::radians(heading);
        const float dx = px - x, dz = pz - z;
        return {dx * std::sin(h) + dz * std::cos(h), dx * std::cos(h) - dz * std::sin(h)};
    }
    // How far a point lies outside (0 on or inside).
    float outside(float px, float pz) const {
        auto [a, c] = local(px, pz);
        // Takes the larger overshoot and not the straight distance: a point 3 beyond the end and 4
        // beyond the side gives 4, not 5.
        return std::max({std::abs(a) - length / 2, std::abs(c) - width / 2, 0.0f});
    }
};

class AirfieldGroundTest : public AirfieldTablesTest {
protected:
    void SetUp() override {
        // The base class loads the scene first, since both the spawning below and lights() need it
        // running.
        AirfieldTablesTest::SetUp();
        // The prefab is written under the name that spawnPrefab asks for next, with the text of
        // the content tree's own file.
        t.writePrefab("airfield-ground", readContentFile("prefabs/airfield-ground.json"));
        engine::GameObject* ground = t.runtime->scenes().spawnPrefab("airfield-ground");
        ASSERT_NE(ground, nullptr);
        for (auto& piece : ground->children()) {
            const auto& tr = piece->transform();
            // The piece's scale is read as its size in units, x as the width and z as the length.
            Pavement p{piece->name(),      tr.position().x,   tr.position().z,
                       tr.eulerAngles().y, tr.localScale().x, tr.localScale().z};
            if (p.name.rfind("runway ", 0) == 0)
                runways.push_back(p);
            else if (p.name.rfind("taxiway ", 0) == 0)
                taxiways.push_back(p);
        }
        ASSERT_EQ(runways.size(), 3u);
        ASSERT_GE(taxiways.size(), 10u);
        // a direction's end of its runway: where its centre row starts
        for (int r = 0; r < 6; ++r) {
            // The first centre lamp lies nearer to its own end than to the middle, so the sign of
            // its distance along the runway tells which end the direction has.
            const auto lamp = lights().unterflurfeuer(32 * r);
            for (size_t k = 0; k < runways.size(); ++k)
                if (runways[k].outside(lamp.x, lamp.z) == 0) {
                    runwayOf[r] = k;
                    endOf[r] = runways[k].local(lamp.x, lamp.z).first > 0 ? 1 : -1;
                }
            // Needed because runway() indexes the map: a missing direction would be added there
            // with 0 and measured against the wrong runway.
            ASSERT_TRUE(runwayOf.count(r)) << "direction " << r << " has its runway";
        }
        EXPECT_NE(runwayOf[0], runwayOf[2]);
    }

    const Pavement& runway(int r) { return runways[runwayOf[r]]; }
    // Distance beyond the direction's end of its runway (negative: on the runway), and across.
    std::pair<float, float> fromEnd(int r, float x, float z) {
        // On a runway 1000 long with endOf -1, a point at along = -470 gives 470 - 500 = -30,
        // which is 30 units inside the threshold.
        auto [along, across] = runway(r).local(x, z);
        return {along * endOf[r] - runway(r).length / 2, std::abs(across)};
    }
    bool onAnyRunway(float x, float z) {
        return std::any_of(runways.begin(), runways.end(), [&](auto& p) { return p.outside(x, z) == 0; });
    }

    std::vector<Pavement> runways, taxiways;
    // Maps a direction to its index in runways. Two directions can share a runway, and endOf then
    // tells them apart.
    std::map<int, size_t> runwayOf;
    std::map<int, int> endOf;
};

TEST_F(AirfieldGroundTest, InPavementLampsLieOnTheirRunwayInItsFirstHalf) {
    for (int j = 0; j < 384; ++j) {
        const auto lamp = lights().unterflurfeuer(j);
        auto [beyond, across] = fromEnd(lamp.rollfeld, lamp.x, lamp.z);
        // Comparing with 0 exactly works because outside clamps at 0 for points on the pavement.
        EXPECT_EQ(runway(lamp.rollfeld).outside(lamp.x, lamp.z), 0) << "lamp " << j;
        EXPECT_LT(beyond, 0);
        // The runway's middle lies half a length behind the threshold, so a lamp beyond it would
        // belong to the opposite end.
        EXPECT_GT(beyond, -runway(lamp.rollfeld).length / 2) << "lamp " << j << " near its own end";
    }
}

TEST_F(AirfieldGroundTest, EndLightsStandAcrossTheirDirectionsEnd) {
    for (int i = 0; i < 114; ++i) {
        const int r = tables::startbahn_endfeuer_rollfeld[i];
        auto [beyond, across] = fromEnd(r, tables::startbahn_endfeuer_position[2 * i],
                                        tables::startbahn_endfeuer_position[2 * i + 1]);
        // Negative means on the runway side, so the lights stand between 2 and 4 units inside the
        // end.
        EXPECT_NEAR(beyond, -3, 1.0) << "end light " << i << " on the threshold";
        EXPECT_LT(across, runway(r).width / 2 + 10) << "end light " << i;
    }
}

TEST_F(AirfieldGroundTest, GlidePathLampsStandBesideTheirRunwayNearItsThreshold) {
    for (int j = 0; j < 24; ++j) {
        const int r = tables::anflug_gleitwinkelfeuer_rollfeld_anordnung[2 * j];
        const float x = tables::anflug_gleitwinkelfeuer_position[2 * j];
        const float z = tables::anflug_gleitwinkelfeuer_position[2 * j + 1];
        auto [beyond, across] = fromEnd(r, x, z);
        // Measured from the runway's edge, the lamps stand 5 to 45 units out, and 200 to 320 units
        // in from the threshold.
        EXPECT_GT(across, runway(r).width / 2 + 5) << "lamp " << j << " off the pavement";
        EXPECT_LT(across, runway(r).width / 2 + 45) << "lamp " << j;
        EXPECT_LT(beyond, -200) << "lamp " << j;
        EXPECT_GT(beyond, -320) << "lamp " << j;
    }
}

TEST_F(AirfieldGroundTest, ApproachMastsStandOnTheExtendedCentreLine) {
    for (int j = 0; j < 51; ++j) {
        const int r = tables::startbahn_atr_mast_rollfeld[j];
        auto [beyond, across] = fromEnd(r, tables::startbahn_atr_mast_position[2 * j],
                                        tables::startbahn_atr_mast_position[2 * j + 1]);
        // Positive means out in front of the runway, so these masts stand 30 to 250 units before
        // the threshold.
        EXPECT_GT(beyond, 30) << "mast " << j << " before the threshold";
        EXPECT_LT(beyond, 250) << "mast " << j;
        EXPECT_LT(across, 8) << "mast " << j;
    }
}

TEST_F(AirfieldGroundTest, CageMastsStandBesideARunway) {
    for (int j = 0; j < 128; ++j) {
        const auto mast = lights().kaefigMast(j);
        // Starts above any distance on the airfield, so the first runway replaces it. The nearest
        // of the three is sought because the test assigns a mast to no direction.
        float nearest = 1e9f;
        for (auto& p : runways)
            nearest = std::min(nearest, p.outside(mast.x, mast.z));
        // outside gives 0 on the pavement and on its edge, so a mast must stand clear of both.
        EXPECT_GT(nearest, 0) << "mast " << j << " off the pavement";
        EXPECT_LT(nearest, 30) << "mast " << j;
    }
}

TEST_F(AirfieldGroundTest, TaxiwayMastsLineTaxiwayEdgesOffTheRunways) {
    const auto& t = tables::taxiway_atr_mast_position_rotation_typ;
    for (int k = 0; k < 874; ++k) {
        const float x = t[4 * k], z = t[4 * k + 1];
        float nearest = 1e9f;
        for (auto& p : taxiways)
            nearest = std::min(nearest, p.outside(x, z));
        // outside is 0 within a taxiway too, so this limits how far a mast stands off the nearest
        // one. The runways are tested apart because the two kinds of pavement are kept in separate
        // lists.
        EXPECT_LT(nearest, 0.05f) << "mast " << k << " at a taxiway's edge";
        EXPECT_FALSE(onAnyRunway(x, z)) << "mast " << k;
    }
}

} // namespace
