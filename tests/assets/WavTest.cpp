/*
 * Tests the WAV reader and writer, both through a file on disk and through bytes in memory. Most
 * tests encode a small buffer and decode it again; the error tests damage one encoded byte or cut
 * the data short, then check that the exception names the source, the fault and a byte position.
 * The byte offsets used here rely on encodeWav writing a plain 44-byte header before the samples.
 */
#include "Wav.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace assets {
namespace {

TEST(Wav, RoundTripKeepsRateChannelsAndSamples) {
    AudioBuffer stereo;
    stereo.sampleRate = 44100;
    stereo.channels = 2;
    // Three frames of two channels; the values differ, so swapped channels or frames would show.
    stereo.samples = {0.0f, 0.5f, -0.5f, 0.25f, 0.999f, -0.999f};
    const auto path = std::filesystem::path(testing::TempDir()) / "round-trip.wav";
    writeWav(path, stereo);

    const AudioBuffer back = readWav(path);
    EXPECT_EQ(back.sampleRate, 44100);
    EXPECT_EQ(back.channels, 2);
    ASSERT_EQ(back.samples.size(), stereo.samples.size());
    // Samples are stored as 16-bit integers, so they come back rounded. The tolerance is two steps
    // of 1/32768.
    for (size_t i = 0; i < back.samples.size(); ++i)
        EXPECT_NEAR(back.samples[i], stereo.samples[i], 1.0 / 16384) << "sample " << i;
    std::filesystem::remove(path);
}

TEST(Wav, EncodingClampsInsteadOfWrappingAround) {
    AudioBuffer loud;
    // Scaled by 32767, 1.7 becomes about 55704, which would wrap to about -9832 in 16 bits;
    // clamping keeps the sign and full volume.
    loud.samples = {1.7f, -3.0f};
    const AudioBuffer back = decodeWav(encodeWav(loud), "loud");
    EXPECT_GT(back.samples[0], 0.99f);
    EXPECT_LT(back.samples[1], -0.99f);
}

TEST(Wav, DecodingSkipsUnknownChunks) {
    AudioBuffer mono;
    mono.samples = {0.5f};
    auto bytes = encodeWav(mono);
    // put an odd-sized chunk, padded to even length, between "fmt " and "data"
    const std::vector<uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where "data" starts: 12 bytes of RIFF header, 8 of chunk header and 16 of
    // format. The inserted chunk gives its size as 3 but takes 4 bytes, so the reader must step
    // over the pad byte.
    bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
    const AudioBuffer back = decodeWav(bytes, "with-list");
    ASSERT_EQ(back.samples.size(), 1u);
    EXPECT_NEAR(back.samples[0], 0.5f, 1e-4);
}

// One damaged file. The byte is changed before the cut, so rows that only truncate write 'R' over
// the 'R' already at offset 0.
struct BadWav {
    const char* what;
    size_t offset;       // byte changed
    uint8_t value;       // its new value
    size_t keep;         // bytes kept (truncation); 0 keeps all
    const char* message; // expected in the error
};

class WavErrors : public testing::TestWithParam<BadWav> {};

TEST_P(WavErrors, NameTheFileAndWhere) {
    AudioBuffer mono;
    mono.samples = {0.1f, 0.2f, 0.3f, 0.4f};
    auto bytes = encodeWav(mono);
    const BadWav& bad = GetParam();
    bytes[bad.offset] = bad.value;
    if (bad.keep > 0)
        bytes.resize(bad.keep);
    try {
        (void)decodeWav(bytes, "clip.wav");
        // Reached only if decoding did not throw.
        FAIL() << "no error for " << bad.what;
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("clip.wav: "), std::string::npos) << message;
        EXPECT_NE(message.find(bad.message), std::string::npos) << message;
        EXPECT_NE(message.find("at byte"), std::string::npos) << message;
    }
}

// The intact file is 52 bytes: 44 of header and four samples of 2. Keeping 47 leaves 3 of the 8
// data bytes, and a data size of 7 at offset 40 is no multiple of the 2-byte frame.
INSTANTIATE_TEST_SUITE_P(Wav, WavErrors,
                         testing::Values(BadWav{"not RIFF", 0, 'X', 0, "no RIFF header"},
                                         BadWav{"not WAVE", 8, 'X', 0, "not a WAVE file"},
                                         BadWav{"8-bit samples", 34, 8, 0, "is not 16-bit PCM"},
                                         BadWav{"float format", 20, 3, 0, "is not 16-bit PCM"},
                                         BadWav{"cut in the data", 0, 'R', 47, "runs past the end"},
                                         BadWav{"cut in the header", 0, 'R', 10, "ends early"},
                                         BadWav{"half a frame", 40, 7, 0, "not whole frames"}));

} // namespace
} // namespace assets
