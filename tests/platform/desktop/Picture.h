// A PNG the game wrote (a screenshot), read back as RGB for the picture tests.
#pragma once

#include <array>
#include <cmath>
#include <filesystem>
#include <stb_image.h>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // Empty when the file is missing or not a picture.
    static Picture read(const std::filesystem::path& file) {
        Picture picture;
        int channels = 0;
        stbi_set_flip_vertically_on_load_thread(0); // the engine's texture loading may have turned it on
        unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
        if (!data)
            return {};
        picture.rgb.assign(data, data + static_cast<size_t>(picture.width) *
                                            static_cast<size_t>(picture.height) * 3);
        stbi_image_free(data);
        return picture;
    }
    std::array<int, 3> at(int x, int y) const { // y from the top
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    double luminanceSpread() const {
        double sum = 0, sum2 = 0;
        const size_t n = rgb.size() / 3;
        for (size_t i = 0; i < n; ++i) {
            const double l = 0.3 * rgb[i * 3] + 0.59 * rgb[i * 3 + 1] + 0.11 * rgb[i * 3 + 2];
            sum += l;
            sum2 += l * l;
        }
        return std::sqrt(std::max(0.0, sum2 / static_cast<double>(n) -
                                           (sum / static_cast<double>(n)) * (sum / static_cast<double>(n))));
    }
};
