#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/runtime.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/fingerprint.hpp"
#include "engine/render/font.hpp"
#include "engine/render/frame_targets.hpp"
#include "engine/render/frustum.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/gl_context.hpp"
#include "engine/render/gui_painter.hpp"
#include "engine/render/mesh_cache.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/world/camera.hpp"
#include "engine/world/image_effect.hpp"
#include "engine/world/light.hpp"
#include "engine/world/material.hpp"
#include "engine/world/mesh_renderer.hpp"
#include "engine/world/render_settings.hpp"

namespace engine {

namespace {

// Per object in a batch: the model matrix's four columns, then the normal matrix's three.
constexpr std::size_t instance_floats = 16 + 9;
// Both the stride between instances and the unit in which draw_items finds a batch's start: 25
// floats, which is 100 bytes with 4-byte floats.
constexpr std::size_t instance_bytes = instance_floats * sizeof(float);
// Below this a model matrix squashes its object flat and has no inverse for the normals.
constexpr float degenerate_determinant = 1e-12f;
// Frames between sweeps of the GPU copies of meshes and textures nothing uses any more.
constexpr int collect_interval = 600;
// Textures a material can hand its program; "_MainTex" takes the first unit.
constexpr int max_material_textures = 8;
// The sun's disc: tangent of its angular radius.
const float sun_radius = std::tan(glm::radians(1.3f));

// The sky dome: unit directions in rings of elevation, closer together near the horizon where
// the gradient changes fastest, and columns all round.
Mesh make_sky_dome() {
    constexpr float elevations[] = {-90, -60, -30, -15, -6, -2, 0, 1, 2.5f, 5, 8, 12, 17, 23, 30, 38, 47, 57, 68, 79, 90};
    constexpr int columns = 64;
    Mesh dome;
    dome.name = "sky dome";
    // Nothing is cleared behind the dome, so it must close without a pixel's gap: the last
    // column repeats the first exactly, and the poles are single points.
    for (const float elevation : elevations) {
        const float e = glm::radians(elevation);
        const float across = std::abs(elevation) == 90 ? 0.0f : std::cos(e);
        for (int c = 0; c <= columns; ++c) {
            const float a = glm::radians(360.0f * static_cast<float>(c % columns) / columns);
            dome.positions.emplace_back(across * std::sin(a), std::sin(e), across * std::cos(a));
        }
    }
    constexpr auto row = static_cast<std::uint32_t>(columns + 1);
    for (std::uint32_t r = 0; r + 1 < std::size(elevations); ++r)
        for (std::uint32_t c = 0; c < columns; ++c) {
            const std::uint32_t low = r * row + c, high = low + row;
            dome.indices.insert(dome.indices.end(), {low, high, low + 1, low + 1, high, high + 1});
        }
    return dome;
}

// With a buffer bound, GL takes attribute positions as byte offsets, but in a pointer parameter.
void* offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

std::string kind_of(GLenum type) {
    switch (type) {
    case GL_FLOAT: return "a float";
    case GL_FLOAT_VEC4: return "a colour or vector";
    case GL_SAMPLER_2D: return "a texture";
    default: return "another kind of value";
    }
}

}  // namespace

std::string Renderer::default_font_file() { return Font::default_path; }

// Makes just the targets. The programs, caches, font and GL objects are filled in by create(),
// which can report a failure where a constructor could not, so a Renderer is not usable before
// create() has returned it.
Renderer::Renderer(std::shared_ptr<GlContext> context, Log& log)
    : context_(std::move(context)), log_(log), targets_(std::make_unique<FrameTargets>()) {}

// Returns null with the reason in `error` when a GPU program does not build. A font that does not
// open is no such failure: it is logged, `font_` stays null and the renderer works without GUI
// text.
std::unique_ptr<Renderer> Renderer::create(std::shared_ptr<GlContext> context, Log& log, std::string& error,
                                           const std::string& font_file) {
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(context), log));
    error = renderer->build_programs();
    if (!error.empty()) return nullptr;
    renderer->meshes_ = std::make_unique<MeshCache>(log);
    renderer->textures_ = std::make_unique<TextureCache>(log);
    std::string font_error;
    renderer->font_ = Font::open(font_file, font_error);
    if (!renderer->font_) log.write("render: " + font_error + "; GUI text is not drawn");
    // The painter is handed pointers to the programs and the font and a reference to the texture
    // cache, so all of these have to exist before it is made.
    const GuiPainter::Programs gui_programs = {&renderer->program(ProgramId::gui_picture),
                                               &renderer->program(ProgramId::gui_box)};
    renderer->gui_ = std::make_unique<GuiPainter>(gui_programs, *renderer->textures_, renderer->font_.get());
    renderer->dome_ = std::make_shared<const Mesh>(make_sky_dome());
    // The core profile draws nothing without a vertex array bound, even when a shader takes no
    // attributes and works its corners out from gl_VertexID, as the sun and screen programs do.
    gl::GenVertexArrays(1, &renderer->empty_vertex_array_);
    gl::GenBuffers(1, &renderer->instances_);
    // A sampler object overrides a texture's own settings on the unit it is bound to. Mesh
    // textures can thus repeat and use mipmaps without any change to the texture itself.
    gl::GenSamplers(1, &renderer->repeat_sampler_);
    gl::SamplerParameteri(renderer->repeat_sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::SamplerParameteri(renderer->repeat_sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl::SamplerParameteri(renderer->repeat_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::SamplerParameteri(renderer->repeat_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return renderer;
}

// Releases GL objects in the body, while the member `context_` still holds the context; members
// are destroyed after it. The GUI painter goes first because it was given the texture cache and
// programs that follow.
Renderer::~Renderer() {
    gui_.reset();
    textures_.reset();
    meshes_.reset();
    targets_.reset();
    for (auto& p : programs_) p.reset();
    gl::DeleteSamplers(1, &repeat_sampler_);
    gl::DeleteBuffers(1, &instances_);
    gl::DeleteVertexArrays(1, &empty_vertex_array_);
}

// Stops at the first program that fails and returns its error; an empty string means all were
// built.
std::string Renderer::build_programs() {
    for (const ProgramSource& source : program_sources()) {
        std::string error;
        const std::string_view name = source.shader_name.empty() ? "internal" : source.shader_name;
        auto built = ShaderProgram::build(name, source.defines, source.vertex, source.fragment, error);
        if (!built) return error;
        // Stored by id, while apply_material indexes program_sources() by the same id, so the
        // source table must keep the order of ProgramId.
        programs_[static_cast<std::size_t>(source.id)] = std::move(built);
    }
    return {};
}

// Inserting tells whether the text is new, so a message that comes up every frame is written once.
// The whole line is the key: the same complaint about another material is logged separately.
void Renderer::log_once(const std::string& line) {
    if (logged_.insert(line).second) log_.write(line);
}

// --- the frame -------------------------------------------------------------------------------

void Renderer::render(Scene& scene) {
    stats_ = {};
    drawn_ = false;
    gui_drawn_ = false;
    frame_unchanged_ = false;
    if (!active) {
        window_shows_.reset();  // hidden or minimised: the picture is drawn afresh when it shows
        return;
    }
    Runtime& runtime = scene.runtime();
    frame_runtime_ = &runtime;
    const glm::vec2 screen = runtime.screen_size;
    if (!(screen.x >= 1 && screen.y >= 1)) return;  // minimised: nothing to draw into
    const glm::ivec2 size(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
    frame_size_ = size;

    const RenderSettings& settings = RenderSettings::of(runtime);
    const std::vector<Light*> lights = Light::all(scene);
    sun_ = {};
    if (!lights.empty()) sun_ = {lights.front()->direction(), glm::vec3(lights.front()->color) * lights.front()->intensity};
    const std::vector<MeshRenderer*> renderers = scene.find_components<MeshRenderer>();
    std::vector<CameraPlan> plans;
    for (Camera* camera : Camera::all(scene)) plans.push_back(plan_camera(*camera, renderers));
    // Only a window keeps a still frame; elsewhere every frame is drawn and needs no fingerprint.
    const std::uint64_t picture = context_->hidden() ? 0 : scene_fingerprint(plans, settings);

    if (!choose_frame(picture)) return;
    drawn_ = true;
    if (frame_in_ == FrameIn::kept_scene && kept_scene_ == picture) return;  // the targets hold it already
    effect_blits_ = 0;
    // A first camera that clears to the sky clears everything itself; otherwise black.
    if (plans.empty() || plans.front().camera->clear_mode != ClearMode::sky) {
        bind(frame_in_ == FrameIn::window);
        gl::ClearColor(0, 0, 0, 1);
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPlan& plan : plans) draw_camera(plan, settings);
    // Effects may change from frame to frame on their own (the night vision's grain): a frame
    // that ran any is never kept.
    effects_in_last_frame_ = effect_blits_ > 0;
    if (frame_in_ == FrameIn::kept_scene && !effects_in_last_frame_) kept_scene_ = picture;
    else kept_scene_.reset();

    if (++frames_since_collect_ >= collect_interval) {
        frames_since_collect_ = 0;
        meshes_->collect();
        textures_->collect();
    }
}

bool Renderer::choose_frame(std::uint64_t picture) {
    const bool window = !context_->hidden() && context_->drawable_size() == frame_size_;
    // A scene drawn twice alike is still (a menu, a paused hunt): it is kept in the targets, so
    // that the GUI can change over it without redrawing it, and a frame whose GUI did not
    // change either is not drawn at all.
    const bool still = window && picture == last_picture_ && !effects_in_last_frame_;
    last_picture_ = picture;
    // A window of the frame's size is drawn into directly, and what it shows needs no copy; an
    // image effect moves the frame into the targets when it first reads it.
    frame_in_ = still                              ? FrameIn::kept_scene
                : window && context_->window_depth() ? FrameIn::window
                                                     : FrameIn::targets;
    if (frame_in_ != FrameIn::kept_scene) kept_scene_.reset();
    return frame_in_ == FrameIn::window || targets_ready(frame_size_);
}

std::uint64_t Renderer::scene_fingerprint(const std::vector<CameraPlan>& plans, const RenderSettings& settings) const {
    Fingerprint f;
    f.add(frame_size_).add(sun_.direction).add(sun_.color);
    f.add(settings.fog_color).add(settings.fog).add(settings.fog_density).add(settings.ambient_light);
    f.add(settings.sky.get());
    if (settings.sky) f.add(*settings.sky);
    for (const CameraPlan& plan : plans) {
        f.add(plan.camera).add(plan.camera->clear_mode).add(plan.view.view).add(plan.view.projection);
        // An effect switched on or off changes the picture without a change in the scene.
        for (const auto& component : plan.camera->object().components())
            if (component->is_live()) f.add(component.get());
        // Items come grouped by material: each run of one material adds its values once.
        const Material* last_material = nullptr;
        for (const std::vector<Item>* items : {&plan.opaque, &plan.blended})
            for (const Item& item : *items) {
                f.add(item.program).add(item.mesh).add(item.model).add(item.material);
                if (item.material != last_material) f.add(*item.material);
                last_material = item.material;
            }
    }
    return f.value();
}

bool Renderer::targets_ready(glm::ivec2 size) {
    if (const std::string error = targets_->resize(size); !error.empty()) {
        log_once("render: " + error + "; nothing is drawn");
        return false;
    }
    return targets_->ready();
}

void Renderer::bind(bool window) const {
    if (!window) {
        targets_->bind_current();
        return;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, frame_size_.x, frame_size_.y);
}

bool Renderer::move_frame_into_targets() {
    if (!targets_ready(frame_size_)) return false;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_->current_framebuffer());
    gl::BlitFramebuffer(0, 0, frame_size_.x, frame_size_.y, 0, 0, frame_size_.x, frame_size_.y, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    frame_in_ = FrameIn::targets;
    targets_->bind_current();
    return true;
}

// Sweeps at once what the previous scene alone was using, instead of keeping it until render's
// next periodic sweep.
void Renderer::scene_loaded(Scene&) {
    meshes_->collect();
    textures_->collect();
}

Renderer::CameraPlan Renderer::plan_camera(Camera& camera, const std::vector<MeshRenderer*>& renderers) {
    const glm::vec2 size = frame_size_;
    CameraPlan plan;
    plan.camera = &camera;
    plan.view.view = camera.view_matrix();
    plan.view.projection = camera.projection_matrix(size.x / size.y);
    plan.view.view_projection = plan.view.projection * plan.view.view;
    plan.view.position = camera.transform().position();
    collect_items(camera, plan.view, renderers, plan.opaque, plan.blended);
    return plan;
}

void Renderer::draw_camera(const CameraPlan& plan, const RenderSettings& settings) {
    ++stats_.cameras;
    const Camera& camera = *plan.camera;
    const CameraView& view = plan.view;
    bind(frame_in_ == FrameIn::window);
    gl::DepthMask(GL_TRUE);
    const bool sky = camera.clear_mode == ClearMode::sky;
    const GpuMesh* dome = sky && settings.sky ? meshes_->get(dome_) : nullptr;
    if (dome) {
        gl::Clear(GL_DEPTH_BUFFER_BIT);  // the dome paints every pixel the solid things leave
    } else if (sky) {
        const glm::vec4 fog = settings.fog_color;
        gl::ClearColor(fog.r, fog.g, fog.b, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        clear_depth_under(plan);
    }

    for (const ProgramId id : {ProgramId::standard, ProgramId::standard_textured}) {
        program(id).use();
        set_frame_uniforms(program(id), settings, view);
    }
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);  // meshes wind their front faces clockwise as seen
    gl::Disable(GL_BLEND);
    draw_items(plan.opaque, false);
    // The sky after the solid things: only the pixels they left free pay for its gradient.
    if (dome) draw_sky(*dome, settings, view);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    draw_items(plan.blended, true);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);

    RenderImage image;
    image.source.width = image.destination.width = frame_size_.x;
    image.source.height = image.destination.height = frame_size_.y;
    image.blitter = [this](RenderImage&, const Material& material) { blit(material); };
    apply_image_effects(plan.camera->object(), image);
}

void Renderer::clear_depth_under(const CameraPlan& plan) {
    // A camera drawing over the ones before it tests depth only where its own things can
    // show: clearing the rest would cost a full-screen fill for nothing.
    ScreenRect reach;
    for (const std::vector<Item>* items : {&plan.opaque, &plan.blended})
        for (const Item& item : *items)
            reach.add(screen_rect(world_bounds(item.mesh->bounds, item.model), plan.view.view_projection));
    if (reach.empty()) return;
    const glm::vec2 size = frame_size_;
    // Whole pixels round it, one more on each side against rounding.
    const glm::ivec2 low = glm::max(glm::ivec2(glm::floor((reach.low * 0.5f + 0.5f) * size)) - 1, glm::ivec2(0));
    const glm::ivec2 high = glm::min(glm::ivec2(glm::ceil((reach.high * 0.5f + 0.5f) * size)) + 1, frame_size_);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(low.x, low.y, high.x - low.x, high.y - low.y);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Disable(GL_SCISSOR_TEST);
}

void Renderer::draw_sky(const GpuMesh& dome, const RenderSettings& settings, const CameraView& view) {
    const Material& material = *settings.sky;
    if (material.shader && material.shader->name() != Shader::sky_gradient)
        log_once("render: the sky material \"" + material.name + "\" uses shader \"" + material.shader->name() +
                 "\"; drawn as \"Skybox/Gradient\"");
    // The dome surrounds the eye: only the view's turn matters, not where the camera stands.
    const glm::mat4 turn_only = view.projection * glm::mat4(glm::mat3(view.view));
    const glm::vec3 sun_travel(material.vectors.get("_SunDirection", glm::vec4(0.0f)));
    const glm::vec3 to_sun = glm::length(sun_travel) > 0 ? -glm::normalize(sun_travel) : glm::vec3(0.0f);
    for (const ProgramId id : {ProgramId::sky, ProgramId::sun}) {
        const ShaderProgram& p = program(id);
        p.use();
        apply_material(id, &material);
        p.set("u_view_projection", turn_only);
        p.set("u_to_sun", to_sun);
        p.set("u_sun_radius", sun_radius);
    }
    // At the far plane, clamped there, behind whatever the camera has drawn already.
    gl::Enable(GL_DEPTH_CLAMP);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    program(ProgramId::sky).use();
    gl::BindVertexArray(dome.vertex_array);
    gl::DrawElements(GL_TRIANGLES, dome.index_count, GL_UNSIGNED_INT, nullptr);
    if (to_sun != glm::vec3(0.0f)) {
        program(ProgramId::sun).use();
        gl::Enable(GL_BLEND);
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
        gl::BindVertexArray(empty_vertex_array_);
        gl::DrawArrays(GL_TRIANGLES, 0, 6);
        gl::Disable(GL_BLEND);
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_DEPTH_CLAMP);
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_CULL_FACE);
}

void Renderer::collect_items(const Camera& camera, const CameraView& view,
                             const std::vector<MeshRenderer*>& renderers, std::vector<Item>& opaque,
                             std::vector<Item>& blended) {
    const Frustum frustum(view.view_projection);
    for (MeshRenderer* r : renderers) {
        if (!r->visible_to(camera)) continue;
        const GpuMesh* mesh = meshes_->get(r->mesh);
        if (!mesh) continue;
        const glm::mat4& model = r->transform().local_to_world();
        const Bounds box = world_bounds(mesh->bounds, model);
        if (!frustum.intersects(box)) {
            ++stats_.objects_culled;
            continue;
        }
        if (!r->mesh->lods.empty()) mesh = level_of_detail(*r->mesh, mesh, box, view);
        const Material& material = *r->shared_material();
        const Item item{&material, mesh_program(material), mesh, model, glm::distance(box.center(), view.position)};
        if (material.colors.get("_Color", glm::vec4(1.0f)).a < 1.0f)
            blended.push_back(item);
        else
            opaque.push_back(item);
    }
    // Batches: one draw per mesh and material; blended ones far to near, each alone.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        if (a.program != b.program) return a.program < b.program;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.distance < b.distance;  // near first: what they hide costs no shading
    });
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

const GpuMesh* Renderer::level_of_detail(const Mesh& mesh, const GpuMesh* full, const Bounds& world_box,
                                         const CameraView& view) {
    const float share = screen_share(world_box, view.position, view.projection);
    const GpuMesh* drawn = full;
    for (const Mesh::Lod& lod : mesh.lods) {
        if (share >= lod.below_screen_share) break;
        if (const GpuMesh* coarser = meshes_->get(lod.mesh)) drawn = coarser;
    }
    return drawn;
}

// Uploads the matrices of all items in one go, then draws each run of items that share material
// and mesh as instances. It relies on the order collect_items gave the list; blended items are not
// joined, which keeps them far to near.
void Renderer::draw_items(const std::vector<Item>& items, bool blended) {
    if (items.empty()) return;
    instance_data_.resize(items.size() * instance_floats);
    float* out = instance_data_.data();
    for (const Item& item : items) {
        glm::mat3 normal = glm::mat3(item.model);
        // Normals need the inverse transpose to stay at right angles to a stretched surface: a
        // scale of (2, 1, 1) becomes (0.5, 1, 1). The determinant goes with the cube of a uniform
        // scale, so 0.001 gives 1e-9 and still passes. A flat object keeps its plain matrix, as
        // inverting it would divide by zero or nearly so.
        if (std::abs(glm::determinant(normal)) > degenerate_determinant) normal = glm::inverseTranspose(normal);
        std::memcpy(out, &item.model[0][0], 16 * sizeof(float));
        std::memcpy(out + 16, &normal[0][0], 9 * sizeof(float));
        out += instance_floats;
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, instances_);
    // Gives the buffer a new store each time, so the driver need not wait for earlier draws that
    // still read the old one.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float)),
                   instance_data_.data(), GL_STREAM_DRAW);
    gl::BindSampler(0, repeat_sampler_);
    const Material* bound_material = nullptr;
    std::optional<ProgramId> bound_program;
    for (std::size_t first = 0; first < items.size();) {
        // With solid items (A, cube), (A, cube), (B, cube), the first run is 0 to 2 with a count
        // of 2, the next 2 to 3 with a count of 1. The program needs no test, because mesh_program
        // picks it from the material alone.
        std::size_t end = first + 1;
        if (!blended)
            while (end < items.size() && items[end].material == items[first].material &&
                   items[end].mesh == items[first].mesh)
                ++end;
        const Item& item = items[first];
        // The empty optional differs from any id, so the first item always selects its program.
        if (item.program != bound_program) {
            program(item.program).use();
            bound_program = item.program;
            bound_material = nullptr;
        }
        if (item.material != bound_material) {
            apply_material(item.program, item.material);
            bound_material = item.material;
        }
        gl::BindVertexArray(item.mesh->vertex_array);
        // VertexAttribPointer records whichever buffer is bound at that moment, and binding a
        // vertex array does not change that binding, so the instance buffer is named explicitly.
        gl::BindBuffer(GL_ARRAY_BUFFER, instances_);
        // GL 3.3 draws cannot start at a later instance, so the attribute pointers move instead.
        // For a batch starting at item 3, base is 300 and model column 2 starts at byte 332.
        const std::size_t base = first * instance_bytes;
        for (unsigned column = 0; column < 4; ++column) {
            gl::EnableVertexAttribArray(attribute::model + column);
            gl::VertexAttribPointer(attribute::model + column, 4, GL_FLOAT, GL_FALSE, instance_bytes,
                                    offset(base + column * 4 * sizeof(float)));
            // Steps once per instance instead of once per vertex. This is kept in the mesh's
            // vertex array, which is why the pointers are set again for every batch.
            gl::VertexAttribDivisor(attribute::model + column, 1);
        }
        for (unsigned column = 0; column < 3; ++column) {
            gl::EnableVertexAttribArray(attribute::normal_matrix + column);
            gl::VertexAttribPointer(attribute::normal_matrix + column, 3, GL_FLOAT, GL_FALSE, instance_bytes,
                                    offset(base + (16 + column * 3) * sizeof(float)));
            gl::VertexAttribDivisor(attribute::normal_matrix + column, 1);
        }
        const auto count = static_cast<GLsizei>(end - first);
        gl::DrawElementsInstanced(GL_TRIANGLES, item.mesh->index_count, GL_UNSIGNED_INT, nullptr, count);
        ++stats_.draw_calls;
        stats_.objects_drawn += count;
        stats_.triangles += static_cast<std::int64_t>(item.mesh->index_count / 3) * count;
        first = end;
    }
    // Left bound, the sampler would override the settings of whatever texture blit or the GUI
    // reads from unit 0 later.
    gl::BindSampler(0, 0);
    gl::BindVertexArray(0);
}

