/*
 * Copies meshes into interleaved GPU buffers on first request and returns the same upload for as
 * long as the mesh lives. Entries are keyed by the mesh's address and also hold a weak pointer,
 * which tells a live mesh from a new one at a reused address without keeping it alive. Meshes that
 * cannot be drawn get an entry too, so they are checked and logged once, not every frame. GL
 * objects are freed by collect, by the destructor, or when get finds a stale entry, all of which
 * need the context current.
 */
#include "engine/render/mesh_cache.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/programs.hpp"

namespace engine {

namespace {

// 36 bytes a vertex: llvmpipe's cost grows with what each vertex fetch reads.
struct PackedVertex {
    glm::vec3 position;
    glm::vec3 normal;
    std::uint8_t color[4];
    glm::vec2 uv;
};
// 12 + 12 + 4 + 8 bytes; padding slipped in by a changed field would stop the build here.
static_assert(sizeof(PackedVertex) == 36);

// Rounds to the nearest byte, so 0.5 becomes 128. The clamp keeps the cast in range for colours
// outside 0 to 1.
std::uint8_t to_byte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::vector<PackedVertex> pack(const Mesh& mesh) {
    std::vector<PackedVertex> out(mesh.vertex_count());
    // A mesh filled by hand may lack some attributes: up, white and uv 0 stand in.
    const bool normals = mesh.normals.size() == mesh.positions.size();
    // An attribute list of the wrong length is ignored as a whole, never read in part.
    const bool colors = mesh.colors.size() == mesh.positions.size();
    const bool uvs = mesh.uvs.size() == mesh.positions.size();
    for (std::size_t i = 0; i < out.size(); ++i) {
        PackedVertex& v = out[i];
        v.position = mesh.positions[i];
        v.normal = normals ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = colors ? mesh.colors[i] : glm::vec4(1.0f);
        v.color[0] = to_byte(c.r);
        v.color[1] = to_byte(c.g);
        v.color[2] = to_byte(c.b);
        v.color[3] = to_byte(c.a);
        v.uv = uvs ? mesh.uvs[i] : glm::vec2(0.0f);
    }
    return out;
}

void* offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) release(entry);
}

const GpuMesh* MeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto it = entries_.find(mesh.get());
    // An expired source locks to null, which also differs from the mesh asked for.
    if (it != entries_.end() && it->second.source.lock() != mesh) {
        release(it->second);  // the old mesh died and a new one took its address
        entries_.erase(it);
        it = entries_.end();
    }
    // The returned pointer survives later insertions, since unordered_map does not move its
    // elements, but not the erasing of this entry.
    if (it == entries_.end()) it = entries_.emplace(mesh.get(), upload(mesh)).first;
    return it->second.drawable ? &it->second.gpu : nullptr;
}

MeshCache::Entry MeshCache::upload(const std::shared_ptr<const Mesh>& mesh) {
    Entry entry;
    entry.source = mesh;
    const std::size_t vertex_count = mesh->vertex_count();
    // Rounds down to whole triangles: 7 indices become 6. The check and the upload below both use
    // this count.
    const std::size_t index_count = mesh->indices.size() / 3 * 3;  // a stray index or two is no triangle
    if (vertex_count == 0 || index_count == 0) return entry;
    // An index past the vertices would make the GPU read outside the buffer, so one bad corner
    // rejects the whole mesh.
    const auto past = std::find_if(mesh->indices.begin(), mesh->indices.begin() + static_cast<std::ptrdiff_t>(index_count),
                                   [vertex_count](std::uint32_t i) { return i >= vertex_count; });
    if (past != mesh->indices.begin() + static_cast<std::ptrdiff_t>(index_count)) {
        log_.write("render: mesh \"" + mesh->name + "\" has a triangle corner " + std::to_string(*past) +
                   " past its " + std::to_string(vertex_count) + " vertices; not drawn");
        return entry;
    }
    const std::vector<PackedVertex> vertices = pack(*mesh);
    GpuMesh& gpu = entry.gpu;
    gpu.index_count = static_cast<GLsizei>(index_count);
    gpu.bounds = mesh->bounds();
    gl::GenVertexArrays(1, &gpu.vertex_array);
    gl::BindVertexArray(gpu.vertex_array);
    gl::GenBuffers(1, &gpu.vertices);
    gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                   GL_STATIC_DRAW);
    gl::GenBuffers(1, &gpu.indices);
    // The vertex array remembers this binding, so the index buffer must be bound while the vertex
    // array is.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index_count * sizeof(std::uint32_t)),
                   mesh->indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    gl::EnableVertexAttribArray(attribute::position);
    gl::VertexAttribPointer(attribute::position, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(PackedVertex, position)));
    gl::EnableVertexAttribArray(attribute::normal);
    gl::VertexAttribPointer(attribute::normal, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(PackedVertex, normal)));
    gl::EnableVertexAttribArray(attribute::color);
    // GL_TRUE maps the bytes back to 0 to 1 for the shader, so 128 arrives as about 0.502.
    gl::VertexAttribPointer(attribute::color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(PackedVertex, color)));
    gl::EnableVertexAttribArray(attribute::uv);
    gl::VertexAttribPointer(attribute::uv, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(PackedVertex, uv)));
    gl::BindVertexArray(0);
    // Set only once the GL objects exist, because release takes this flag to mean there is
    // something to delete.
    entry.drawable = true;
    return entry;
}

void MeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        release(it->second);
        // erase returns the next entry, so the loop advances in just one of its two branches.
        it = entries_.erase(it);
    }
}

// Clearing the flag makes a second release of the same entry do nothing.
void MeshCache::release(Entry& entry) {
    if (!entry.drawable) return;
    gl::DeleteBuffers(1, &entry.gpu.vertices);
    gl::DeleteBuffers(1, &entry.gpu.indices);
    gl::DeleteVertexArrays(1, &entry.gpu.vertex_array);
    entry.drawable = false;
}

}  // namespace engine
