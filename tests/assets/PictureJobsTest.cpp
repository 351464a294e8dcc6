// The pictures of holdshort-assets: every face the supervisor panel looks up is made, every
// picture comes out as a PNG of the size the game expects, and no two faces look the same.
#include "AssetJob.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    bool alpha = false;           // cairo writes a picture without any transparency as plain RGB
    std::vector<uint32_t> pixels; // premultiplied ARGB, row by row
};

Picture readPng(const fs::path& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    Picture picture;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture.alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
        picture.width = cairo_image_surface_get_width(surface);
        picture.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < picture.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

// Makes every picture job once into a scratch folder and reads the results back.
class PictureJobs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path dir = fs::temp_directory_path() / ("holdshort-pictures-" + std::to_string(getpid()));
        fs::create_directories(dir);
        for (const auto& job : assets::pictureJobs({})) {
            const fs::path path = dir / job.output;
            fs::create_directories(path.parent_path());
            job.make(path);
            made[job.output] = readPng(path);
        }
        fs::remove_all(dir);
    }

    static std::map<std::string, Picture> made;
};

std::map<std::string, Picture> PictureJobs::made;

// The mood words in the order of the supervisor's moods, as the face lookup builds its paths.
const char* const moodWords[] = {"angry",   "furious", "happy",     "neutral",  "pleasant",
                                 "pleased", "shocked", "terrified", "veryhappy"};

std::vector<std::string> facePaths() {
    std::vector<std::string> paths;
    for (const char* mood : moodWords)
        for (int number = 1; number <= 7; ++number)
            paths.push_back("faces/" + std::string(mood) + std::to_string(number) + ".png");
    return paths;
}

TEST_F(PictureJobs, EveryPictureHasItsPathAndSize) {
    struct Expected {
        std::string output;
        int width;
        int height;
        bool transparent; // shown over other pictures, so it needs its alpha
    };
    std::vector<Expected> expected;
    for (const auto& path : facePaths())
        expected.push_back({path, 256, 256, true});
    for (int k = 1; k <= 7; ++k)
        expected.push_back({"interstitial/" + std::to_string(k) + ".png", 960, 540, false});
    const std::vector<Expected> sprites = {
        {"ui/title.png", 1024, 512, true},
        {"ui/splash.png", 1280, 720, false},
        {"ui/button.png", 256, 80, true},
        {"ui/button-pressed.png", 256, 80, true},
        {"ui/panel.png", 512, 512, true},
        {"ui/joystick-base.png", 256, 256, true},
        {"ui/joystick-knob.png", 128, 128, true},
        {"ui/spinner.png", 128, 128, true},
        {"ui/icon.png", 256, 256, true},
        {"ui/heading-indicator.png", 256, 256, true},
        {"ui/heading-index.png", 256, 256, true},
        {"ui/map-marker.png", 64, 64, true},
        {"ui/speech-panel.png", 600, 200, true},
        {"ui/map-dot.png", 32, 32, true},
        {"ui/map-mark.png", 64, 64, true},
        {"web/icon-192.png", 192, 192, true},
        {"web/icon-512.png", 512, 512, true},
        {"signs/large-1.png", 512, 828, false},
        {"signs/large-2.png", 512, 828, false},
        {"signs/small-1.png", 512, 512, false},
        {"signs/small-2.png", 512, 512, false},
        {"signs/arrows.png", 128, 768, false},
        {"buildings/terminal-front.png", 256, 256, false},
        {"buildings/office-windows.png", 128, 128, false},
        {"buildings/hangar-door.png", 512, 256, false},
        {"buildings/corrugated.png", 64, 64, false},
        {"buildings/service-front.png", 256, 128, false},
        {"buildings/gate-numbers.png", 1024, 128, false},
        {"buildings/terminal-front-night.png", 256, 256, false},
        {"buildings/office-windows-night.png", 128, 128, false},
        {"buildings/service-front-night.png", 256, 128, false},
    };
    expected.insert(expected.end(), sprites.begin(), sprites.end());

    EXPECT_EQ(made.size(), expected.size());
    for (const auto& e : expected) {
        SCOPED_TRACE(e.output);
        const auto found = made.find(e.output);
        ASSERT_NE(found, made.end()) << "no job makes it";
        EXPECT_EQ(found->second.width, e.width) << "not a readable PNG, or the wrong width";
        EXPECT_EQ(found->second.height, e.height);
        EXPECT_TRUE(found->second.alpha || !e.transparent) << "drawn without any transparency";
    }
}

TEST_F(PictureJobs, OutputsAndKeysAreUnique) {
    std::set<std::string> outputs;
    std::set<std::string> keys;
    for (const auto& job : assets::pictureJobs({})) {
        EXPECT_TRUE(outputs.insert(job.output).second) << job.output;
        EXPECT_TRUE(keys.insert(job.key).second) << job.output;
    }
}

TEST_F(PictureJobs, FacesAreRoundOnATransparentSquare) {
    for (const auto& path : facePaths()) {
        const Picture& face = made.at(path);
        ASSERT_EQ(face.pixels.size(), 256u * 256u) << path;
        EXPECT_EQ(face.pixels.front() >> 24, 0u) << path << ": corner not transparent";
        EXPECT_EQ(face.pixels[128 * 256 + 128] >> 24, 255u) << path << ": middle not opaque";
    }
}

TEST_F(PictureJobs, AFailedWriteNamesThePicture) {
    const auto jobs = assets::pictureJobs({});
    const fs::path path = fs::temp_directory_path() / "holdshort-no-such-folder" / "x.png";
    try {
        jobs.front().make(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

// A character or mood that is ignored would give two identical faces; a mood must change a
// visible part of the face, not a few pixels.
TEST_F(PictureJobs, EveryFaceDiffersClearlyFromEveryOther) {
    const auto paths = facePaths();
    const size_t minimumDifferent = 256 * 256 / 100;
    for (size_t a = 0; a < paths.size(); ++a) {
        for (size_t b = a + 1; b < paths.size(); ++b) {
            const auto& pa = made.at(paths[a]).pixels;
            const auto& pb = made.at(paths[b]).pixels;
            ASSERT_EQ(pa.size(), pb.size());
            size_t different = 0;
            for (size_t i = 0; i < pa.size(); ++i)
                different += pa[i] != pb[i] ? 1 : 0;
            EXPECT_GE(different, minimumDifferent) << paths[a] << " and " << paths[b];
        }
    }
}

} // namespace