// The program must already be in use, as draw_camera sees to.
void Renderer::set_frame_uniforms(const ShaderProgram& p, const RenderSettings& settings, const CameraView& view) {
    p.set("u_view_projection", view.view_projection);
    p.set("u_camera_position", view.position);
    p.set("u_light_direction", sun_.direction);
    p.set("u_light_color", sun_.color);
    p.set("u_ambient", glm::vec3(settings.ambient_light));
    p.set("u_fog_color", glm::vec3(settings.fog_color));
    // Density 0 turns fog off without another program: the shader's exp2(0) is 1, which leaves the
    // full colour. With density 0.01 at distance 100 the thickness is 1, and about 37 percent of
    // the colour remains. A negative density counts as 0.
    p.set("u_fog_density", settings.fog ? std::max(settings.fog_density, 0.0f) : 0.0f);
}

// --- materials -------------------------------------------------------------------------------

ProgramId Renderer::mesh_program(const Material& material) {
    if (material.shader && material.shader->name() != Shader::standard)
        log_once("render: material \"" + material.name + "\" uses shader \"" + material.shader->name() +
                 "\", which does not draw meshes; drawn as \"Standard\"");
    // The choice rests on whether the material has a texture, whatever its shader; a foreign
    // shader is just logged.
    return material.textures.get("_MainTex") ? ProgramId::standard_textured : ProgramId::standard;
}

