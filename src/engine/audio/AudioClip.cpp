#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

// libstb carries the decoder; the header declares it.
#include <stb_vorbis.h>

namespace engine {

namespace {

uint32_t readU32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t readU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// One read of the whole file: a voice pack reads some 260 of them when a scene starts.
std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
}

int16_t sampleAt(const uint8_t* p, int bits, bool isFloat) {
    switch (bits) {
    case 8:
        return static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256);
    case 16:
        return static_cast<int16_t>(readU16(p));
    case 24:
        return static_cast<int16_t>(p[1] | (p[2] << 8)); // the top 16 of 24 bits
    default:
        if (isFloat) {
            float f;
            std::memcpy(&f, p, 4);
            return static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        }
        return static_cast<int16_t>(static_cast<int32_t>(readU32(p)) >> 16);
    }
}

std::shared_ptr<const AudioClip> decodeOgg(const std::vector<uint8_t>& bytes, const std::string& name,
                                           std::string& problem) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
        problem = "not an Ogg Vorbis stream";
        return nullptr;
    }
    std::vector<int16_t> samples(decoded,
                                 decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    free(decoded);
    return std::make_shared<AudioClip>(name, rate, channels, std::move(samples));
}

} // namespace

std::shared_ptr<const AudioClip> decodeWav(std::span<const uint8_t> bytes, const std::string& name,
                                           std::string& problem) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        problem = "not a RIFF/WAVE file";
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0;
    bool isFloat = false, haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = readU32(chunk + 4);
        const size_t body = at + 8;
        if (body + size > bytes.size() && std::memcmp(chunk, "data", 4) != 0) {
            problem = "truncated chunk";
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            const uint16_t format = readU16(chunk + 8);
            channels = readU16(chunk + 10);
            rate = static_cast<int>(readU32(chunk + 12));
            bits = readU16(chunk + 22);
            isFloat = format == 3;
            haveFormat = (format == 1 || format == 3 || format == 0xFFFE) && channels > 0 && rate > 0 &&
                         (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (!haveFormat) {
                problem = "unsupported sample format";
                return nullptr;
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                problem = "data before format";
                return nullptr;
            }
            const size_t available = std::min<size_t>(size, bytes.size() - body);
            const size_t step = static_cast<size_t>(bits / 8);
            const size_t count = available / step;
            std::vector<int16_t> samples(count - count % static_cast<size_t>(channels));
            const uint8_t* p = bytes.data() + body;
            if (bits == 16 && std::endian::native == std::endian::little)
                std::memcpy(samples.data(), p, samples.size() * sizeof(int16_t)); // as the file has them
            else
                for (size_t i = 0; i < samples.size(); ++i)
                    samples[i] = sampleAt(p + i * step, bits, isFloat);
            return std::make_shared<AudioClip>(name, rate, channels, std::move(samples));
        }
        at = body + size + (size & 1);
    }
    problem = "no sample data";
    return nullptr;
}

std::shared_ptr<const AudioClip> decodeAudioFile(const std::filesystem::path& file, const std::string& name,
                                                 std::string& problem) {
    const std::vector<uint8_t> bytes = readBytes(file);
    if (file.extension() == ".ogg")
        return decodeOgg(bytes, name, problem);
    return decodeWav(bytes, name, problem);
}

} // namespace engine
