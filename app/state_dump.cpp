/*
 * Builds the JSON front to back by appending to one string. Each JSON object is a Members whose
 * constructor writes the opening brace and whose destructor writes the closing one, so the nesting
 * of the C++ blocks is the nesting of the output. key() returns that same shared string, so a
 * value must be appended in full before the next key() call.
 */
#include "app/state_dump.hpp"

#include <type_traits>
#include <variant>

#include "app/json.hpp"
#include "engine/core/runtime.hpp"

namespace app {

namespace {

// Writes the members of one JSON object: `key(...)` puts the separator and the key, the caller
// the value.
class Members {
public:
    explicit Members(std::string& out) : out_(out) { out_ += '{'; }
    ~Members() { out_ += '}'; }
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;

    std::string& key(std::string_view name) {
        if (!first_) out_ += ", ";
        first_ = false;
        append_json_string(out_, name);
        out_ += ": ";
        return out_;
    }

private:
    // The caller's string, which must outlive this object because the destructor still appends to
    // it.
    std::string& out_;
    bool first_ = true;
};

void append_value(std::string& out, const engine::Variables::Value& value) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The lambda is compiled once for each type the variant holds. bool needs its own
            // branch because std::to_string would give 1 or 0, and whatever is not a bool, string
            // or int is written as a JSON number.
            if constexpr (std::is_same_v<T, bool>) out += v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) append_json_string(out, v);
            else if constexpr (std::is_same_v<T, int>) out += std::to_string(v);
            else append_json_number(out, v);
        },
        value);
}

void append_object(std::string& out, const engine::SceneObject& object) {
    Members m(out);
    append_json_string(m.key("name"), object.name);
    append_json_string(m.key("tag"), object.tag);
    m.key("active") += object.active_in_hierarchy() ? "true" : "false";
    const glm::vec3 p = object.transform().position();
    std::string& position = m.key("position");
    position += '[';
    for (int i = 0; i < 3; ++i) {
        if (i > 0) position += ", ";
        append_json_number(position, p[i]);
    }
    position += ']';
}

}  // namespace

std::string dump_state(engine::Runtime& runtime) {
    std::string out;
    {
        // The enclosing block makes this destructor run before `return out`. Otherwise the last
        // brace could be added after the string had been moved into the result, and be lost.
        Members m(out);
        append_json_string(m.key("scene"), runtime.scene().name());
        m.key("build_index") += std::to_string(runtime.scene().build_index());
        m.key("frame") += std::to_string(runtime.time.frame_count);
        append_json_number(m.key("time"), runtime.time.time);
        append_json_number(m.key("timescale"), runtime.time.time_scale);
        {
            // Has a block of its own so that its brace closes before the `vars` key is written.
            Members prefs(m.key("prefs"));
            for (const auto& [key, value] : runtime.store().sorted()) prefs.key(key) += std::to_string(value);
        }
        {
            Members vars(m.key("vars"));
            for (const auto& [name, variable] : runtime.variables.entries())
                append_value(vars.key(name), engine::Variables::read(variable));
        }
        std::string& objects = m.key("objects");
        objects += '[';
        // Follows the objects written, not those visited: if the first one is skipped as
        // destroyed, the next still gets no comma in front.
        bool first = true;
        for (const auto& object : runtime.scene().objects()) {
            if (object->destroyed()) continue;
            if (!first) objects += ", ";
            first = false;
            append_object(objects, *object);
        }
        objects += ']';
    }
    return out;
}

}  // namespace app
