#include "engine/core/FieldCodec.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistration.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::number_float:
        return "a number";
    default:
        return "an integer";
    }
}

float readFloat(const Json& j, const char* what) {
    if (!j.is_number())
        throw FieldError(std::string("expected ") + what + ", found " + jsonTypeName(j));
    const double value = j.get<double>();
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        throw FieldError("the number " + j.dump() + " is too large for a float");
    return static_cast<float>(value);
}

int readInt(const Json& j) {
    if (!j.is_number_integer())
        throw FieldError("expected an integer, found " + jsonTypeName(j));
    const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= std::numeric_limits<int>::max()
                                             : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                   j.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits)
        throw FieldError("the integer " + j.dump() + " does not fit 32 bits");
    return j.get<int>();
}

int readEnum(const Json& j, const std::vector<std::string>& names, LoadContext&) {
    if (j.is_number_integer()) {
        // any number is accepted: the components define what an out-of-range value means
        return readInt(j);
    }
    if (j.is_string()) {
        auto it = std::find(names.begin(), names.end(), j.get<std::string>());
        if (it != names.end())
            return static_cast<int>(it - names.begin());
        std::string known;
        for (auto& n : names)
            known += (known.empty() ? "" : ", ") + n;
        throw FieldError("unknown value '" + j.get<std::string>() + "' (expected one of " + known + ")");
    }
    throw FieldError("expected a name or a number, found " + jsonTypeName(j));
}

void readFloats(float* out, size_t minCount, size_t maxCount, const Json& j, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        throw FieldError(std::string("expected ") + what + ", found " + jsonTypeName(j));
    const std::string ofNumbers = std::string(what) + " of numbers";
    for (size_t i = 0; i < j.size(); ++i)
        out[i] = readFloat(j[i], ofNumbers.c_str());
}

void FieldCodec<Color>::read(Color& v, const Json& j, LoadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok)
            throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
        auto channel = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
        v = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    float c[4] = {1, 1, 1, 1};
    readFloats(c, 3, 4, j, "[r, g, b] or [r, g, b, a]");
    v = {c[0], c[1], c[2], c[3]};
}

GameObject* remapObject(const GameObject* source, const CloneMap& map) {
    GameObject* clone = map.find(source);
    return clone ? clone : const_cast<GameObject*>(source);
}

Component* remapComponent(const Component* source, const CloneMap& map) {
    GameObject* clone = map.find(&source->gameObject());
    if (!clone)
        return const_cast<Component*>(source);
    const auto& from = source->gameObject().components();
    const auto& to = clone->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == source)
            return to[i].get();
    return const_cast<Component*>(source);
}

} // namespace engine
