// The lighting controller through the real frame loop, with its real templates and tables.
#include "LightsFixture.h"
#include "scenery/AirfieldLightsTables.h"

#include <functional>
#include <set>
#include <tuple>

namespace {

namespace tables = scenery::tables;
using engine::GameObject;
using L = scenery::AirfieldLights;

// Drives the lighting controller with settings given as JSON and with camera positions, then reads
// back which template's clone stands at a fitting's place. The Spot helpers turn a fitting's index
// into x and z, load must come first, cameraTo then moves the camera, and shownAt or cloneAt look
// at the spot. The range tests cross a limit by the smallest float step, while others change a
// setting or step frames and compare names before and after. Since a rebuilt clone can have the
// same name, several tests keep a Ref to the old one, which turns false once that object is
// destroyed.
struct Spot {
    float x, z;
};

// The table holds x, z pairs, so lamp 3 reads entries 6 and 7. Four lamps in a row form one
// direction's unit, so j / 4 is the runway index and j % 4 the place from A to D.
Spot glideLamp(int j) {
    return {tables::anflug_gleitwinkelfeuer_position[2 * j],
            tables::anflug_gleitwinkelfeuer_position[2 * j + 1]};
}
// Nineteen lights belong to a direction, so 19 * r is the first light of runway index r.
Spot endLight(int i) {
    return {tables::startbahn_endfeuer_position[2 * i], tables::startbahn_endfeuer_position[2 * i + 1]};
}
Spot approachMast(int j) {
    return {tables::startbahn_atr_mast_position[2 * j], tables::startbahn_atr_mast_position[2 * j + 1]};
}
// A mast takes four values: x, z, yaw and type code. The stride is therefore 4, and the code is
// found at 4 * k + 3.
Spot taxiwayMast(int k) {
    return {tables::taxiway_atr_mast_position_rotation_typ[4 * k],
            tables::taxiway_atr_mast_position_rotation_typ[4 * k + 1]};
}

// Same parts, placed and sized alike, with the same meshes and the very same materials (a clone
// shares its original's until it changes them).
bool sameShape(const GameObject& a, const GameObject& b) {
    // Comparing the counts first keeps the index into b's children in bounds. The roots' own
    // positions are left out, because a clone stands at its fitting and not where the template is.
    if (a.children().size() != b.children().size())
        return false;
    for (size_t i = 0; i < a.children().size(); ++i) {
        const GameObject& pa = *a.children()[i];
        const GameObject& pb = *b.children()[i];
        const auto* ra = pa.getComponent<engine::MeshRenderer>();
        const auto* rb = pb.getComponent<engine::MeshRenderer>();
        // The null tests on ra and rb come before the lines that dereference them, and || stops
        // there. A part without a MeshRenderer therefore makes the shapes differ, even if both
        // sides lack one.
        if (pa.name() != pb.name() || pa.transform().localPosition() != pb.transform().localPosition() ||
            pa.transform().localScale() != pb.transform().localScale() || !ra || !rb ||
            ra->mesh != rb->mesh || ra->materials.identity() != rb->materials.identity())
            return false;
    }
    return true;
}

class AirfieldLightsTest : public LightsFixture {
public:
    // The ASSERT lines leave only this helper, so they guard the two dereferences below while the
    // calling test goes on. The path is looked up from the controller and may lead to a
    // grandchild, such as taxiway_atr_hoch_signal/mast_blau.
    void expectCloneOf(Spot at, const std::string& path) {
        GameObject* clone = cloneAt(at.x, at.z);
        GameObject* original = controller->child(path);
        ASSERT_NE(original, nullptr) << path;
        ASSERT_NE(clone, nullptr) << "nothing at " << at.x << ", " << at.z;
        EXPECT_TRUE(sameShape(*clone, *original)) << "expected a clone of " << path;
    }
};

// --- range limits --------------------------------------------------------------------------

struct LimitCase {
    const char* what;
    // Gets the fixture because in-pavement lamps and cage masts are generated by the loaded
    // controller. The cases that read a table ignore it.
    std::function<Spot(AirfieldLightsTest&, int)> fitting;
    int count;
    // A squared distance in x and z: 62500 stands for 250 units, 10000 for 100.
    float limit;
    std::string atLimit;    // shown with the squared distance exactly at the limit
    std::string justInside; // shown a float nearer
};

TEST_F(AirfieldLightsTest, AFittingAtExactlyItsLimitIsOutsideIt) {
    // End lights and in-pavement lamps have two limits, an outer one where they vanish and one at
    // 100 units where the far model changes to the near one. The approach mast case stops after
    // two masts because the third is a signal mast with another template.
    const std::vector<LimitCase> cases = {
        {"glide-path lamp", [](auto&, int j) { return glideLamp(j); }, 24, 62500, "", "aus"},
        {"end light", [](auto&, int i) { return endLight(i); }, 114, 40000, "", "endfeuer_rot_lod"},
        {"end light near model", [](auto&, int i) { return endLight(i); }, 114, 10000, "endfeuer_rot_lod",
         "endfeuer_rot"},
        {"in-pavement lamp",
         [](AirfieldLightsTest& f, int j) {
             auto lamp = f.lights().unterflurfeuer(j);
             return Spot{lamp.x, lamp.z};
         },
         384, 160000, "", "unterflurfeuer_aus_lod"},
        {"in-pavement near model",
         [](AirfieldLightsTest& f, int j) {
             auto lamp = f.lights().unterflurfeuer(j);
             return Spot{lamp.x, lamp.z};
         },
         384, 10000, "unterflurfeuer_aus_lod", "unterflurfeuer_aus"},
        {"cage mast",
         [](AirfieldLightsTest& f, int j) {
             auto mast = f.lights().kaefigMast(j);
             return Spot{mast.x, mast.z};
         },
         128, 250000, "", "anflugfeuersystem_atr_mast_kaefig"},
        {"approach mast 3 m, 5 lamps", [](auto&, int j) { return approachMast(j); }, 2, 90000, "",
         "anflugfeuersystem_mast_atr_3m_5er"},
        {"taxiway mast", [](auto&, int k) { return taxiwayMast(k); }, 874, 75000, "", "mast_blau"},
    };
    // No settings are given, so the names in the cases rest on the defaults: glide path and
    // in-pavement lamps off, end lights red, taxiway masts blue.
    load("{}", {0, 40, 0});
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool tried = false;
        for (int i = 0; i < c.count && !tried; ++i) {
            const Spot s = c.fitting(*this, i);
            // Not each fitting has a float position whose squared distance comes out exactly at
            // the limit, so the loop goes on to the next until one does. The result's y holds the
            // world z.
            const auto atLimit = cameraAtExactly(s.x, s.z, c.limit);
            if (!atLimit)
                continue;
            tried = true;
            cameraTo(atLimit->x, 40, atLimit->y);
            EXPECT_EQ(shownAt(s.x, s.z), c.atLimit) << "fitting " << i;
            float nearer = atLimit->x;
            const float dz = s.z - atLimit->y;
            // Moves x towards the fitting one float at a time. A single step can still round to
            // the limit, so the squared distance is worked out again until it falls below.
            do
                nearer = std::nextafter(nearer, s.x);
            while ((s.x - nearer) * (s.x - nearer) + dz * dz >= c.limit);
            cameraTo(nearer, 40, atLimit->y);
            EXPECT_EQ(shownAt(s.x, s.z), c.justInside) << "fitting " << i;
        }
        // Without this check a case that found no exact position would pass with nothing tested.
        EXPECT_TRUE(tried) << "no camera position lands exactly on the limit";
    }
}