// Falls back to a plain copy instead of skipping the pass, so blit can still write the other
// target and flip without losing the picture. A material without a shader lands here too.
ProgramId Renderer::effect_program(const Material& material) {
    if (material.shader && material.shader->name() == Shader::night_vision) return ProgramId::night_vision;
    log_once("render: image effect material \"" + material.name + "\" uses shader \"" +
             (material.shader ? material.shader->name() : std::string("none")) +
             "\", which is no image effect; the picture passes unchanged");
    return ProgramId::copy;
}

// Expects program `id` to be in use. Defaults go in first, then the material's own values over
// them, then its textures on units of their own.
void Renderer::apply_material(ProgramId id, const Material* material) {
    const ShaderProgram& p = program(id);
    const ProgramSource& source = program_sources()[static_cast<std::size_t>(id)];
    // Without this a uniform would keep the previous material's value: after a red material, one
    // without "_Color" would be drawn red as well.
    for (const UniformDefault& d : source.defaults) {
        if (d.components == 1)
            p.set(d.name, d.value.x);
        else
            p.set(d.name, d.value);
    }
    int unit = 1;  // unit 0 is "_MainTex" (or the picture an effect reads)
    if (id == ProgramId::standard_textured) {
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, textures_->get(material ? material->textures.get("_MainTex") : nullptr));
        p.set_sampler("_MainTex", 0);
    }
    if (!material) return;
    // A value the program reads as another kind is named once and left out.
    const auto check = [&](const std::string& name, GLenum given) {
        const ShaderProgram::Uniform* u = p.uniform(name);
        if (!u) return false;
        if (u->type == given) return true;
        log_once("render: material \"" + material->name + "\" gives \"" + name + "\" as " + kind_of(given) +
                 "; program \"" + p.name() + "\" reads " + kind_of(u->type) + " there; ignored");
        return false;
    };
    for (const auto& [name, value] : material->floats.entries())
        if (check(name, GL_FLOAT)) p.set(name, value);
    for (const auto& [name, value] : material->colors.entries())
        if (check(name, GL_FLOAT_VEC4)) p.set(name, value);
    // Colours and vectors fill the same kind of uniform, so when both hold a name, the vector set
    // here wins.
    for (const auto& [name, value] : material->vectors.entries())
        if (check(name, GL_FLOAT_VEC4)) p.set(name, value);
    for (const auto& [name, texture] : material->textures.entries()) {
        // "_MainTex" was bound above or is bound by blit. Units 1 to 7 remain for the others;
        // textures beyond those are left out without a message.
        if (name == "_MainTex" || !check(name, GL_SAMPLER_2D) || unit >= max_material_textures) continue;
        gl::ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        gl::BindTexture(GL_TEXTURE_2D, textures_->get(texture));
        p.set_sampler(name, unit++);
    }
    gl::ActiveTexture(GL_TEXTURE0);
}

