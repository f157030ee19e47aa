// Meshes on the GPU: each mesh is uploaded the first time it is drawn and kept
// while its shared_ptr lives (a new mesh at a freed mesh's address is uploaded
// afresh). Meshes are drawn as they were when first seen: a model is built once.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/gl.hpp"
#include "engine/world/mesh.hpp"

namespace engine {

class Log;

struct GpuMesh {
    GLuint vertex_array = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei index_count = 0;
    Bounds bounds;  // local to the object
};

class MeshCache {
public:
    explicit MeshCache(Log& log) : log_(log) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The upload of `mesh`, made on first use; null for a mesh with nothing to draw or with
    // triangles that point past its vertices (logged once).
    const GpuMesh* get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the uploads whose mesh is gone.
    void collect();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> source;
        bool drawable = false;
        GpuMesh gpu;
    };
    Entry upload(const std::shared_ptr<const Mesh>& mesh);
    static void release(Entry& entry);

    Log& log_;
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