TEST_F(AirfieldLightsTest, FarModelGivesWayToTheNearOneAt90Units) {
    const Spot light = endLight(0);
    // 150 units squared is 22500, between the limits of 10000 and 40000, so the far model shows.
    // At 90 units it is 8100, which calls for the near one.
    load(R"({"runwayEndfireRunway06": "START"})", {light.x + 150, 5, light.z});
    EXPECT_EQ(shownAt(light.x, light.z), "endfeuer_gruen_lod");
    engine::Ref<GameObject> far = cloneAt(light.x, light.z);
    cameraTo(light.x + 90, 5, light.z);
    EXPECT_EQ(shownAt(light.x, light.z), "endfeuer_gruen");
    EXPECT_FALSE(far) << "the far model is destroyed";
}

TEST_F(AirfieldLightsTest, HeightDoesNotChangeWhichFittingsExist) {
    load(R"({"underfloorFireRunway14r": "ON", "glideAngleFireRunway32l": "OK"})", {-300, 2, 560});
    auto snapshot = [this] {
        // The pointer is part of the entry, so equal snapshots mean the very same objects and not
        // rebuilt ones of the same name and place.
        std::set<std::tuple<std::string, float, float, GameObject*>> seen;
        for (auto& child : controller->children())
            if (isClone(*child))
                seen.insert({child->name(), child->transform().localPosition().x,
                             child->transform().localPosition().z, child.get()});
        return seen;
    };
    const auto low = snapshot();
    ASSERT_GT(low.size(), 100u);
    // 3000 units up is far beyond the widest limit of 500, so if height counted the fittings would
    // vanish.
    cameraTo(-300, 3000, 560);
    EXPECT_EQ(snapshot(), low);
}

