// A PNG the game wrote (a screenshot), read back as RGB for the picture tests.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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
    // Each channel the mean of the (2 radius + 1)^2 pixels around it (fewer at the edges).
    Picture blurred(int radius) const {
        Picture out = *this;
        const auto w = static_cast<size_t>(width), h = static_cast<size_t>(height);
        std::vector<double> sums((w + 1) * (h + 1)); // summed areas, a row and a column of zeros first
        for (size_t c = 0; c < 3; ++c) {
            for (size_t y = 0; y < h; ++y)
                for (size_t x = 0; x < w; ++x)
                    sums[(y + 1) * (w + 1) + x + 1] = rgb[(y * w + x) * 3 + c] + sums[y * (w + 1) + x + 1] +
                                                      sums[(y + 1) * (w + 1) + x] - sums[y * (w + 1) + x];
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const auto x0 = static_cast<size_t>(std::max(0, x - radius)),
                               x1 = static_cast<size_t>(std::min(width, x + radius + 1)),
                               y0 = static_cast<size_t>(std::max(0, y - radius)),
                               y1 = static_cast<size_t>(std::min(height, y + radius + 1));
                    const double sum = sums[y1 * (w + 1) + x1] - sums[y0 * (w + 1) + x1] -
                                       sums[y1 * (w + 1) + x0] + sums[y0 * (w + 1) + x0];
                    out.rgb[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3 + c] =
                        static_cast<unsigned char>(
                            std::lround(sum / static_cast<double>((x1 - x0) * (y1 - y0))));
                }
        }
        return out;
    }
    // Pixels of two pictures of one size whose colours differ by more than `tolerance` in a channel.
    static int differingPixels(const Picture& a, const Picture& b, int tolerance) {
        int count = 0;
        for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(a.rgb[i + c] - b.rgb[i + c]) > tolerance) {
                    ++count;
                    break;
                }
        return count;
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