void Renderer::blit(const Material& material) {
    // An effect reads the picture as a texture, which the window's framebuffer is not.
    if (frame_in_ == FrameIn::window && !move_frame_into_targets()) return;
    ++effect_blits_;
    const ProgramId id = effect_program(material);
    const ShaderProgram& p = program(id);
    p.use();
    apply_material(id, &material);
    p.set("u_resolution", glm::vec2(frame_size_));
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, targets_->current_color());
    p.set_sampler("_MainTex", 0);
    targets_->bind_other();
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(empty_vertex_array_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::BindVertexArray(0);
    targets_->flip();
}

// --- after the frame -------------------------------------------------------------------------

void Renderer::draw_gui(Runtime& runtime) {
    if (!drawn_ || gui_drawn_) return;
    gui_drawn_ = true;
    if (frame_in_ == FrameIn::kept_scene) {
        const std::uint64_t gui = gui_fingerprint(runtime.gui.draw_list(), runtime.platform().busy_indicator(),
                                                  runtime.time.unscaled_time, frame_size_);
        showing_ = {last_picture_, gui};
        // Neither the scene nor the GUI changed: the window shows this very frame already.
        frame_unchanged_ = window_shows_ == showing_;
        if (frame_unchanged_) return;
        copy_targets_to_window();
    }
    paint_gui(runtime);
}

