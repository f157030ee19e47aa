/*
 * Turns a square grid of heights into a continuous surface that gives its height and normal at a
 * world point. Both queries use locate to find the cell and the position inside it, then pick the
 * same one of the cell's two triangles. The setters keep the size positive and the grid at least 2
 * by 2, which the queries rely on when they divide and index. Created terrains join a per-runtime
 * list, which active searches.
 */
#include "engine/world/terrain.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.hpp"

namespace engine {

namespace {

// The created terrains of a runtime, so that active() need not search every component.
struct TerrainList : System {
    std::vector<Terrain*> terrains;
};

}  // namespace

// Four zeros match the initial resolution of 2, so a new terrain is flat and can be queried before
// set_heights.
Terrain::Terrain() : heights_(4, 0.0f) {}

void Terrain::on_create() { runtime().system<TerrainList>().terrains.push_back(this); }

void Terrain::on_destroy() {
    if (auto* list = runtime().find_system<TerrainList>()) std::erase(list->terrains, this);
}

Terrain* Terrain::active(Scene& scene) {
    const auto* list = scene.runtime().find_system<TerrainList>();
    if (!list) return nullptr;
    // The list covers the whole runtime, so the scene has to be checked as well as liveness.
    for (Terrain* t : list->terrains)
        if (t->is_live() && &t->scene() == &scene) return t;
    return nullptr;
}

void Terrain::set_size(const glm::vec2& size) {
    for (int i = 0; i < 2; ++i) {
        if (std::isfinite(size[i]) && size[i] > 0) {
            size_[i] = size[i];
            continue;
        }
        runtime().log.write("Terrain on \"" + object().name + "\": size " + std::to_string(size[i]) +
                            " is not positive; using 1");
        size_[i] = 1;
    }
    ++revision_;
}

bool Terrain::set_heights(int resolution, std::vector<float> heights) {
    const std::string where = "Terrain on \"" + object().name + "\": ";
    if (resolution < 2 || heights.size() != static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution)) {
        runtime().log.write(where + std::to_string(heights.size()) + " heights do not make a " +
                            std::to_string(resolution) + " by " + std::to_string(resolution) +
                            " grid (at least 2 by 2); grid unchanged");
        return false;
    }
    const auto bad = std::count_if(heights.begin(), heights.end(), [](float h) { return !std::isfinite(h); });
    if (bad > 0) {
        runtime().log.write(where + std::to_string(bad) + " heights are not finite; read as 0");
        for (float& h : heights)
            if (!std::isfinite(h)) h = 0;
    }
    resolution_ = resolution;
    heights_ = std::move(heights);
    ++revision_;
    return true;
}

Terrain::Cell Terrain::locate(float x, float z) const {
    const glm::vec3 corner = transform().position();
    const float last = static_cast<float>(resolution_ - 1);
    const auto axis = [last](float world, float origin, float extent) {
        const float local = (world - origin) / extent * last;
        // Clamping moves an outside point to the nearest edge. A non-finite result becomes 0,
        // since converting it to int would be undefined.
        return std::isfinite(local) ? std::clamp(local, 0.0f, last) : 0.0f;
    };
    const float lx = axis(x, corner.x, size_.x);
    const float lz = axis(z, corner.z, size_.y);
    // The far edge belongs to the last cell: with resolution 3, lx = 2 gives column 1 and fx = 1,
    // so column + 1 stays inside the grid.
    const int column = std::min(static_cast<int>(lx), resolution_ - 2);
    const int row = std::min(static_cast<int>(lz), resolution_ - 2);
    return {column, row, lx - static_cast<float>(column), lz - static_cast<float>(row)};
}

float Terrain::height(float x, float z) const {
    const Cell c = locate(x, z);
    const float h00 = sample(c.column, c.row), h10 = sample(c.column + 1, c.row);
    const float h01 = sample(c.column, c.row + 1), h11 = sample(c.column + 1, c.row + 1);
    // Each triangle is measured from its own right-angled corner. With h00 = 0, h10 = 2, h01 = 4,
    // h11 = 10, the point (0.75, 0.75) uses the upper one: 10 - 6 * 0.25 - 8 * 0.25 = 6.5.
    const float h = c.fx + c.fz <= 1 ? h00 + (h10 - h00) * c.fx + (h01 - h00) * c.fz
                                     : h11 + (h01 - h11) * (1 - c.fx) + (h10 - h11) * (1 - c.fz);
    return transform().position().y + h;
}

glm::vec3 Terrain::normal(float x, float z) const {
    const Cell c = locate(x, z);
    const float h00 = sample(c.column, c.row), h10 = sample(c.column + 1, c.row);
    const float h01 = sample(c.column, c.row + 1), h11 = sample(c.column + 1, c.row + 1);
    const float last = static_cast<float>(resolution_ - 1);
    const float dx = size_.x / last, dz = size_.y / last;  // cell size, world units
    const bool lower = c.fx + c.fz <= 1;
    // A triangle is flat, so its one edge along x and its one along z give both slopes.
    const float slope_x = (lower ? h10 - h00 : h11 - h01) / dx;
    const float slope_z = (lower ? h01 - h00 : h11 - h10) / dz;
    return glm::normalize(glm::vec3(-slope_x, 1.0f, -slope_z));
}

}  // namespace engine
