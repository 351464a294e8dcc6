// The sound device mixing the controller's voice at the device rate: every voice pack's
// clips, rendered through OpenAL's loopback device (no sound card needed) at 48 kHz, keep the
// mirror images that a poor resampler leaves above a low-rate clip (17-21 kHz for the packs'
// rates) far below the radio band (300-3400 Hz). OpenAL Soft's linear resampler, its default,
// leaves them about 40 dB down; its sinc resamplers 60 and 80 dB.
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "platform/openal/OpenAlDevice.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <complex>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numbers>

namespace {

constexpr int kDeviceRate = 48000;
constexpr size_t kWindow = 4096;

void fft(std::vector<std::complex<double>>& x) {
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power per frequency bin (Hann windows, half overlapping), summed over the signal.
std::vector<double> powerSpectrum(const std::vector<float>& signal) {
    std::vector<double> power(kWindow / 2, 0.0);
    std::vector<std::complex<double>> frame(kWindow);
    for (size_t start = 0; start + kWindow <= signal.size(); start += kWindow / 2) {
        for (size_t i = 0; i < kWindow; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kWindow);
            frame[i] = signal[start + i] * hann;
        }
        fft(frame);
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += std::norm(frame[k]);
    }
    return power;
}

double bandPower(const std::vector<double>& power, double lowHz, double highHz) {
    double sum = 0;
    for (size_t k = 0; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * kDeviceRate / kWindow;
        if (hz >= lowHz && hz <= highHz)
            sum += power[k];
    }
    return sum;
}

std::vector<std::string> voicePackFolders() {
    std::ifstream file(repositoryContentDir() / "speech" / "voices.json");
    const auto voices = nlohmann::json::parse(file);
    std::vector<std::string> folders;
    for (const auto& voice : voices.at("voices"))
        folders.push_back(voice.at("folder"));
    return folders;
}

} // namespace

TEST(OpenAlResampler, VoiceClipsPlayWithoutMirrorImagesAtTheDeviceRate) {
    auto device = engine::OpenAlDevice::openLoopback(kDeviceRate);
    if (!device)
        GTEST_SKIP() << "OpenAL has no loopback device";
    std::cout << "resampler: " << (device->resamplerName().empty() ? "the default" : device->resamplerName())
              << "\n";
    engine::Resources resources(buildAssetDir());
    for (const std::string& folder : voicePackFolders()) {
        SCOPED_TRACE(folder);
        std::vector<float> mix;
        int clipRate = 0;
        for (const char* word : {"runway", "taxi", "alpha", "hold"}) {
            const auto clip = resources.load<engine::AudioClip>(folder + "/" + word);
            ASSERT_TRUE(clip) << word;
            clipRate = clip->sampleRate();
            device->start({.source = 1, .sourceName = "test#0", .clip = clip});
            const auto frames = static_cast<int>(clip->length() * kDeviceRate) + kDeviceRate / 20;
            const std::vector<float> part = device->render(frames);
            mix.insert(mix.end(), part.begin(), part.end());
            device->update(0);
        }
        const std::vector<double> power = powerSpectrum(mix);
        const double voice = bandPower(power, 300, 3400);
        ASSERT_GT(voice, 0.5 * bandPower(power, 0, kDeviceRate / 2.0)) << "the render holds the voice";
        auto belowVoiceDb = [&](double lowHz, double highHz) {
            return 10 * std::log10(bandPower(power, lowHz, highHz) / voice);
        };
        const double aboveClip = belowVoiceDb(clipRate / 2.0 + 500, 21000), band = belowVoiceDb(17000, 21000);
        std::cout << folder << " (" << clipRate << " Hz clips): images above the clip's range at "
                  << aboveClip << " dB, 17-21 kHz at " << band << " dB of the radio band\n";
        if (clipRate < kDeviceRate) {
            EXPECT_LT(aboveClip, -40) << "mirror images of the voice above it";
            EXPECT_LT(band, -55) << "mirror images of the voice at 17-21 kHz";
        }
    }
}