void Renderer::paint_gui(Runtime& runtime) {
    // Over a kept scene the GUI goes into the window, so that the targets keep the scene alone.
    bind(frame_in_ != FrameIn::targets);
    const glm::vec2 size = frame_size_;
    gui_->draw(runtime.gui.draw_list(), size);
    if (const auto busy = runtime.platform().busy_indicator())
        gui_->draw_busy_indicator(*busy, runtime.time.unscaled_time, size);
    gl::Disable(GL_BLEND);
}

void Renderer::present() {
    if (!drawn_) return;
    const glm::ivec2 window = context_->drawable_size();
    if (window.x <= 0 || window.y <= 0) return;
    if (frame_unchanged_) return;  // the window still shows it
    if (frame_in_ == FrameIn::targets) copy_targets_to_window();
    context_->swap();
    if (frame_in_ == FrameIn::kept_scene) window_shows_ = showing_;
    else window_shows_.reset();
}

void Renderer::window_damaged() { window_shows_.reset(); }

void Renderer::copy_targets_to_window() {
    const glm::ivec2 window = context_->drawable_size();
    const glm::ivec2 size = frame_size_;
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, targets_->current_framebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, size.x, size.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                        size == window ? GL_NEAREST : GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Blocks until the GPU has carried out all commands given so far.
void Renderer::finish() const { gl::Finish(); }

RgbImage Renderer::read_pixels() {
    RgbImage image;
    if (!drawn_) return image;
    if (frame_unchanged_) {
        // The window shows this frame, but a swap may have left its back buffer blank.
        copy_targets_to_window();
        paint_gui(*frame_runtime_);
        frame_unchanged_ = false;
    }
    const glm::ivec2 size = frame_size_;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    // Before the swap the window's back buffer holds the frame drawn into it.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, frame_in_ != FrameIn::targets ? 0 : targets_->current_framebuffer());
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.width = size.x;
    image.height = size.y;
    image.rgb.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 3);
    // GL reads the bottom row first.
    for (int y = 0; y < size.y; ++y) {
        const std::uint8_t* from = &rgba[static_cast<std::size_t>(size.y - 1 - y) * static_cast<std::size_t>(size.x) * 4];
        std::uint8_t* to = &image.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) * 3];
        for (int x = 0; x < size.x; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
    }
    return image;
}

}  // namespace engine
