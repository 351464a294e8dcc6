// The picture half of holdshort-assets: every picture the game shows is drawn here with cairo.
// A job's key names the drawing versions and the picture's size, so a change to the drawing code
// remakes its pictures once its version constant is bumped.
#include "AssetJob.h"
#include "BuildingPictures.h"
#include "DrawAirfield.h"
#include "DrawCanvas.h"
#include "Faces.h"
#include "Interstitials.h"
#include "Maps.h"
#include "SignAtlases.h"
#include "Sprites.h"

namespace assets {
namespace {

// versions: the version constants of all the drawing code the picture uses.
AssetJob pictureJob(std::string output, const std::string& versions, int width, int height,
                    std::function<void(cairo_t*)> draw) {
    std::string key = "picture " + output + " " + std::to_string(width) + "x" + std::to_string(height) +
                      " drawing " + std::string(draw::drawingVersion) + " " + versions;
    auto make = [width, height, draw = std::move(draw)](const std::filesystem::path& path) {
        draw::Canvas canvas(width, height);
        draw(canvas.cr());
        canvas.writePng(path);
    };
    return {std::move(output), std::move(key), std::move(make)};
}

// Pictures that show airfield things depend on those drawings too.
std::string sceneVersions(std::string_view family, std::string_view version) {
    return std::string(family) + " " + std::string(version) + " airfield " +
           std::string(draw::airfieldDrawingVersion);
}

void addFaceJobs(std::vector<AssetJob>& jobs) {
    for (size_t mood = 0; mood < moodWords.size(); ++mood) {
        for (size_t who = 0; who < supervisorNames.size(); ++who) {
            const std::string output =
                "faces/" + std::string(moodWords[mood]) + std::to_string(who + 1) + ".png";
            jobs.push_back(pictureJob(output, "faces " + std::string(faceDrawingVersion), faceSize, faceSize,
                                      [who, mood](cairo_t* cr) { drawFace(cr, who, mood); }));
        }
    }
}

void addInterstitialJobs(std::vector<AssetJob>& jobs) {
    for (size_t index = 0; index < interstitials.size(); ++index) {
        const std::string output = "interstitial/" + std::to_string(index + 1) + ".png";
        jobs.push_back(pictureJob(output, sceneVersions("interstitials", interstitialDrawingVersion),
                                  interstitialWidth, interstitialHeight,
                                  [index](cairo_t* cr) { drawInterstitial(cr, index); }));
    }
}

void addSpriteJobs(std::vector<AssetJob>& jobs) {
    for (const Sprite& sprite : sprites) {
        jobs.push_back(pictureJob(std::string(sprite.output), sceneVersions("sprites", spriteDrawingVersion),
                                  sprite.width, sprite.height,
                                  [&sprite](cairo_t* cr) { sprite.draw(cr, sprite.width, sprite.height); }));
    }
}

void addBuildingJobs(std::vector<AssetJob>& jobs) {
    for (const Sprite& picture : buildingPictures)
        jobs.push_back(pictureJob(
            std::string(picture.output), "buildings " + std::string(buildingDrawingVersion), picture.width,
            picture.height, [&picture](cairo_t* cr) { picture.draw(cr, picture.width, picture.height); }));
}

} // namespace

std::vector<AssetJob> pictureJobs(const ToolOptions& options) {
    std::vector<AssetJob> jobs;
    addFaceJobs(jobs);
    addInterstitialJobs(jobs);
    addSpriteJobs(jobs);
    addBuildingJobs(jobs);
    addSignAtlasJobs(jobs);
    addMapJobs(jobs, options);
    return jobs;
}

} // namespace assets
