/*
 * Keeps a copy of the last upload to compare with the next; create() must run before upload().
 */
#include "platform/gl/InstanceBuffer.h"

#include <algorithm>

namespace engine {

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::create() {
    glGenBuffers(1, &buffer_);
}

void InstanceBuffer::upload(std::span<const std::byte> data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (data.size() > capacity_) {
        // Room for half as much again: 1000 bytes reserve 1500.
        capacity_ = data.size() * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
        // The new storage is undefined, so even repeated data must be sent.
        last_.clear();
    }
    if (std::equal(data.begin(), data.end(), last_.begin(), last_.end()))
        return;
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size()), data.data());
    last_.assign(data.begin(), data.end());
}

} // namespace engine
