#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assets {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kBitsPerSample = 16;

void putU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, v & 0xffff);
    putU16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

int16_t toPcm(float sample) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return int16_t(std::lround(clamped * 32767.0f));
}

// Reads little-endian fields of a byte span and reports where a read falls off its end.
class ByteReader {
public:
    ByteReader(std::span<const uint8_t> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    [[nodiscard]] size_t position() const { return pos_; }
    [[nodiscard]] size_t remaining() const { return bytes_.size() - pos_; }

    uint32_t u16() {
        need(2);
        const uint32_t v = bytes_[pos_] | uint32_t(bytes_[pos_ + 1]) << 8;
        pos_ += 2;
        return v;
    }
    uint32_t u32() {
        const uint32_t low = u16();
        return low | u16() << 16;
    }
    std::string tag() {
        need(4);
        std::string t(bytes_.begin() + long(pos_), bytes_.begin() + long(pos_) + 4);
        pos_ += 4;
        return t;
    }
    void skip(size_t n) {
        need(n);
        pos_ += n;
    }
    [[noreturn]] void fail(const std::string& what, size_t at) const {
        throw std::runtime_error(name_ + ": " + what + " at byte " + std::to_string(at));
    }

private:
    void need(size_t n) const {
        if (remaining() < n)
            fail("file ends early", bytes_.size());
    }

    std::span<const uint8_t> bytes_;
    const std::string& name_;
    size_t pos_ = 0;
};

struct Format {
    uint32_t channels = 0;
    uint32_t sampleRate = 0;
};

Format readFormat(ByteReader& in, uint32_t size) {
    const size_t start = in.position();
    if (size < 16)
        in.fail("format chunk of " + std::to_string(size) + " bytes is too short", start);
    const uint32_t code = in.u16();
    Format format;
    format.channels = in.u16();
    format.sampleRate = in.u32();
    in.skip(6); // byte rate and block align follow from the rest
    const uint32_t bits = in.u16();
    if (code != kFormatPcm || bits != kBitsPerSample)
        in.fail("format " + std::to_string(code) + " with " + std::to_string(bits) +
                    " bits is not 16-bit PCM",
                start);
    if (format.channels == 0 || format.sampleRate == 0)
        in.fail("zero channels or sample rate", start);
    in.skip(size - 16);
    return format;
}

std::vector<float> readSamples(ByteReader& in, uint32_t size, const Format& format) {
    if (size % (2 * format.channels) != 0)
        in.fail("data of " + std::to_string(size) + " bytes is not whole frames", in.position());
    std::vector<float> samples(size / 2);
    for (auto& s : samples)
        s = float(int16_t(uint16_t(in.u16()))) / 32768.0f;
    return samples;
}

} // namespace

std::vector<uint8_t> encodeWav(const AudioBuffer& audio) {
    const uint32_t dataBytes = uint32_t(audio.samples.size() * 2);
    const uint32_t blockAlign = uint32_t(audio.channels) * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, kFormatPcm);
    putU16(out, uint32_t(audio.channels));
    putU32(out, uint32_t(audio.sampleRate));
    putU32(out, uint32_t(audio.sampleRate) * blockAlign);
    putU16(out, blockAlign);
    putU16(out, kBitsPerSample);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float s : audio.samples)
        putU16(out, uint16_t(toPcm(s)));
    return out;
}

AudioBuffer decodeWav(std::span<const uint8_t> bytes, const std::string& name) {
    ByteReader in(bytes, name);
    if (in.tag() != "RIFF")
        in.fail("no RIFF header", 0);
    in.u32(); // the RIFF size is often wrong in the wild; the chunks decide
    if (in.tag() != "WAVE")
        in.fail("not a WAVE file", 8);

    Format format;
    while (in.remaining() >= 8) {
        const size_t chunkStart = in.position();
        const std::string tag = in.tag();
        const uint32_t size = in.u32();
        if (size > in.remaining())
            in.fail("chunk '" + tag + "' of " + std::to_string(size) + " bytes runs past the end",
                    chunkStart);
        if (tag == "fmt ") {
            format = readFormat(in, size);
        } else if (tag == "data") {
            if (format.channels == 0)
                in.fail("data chunk before the format chunk", chunkStart);
            AudioBuffer audio;
            audio.sampleRate = int(format.sampleRate);
            audio.channels = int(format.channels);
            audio.samples = readSamples(in, size, format);
            return audio;
        } else {
            in.skip(size);
        }
        if (size % 2 == 1 && in.remaining() > 0)
            in.skip(1); // chunks are padded to even sizes
    }
    in.fail("no data chunk", bytes.size());
}

void writeWav(const std::filesystem::path& path, const AudioBuffer& audio) {
    const auto bytes = encodeWav(audio);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error(path.string() + ": cannot write");
}

AudioBuffer readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path.string() + ": cannot open");
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return decodeWav(bytes, path.string());
}

} // namespace assets