// --- glide-path indication -----------------------------------------------------------------

TEST_F(AirfieldLightsTest, OkToTooLowTurnsLampBRedAndRebuildsTheUnitsLampsInRange) {
    const Spot a = glideLamp(0), d = glideLamp(3);
    // The camera stands 20 units from the middle of a unit 24 units long, which keeps its four
    // lamps well within 250.
    load(R"({"glideAngleFireRunway06": "OK"})", {(a.x + d.x) / 2 + 20, 3, (a.z + d.z) / 2});
    auto pattern = [this] {
        std::vector<std::string> names;
        for (int j = 0; j < 4; ++j)
            names.push_back(shownAt(glideLamp(j).x, glideLamp(j).z));
        return names;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(pattern(), (V{"an_weiss", "an_weiss", "an_rot", "an_rot"}));
    std::vector<engine::Ref<GameObject>> before;
    for (int j = 0; j < 4; ++j)
        before.push_back(cloneAt(glideLamp(j).x, glideLamp(j).z));

    // The setting is changed on the live controller and takes effect in the next step.
    lights().glideAngleFireRunway06 = L::GlideAngleMode::TO_LOW;
    t.step();
    EXPECT_EQ(pattern(), (V{"an_weiss", "an_rot", "an_rot", "an_rot"}));
    // A, C and D keep their colour, so the names alone would not show that they were rebuilt too.
    for (auto& old : before)
        EXPECT_FALSE(old) << "every lamp of the unit is rebuilt";
}

TEST_F(AirfieldLightsTest, LampsOutOfRangeShowTheNewIndicationWhenTheCameraComesNear) {
    const Spot a = glideLamp(0), d = glideLamp(3);
    // The unit spans three gaps of 8, so len is 24, and dividing by it gives the unit vector along
    // the lamps.
    const float len = std::hypot(d.x - a.x, d.z - a.z);
    // 245 units beyond A on the line of the unit: A in range, B (253) and beyond not
    const Spot camera{a.x - (d.x - a.x) / len * 245, a.z - (d.z - a.z) / len * 245};
    load(R"({"glideAngleFireRunway06": "OK"})", {camera.x, 10, camera.z});
    EXPECT_EQ(shownAt(a.x, a.z), "an_weiss");
    EXPECT_EQ(shownAt(glideLamp(1).x, glideLamp(1).z), "");
    engine::Ref<GameObject> lampA = cloneAt(a.x, a.z);

    // B, C and D have no clones at this moment. They must still come up with the new indication
    // later, although the change itself has passed by then.
    lights().glideAngleFireRunway06 = L::GlideAngleMode::TO_LOW;
    t.step();
    // A is white in both indications, so only the dead Ref proves the rebuild.
    EXPECT_FALSE(lampA) << "A is rebuilt";
    EXPECT_EQ(shownAt(a.x, a.z), "an_weiss");
    EXPECT_EQ(shownAt(glideLamp(1).x, glideLamp(1).z), "");

    cameraTo(a.x, 10, a.z);
    for (int j = 1; j < 4; ++j)
        EXPECT_EQ(shownAt(glideLamp(j).x, glideLamp(j).z), "an_rot") << "lamp " << j;
}

// --- the running light ---------------------------------------------------------------------

bool lit(const std::string& name) {
    // Tests the beginning of the name only, so whatever follows the colour does not matter. Names
    // with unterflurfeuer_aus match neither prefix.
    return name.rfind("unterflurfeuer_weiss", 0) == 0 || name.rfind("unterflurfeuer_rot", 0) == 0;
}

TEST_F(AirfieldLightsTest, RunningLightLightsExactlyFourLampsOfItsDirection) {
    constexpr int r = L::ROLLFELD_14L;
    // With r = 2 these are lamps 64 to 95, 224 to 239 and 320 to 335. They are added in rising
    // order, so the lit ones found later are in rising order too.
    std::vector<int> lamps; // the 64 of 14L: centre row, first side row, second side row
    for (int i = 0; i < 32; ++i)
        lamps.push_back(32 * r + i);
    for (int n = 0; n < 16; ++n)
        lamps.push_back(192 + 16 * r + n);
    for (int n = 0; n < 16; ++n)
        lamps.push_back(288 + 16 * r + n);
    load(R"({"underfloorFireRunway14l": "MOTION_LIGHT"})", {0, 0, 0});
    // The lamp's position comes from the controller, so the scene is loaded at the origin first.
    // From the middle of the centre row the 64 lamps are in range, as the loop asserts.
    const auto middle = lights().unterflurfeuer(32 * r + 16);
    cameraTo(middle.x, 20, middle.z);

    std::set<int> idsSeen;
    for (int frame = 0; frame < 60; ++frame, t.step()) {
        std::vector<int> on;
        for (int j : lamps) {
            const auto lamp = lights().unterflurfeuer(j);
            const std::string shown = shownAt(lamp.x, lamp.z);
            ASSERT_NE(shown, "") << "lamp " << j << " in range";
            if (lit(shown))
                on.push_back(j);
        }
        ASSERT_EQ(on.size(), 4u) << "frame " << frame;
        for (int j : on)
            EXPECT_EQ(lights().unterflurfeuer(j).lauflichtId, lights().lauflichtActive());
        // For id 5 the lit lamps are 69, 85, 229 and 325. The centre row has 32 lamps for 16 ids
        // and so shows the id twice, while a side row shows it once.
        EXPECT_EQ(on[1] - on[0], 16) << "two on the centre row, 16 apart";
        EXPECT_LT(on[1], 192);
        EXPECT_GE(on[2], 192) << "one on the first side row";
        EXPECT_LT(on[2], 288);
        EXPECT_GE(on[3], 288) << "one on the second side row";
        idsSeen.insert(lights().lauflichtActive());
    }
    // An id lasts five frames, so sixty frames that begin within such a group touch thirteen
    // groups. Thirteen is below 16, so no id has come round again.
    EXPECT_EQ(idsSeen.size(), 13u) << "the first id and the twelve steps of a second";
}

TEST_F(AirfieldLightsTest, RunningLightClockRunsWithoutAnyDirectionInMotionLightMode) {
    load("{}", {0, 10, 0}); // the load ran frame 1
    // Frame 4 gives id 0, frame 5 gives 1, frame 79 gives 15 and frame 80 gives 0 again, so 85
    // frames cover a full round and its wrap.
    for (int frame = 2; frame <= 85; ++frame) {
        t.step();
        ASSERT_EQ(lights().lauflichtActive(), (frame / 5) % 16) << "frame " << frame;
    }
}

// --- template choice -----------------------------------------------------------------------

const char* colourSuffix(L::ATR_COLOR c) {
    return c == L::ATR_COLOR::BLUE ? "blau" : c == L::ATR_COLOR::GREEN ? "gruen" : "rot";
}

class TemplateChoiceTest : public AirfieldLightsTest, public ::testing::WithParamInterface<L::ATR_COLOR> {};

TEST_P(TemplateChoiceTest, TaxiwayMastsByTypeCodeAndColour) {
    const char* heights[] = {"hoch", "mittel", "niedrig"};
    const char* kinds[] = {"_einfach", "_doppelt", "_signal", "_signal_einfach", "_signal_doppelt"};
    const std::string colour = colourSuffix(GetParam());
    // The colour is passed as the enum's number, where other tests pass its name.
    load(R"({"taxiwayAtrColor": )" + std::to_string(static_cast<int>(GetParam())) + "}", {0, 10, 0});
    std::set<int> codes;
    for (int k = 0; k < 874; ++k) {
        const int code = static_cast<int>(tables::taxiway_atr_mast_position_rotation_typ[4 * k + 3]);
        // insert reports false for a code already seen, so only the first mast of a code is
        // visited and the camera moves ten times instead of 874.
        if (!codes.insert(code).second)
            continue;
        SCOPED_TRACE("type code " + std::to_string(code));
        // The code is 5 * height + kind. Code 7 gives mittel and _signal, so in blue the path is
        // taxiway_atr_mittel_signal/mast_blau. Kinds 0 and 1 have no coloured variants and end at
        // the template itself.
        std::string path = std::string("taxiway_atr_") + heights[code / 5] + kinds[code % 5];
        if (code % 5 >= 2)
            path += "/mast_" + colour;
        cameraTo(taxiwayMast(k).x + 5, 10, taxiwayMast(k).z);
        expectCloneOf(taxiwayMast(k), path);
    }
    EXPECT_EQ(codes.size(), 10u);
}

TEST_P(TemplateChoiceTest, ApproachMastsByTypeCodeAndColour) {
    const char* kinds[] = {"3m_3er", "3m_5er", "6m_3er", "6m_5er", "9m_3er", "9m_5er"};
    const std::string c = std::to_string(static_cast<int>(GetParam()));
    // The six directions get the same colour, so the expected path depends on the mast's type code
    // alone.
    load(R"({"RunywayAtrColorRunway06": )" + c + R"(, "RunywayAtrColorRunway24": )" + c +
             R"(, "RunywayAtrColorRunway14l": )" + c + R"(, "RunywayAtrColorRunway14r": )" + c +
             R"(, "RunywayAtrColorRunway32l": )" + c + R"(, "RunywayAtrColorRunway32r": )" + c + "}",
         {0, 10, 0});
    for (int j = 0; j < 51; ++j) {
        const int code = tables::startbahn_atr_mast_typ[j];
        SCOPED_TRACE("mast " + std::to_string(j) + ", type code " + std::to_string(code));
        // Half the code picks height and lamp count, and an odd code means a signal mast. Code 7
        // gives 6m_5er with _signalleuchte and a coloured mesh, code 6 the plain 6m_5er.
        std::string path = std::string("anflugfeuersystem_mast_atr_") + kinds[code / 2];
        if (code % 2 == 1)
            path += std::string("_signalleuchte/mast_mesh_") + colourSuffix(GetParam());
        cameraTo(approachMast(j).x, 10, approachMast(j).z + 5);
        expectCloneOf(approachMast(j), path);
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, TemplateChoiceTest,
                         ::testing::Values(L::ATR_COLOR::BLUE, L::ATR_COLOR::GREEN, L::ATR_COLOR::RED));

// The settings are declared 06, 24, 32L, 32R, 14L, 14R but looked up by runway index (06, 24, 14L,
// 14R, 32L, 32R): every direction must show its own.
TEST_F(AirfieldLightsTest, EveryDirectionShowsItsOwnSettings) {
    // The values for 14L and 14R differ from those for 32L and 32R, so a lookup in declaration
    // order would show LANDING at 14L, where START is set.
    load(R"({"glideAngleFireRunway06": 0, "glideAngleFireRunway24": 1, "glideAngleFireRunway14l": 2,
             "glideAngleFireRunway14r": 3, "glideAngleFireRunway32l": 4, "glideAngleFireRunway32r": 5,
             "runwayEndfireRunway06": "START", "runwayEndfireRunway24": "LANDING",
             "runwayEndfireRunway14l": "START", "runwayEndfireRunway14r": "START",
             "runwayEndfireRunway32l": "LANDING", "runwayEndfireRunway32r": "LANDING",
             "underfloorFireRunway06": "ON", "underfloorFireRunway24": "OFF", "underfloorFireRunway14l": "ON",
             "underfloorFireRunway14r": "ON", "underfloorFireRunway32l": "OFF", "underfloorFireRunway32r": "OFF",
             "RunywayAtrColorRunway06": "BLUE", "RunywayAtrColorRunway24": "GREEN",
             "RunywayAtrColorRunway14l": "RED", "RunywayAtrColorRunway14r": "BLUE",
             "RunywayAtrColorRunway32l": "GREEN", "RunywayAtrColorRunway32r": "RED"})",
         {0, 10, 0});
    const char* kinds[] = {"3m_3er", "3m_5er", "6m_3er", "6m_5er", "9m_3er", "9m_5er"};
    // Serves twice: the directions set to START are also the ones whose in-pavement lamps are ON.
    const bool start[] = {true, false, true, true, false, false};
    const L::ATR_COLOR colour[] = {L::ATR_COLOR::BLUE, L::ATR_COLOR::GREEN, L::ATR_COLOR::RED,
                                   L::ATR_COLOR::BLUE, L::ATR_COLOR::GREEN, L::ATR_COLOR::RED};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE("runway index " + std::to_string(r));
        const auto first = lights().unterflurfeuer(32 * r);
        cameraTo(first.x, 10, first.z);
        // For r = 2 only k = 3 is above 2, so D alone is red. For r = 1 none is, and for r = 5 the
        // four lamps are red.
        for (int k = 0; k < 4; ++k) {
            // indication r: OFF shows all off, then red lamps from D backwards, one more each step
            const std::string expected = r == 0 ? "aus" : k > 4 - r ? "an_rot" : "an_weiss";
            EXPECT_EQ(shownAt(glideLamp(4 * r + k).x, glideLamp(4 * r + k).z), expected) << "lamp " << k;
        }
        const std::string end = shownAt(endLight(19 * r).x, endLight(19 * r).z);
        // Only the beginning is compared, since either the near or the far model may show at this
        // distance.
        EXPECT_EQ(end.rfind(start[r] ? "endfeuer_gruen" : "endfeuer_rot", 0), 0u) << end;
        EXPECT_EQ(shownAt(first.x, first.z), start[r] ? "unterflurfeuer_weiss" : "unterflurfeuer_aus");
        int j = 0;
        // Finds the direction's first signal mast, which is mast 2 for runway index 0. The search
        // has no end test and relies on each direction having an odd type code, as the table tests
        // check.
        while (tables::startbahn_atr_mast_rollfeld[j] != r || tables::startbahn_atr_mast_typ[j] % 2 == 0)
            ++j;
        expectCloneOf(approachMast(j), std::string("anflugfeuersystem_mast_atr_") +
                                           kinds[tables::startbahn_atr_mast_typ[j] / 2] +
                                           "_signalleuchte/mast_mesh_" + colourSuffix(colour[r]));
    }
}

