// Per-instance data in a GL array buffer that grows as needed. An upload that repeats the last one
// is skipped, so a scene standing still sends nothing to the GPU.
#pragma once

#include <GLES3/gl3.h>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class InstanceBuffer {
public:
    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void create();
    GLuint id() const { return buffer_; }
    // Binds the buffer as GL_ARRAY_BUFFER and makes `data` its contents.
    void upload(std::span<const std::byte> data);

private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<std::byte> last_;
};

} // namespace engine