TEST_F(AirfieldLightsTest, APlainApproachMastIsRebuiltWhenItsDirectionsColourChanges) {
    load("{}", {approachMast(0).x, 10, approachMast(0).z});
    ASSERT_EQ(tables::startbahn_atr_mast_typ[0] % 2, 0) << "a plain mast";
    // A plain mast's template has no colour in its name, so the name is the same before and after.
    // The Ref is what tells a rebuild from a mast left alone.
    engine::Ref<GameObject> before = cloneAt(approachMast(0).x, approachMast(0).z);
    ASSERT_TRUE(before);
    lights().RunywayAtrColorRunway06 = L::ATR_COLOR::GREEN;
    t.step();
    EXPECT_FALSE(before);
    EXPECT_EQ(shownAt(approachMast(0).x, approachMast(0).z), "anflugfeuersystem_mast_atr_3m_5er");
}

TEST_F(AirfieldLightsTest, AStillCameraWithUnchangedSettingsMakesNoNewClones) {
    load(R"({"underfloorFireRunway06": "ON", "glideAngleFireRunway06": "OK"})", {40, 10, 900});
    const int clones = cloneCount();
    ASSERT_GT(clones, 100);
    std::vector<engine::Ref<GameObject>> existing;
    for (auto& child : controller->children())
        if (isClone(*child))
            existing.push_back(child.get());
    t.advance(1.0f);
    EXPECT_EQ(cloneCount(), clones);
    // The count alone would not notice clones destroyed and made again in equal number.
    for (auto& clone : existing)
        EXPECT_TRUE(clone);
}

} // namespace
