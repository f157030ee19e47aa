// The OpenGL renderer: a System that draws every live camera of the scene in
// depth order (the sky or a depth-only clear, the mesh renderers on its
// layers inside its view, lit by the first light with ambient and fog, then
// its image effects), and afterwards the GUI draw list and the busy
// indicator. A window of the screen's size is drawn into directly; otherwise,
// and from the first image effect of a frame on, the frame is drawn in a
// picture of the screen's size that the window is shown a copy of. In a
// window, a scene drawn twice alike is kept in that picture with the GUI
// painted over a copy of it, and a frame like the one the window shows is not
// drawn at all. Screenshots read the frame wherever it is.
//
// A frame with a window:   runtime.frame(dt); renderer.draw_gui(runtime); renderer.present();
// A screenshot:            runtime.frame(dt); renderer.draw_gui(runtime); renderer.read_pixels();
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/system.hpp"
#include "engine/render/image.hpp"
#include "engine/render/programs.hpp"

namespace engine {

class Camera;
class Font;
class FrameTargets;
class GlContext;
class GuiPainter;
class Log;
class Material;
class MeshCache;
class MeshRenderer;
class Runtime;
class ShaderProgram;
class TextureCache;
struct Bounds;
struct GpuMesh;
struct Mesh;
struct RenderSettings;

class Renderer : public System {
public:
    // What the latest render() drew, for benchmarks and tests.
    struct FrameStats {
        int cameras = 0;
        int draw_calls = 0;       // mesh batches (one per mesh and material a camera saw)
        int objects_drawn = 0;
        int objects_culled = 0;   // outside a camera's view
        std::int64_t triangles = 0;
    };

    // Starts on `context`, which must be current on this thread, and opens the GUI font from
    // `font_file`. A font that cannot be opened is logged once and text is left out. Null, with
    // `error`, when a program does not build.
    static std::unique_ptr<Renderer> create(std::shared_ptr<GlContext> context, Log& log, std::string& error,
                                            const std::string& font_file = default_font_file());
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Debian's DejaVu Sans, which the GUI is set in.
    static std::string default_font_file();

    // False: frames are not drawn (headless between screenshots, or a minimised window).
    bool active = true;

    // Draws the scene's cameras at the runtime's screen size (nothing at a size of zero).
    void render(Scene& scene) override;
    // Frees the GPU copies of meshes and textures the last scene alone used.
    void scene_loaded(Scene& scene) override;
    // Draws the latest GUI draw list and, while shown, the busy indicator over the frame. Once a
    // frame: a capture at the end of the frame may have drawn it before the window asks.
    void draw_gui(Runtime& runtime);
    // True when the latest render() drew the cameras (active, with a screen of some size).
    bool drew_frame() const { return drawn_; }
    // Shows the frame: copies it to the window first (scaled when their sizes differ) when it
    // was drawn in the targets, then swaps; nothing when the window shows it already.
    void present();
    // Waits until the GPU has drawn everything asked of it, so that a benchmark times whole frames.
    void finish() const;
    // The frame so far: RGB, top row first; empty before the first frame drawn.
    RgbImage read_pixels();
    // Says that the window lost its picture (uncovered, resized): the next frame is shown anew.
    void window_damaged();

    const FrameStats& stats() const { return stats_; }
    // The window (or hidden window) the renderer draws for.
    GlContext& context() const { return *context_; }

private:
    struct Item {
        const Material* material;
        ProgramId program;
        const GpuMesh* mesh;
        glm::mat4 model;
        float distance;  // metres from the camera, for back-to-front blending
    };
    struct CameraView {
        glm::mat4 view, projection, view_projection;
        glm::vec3 position;
    };
    // What one camera draws this frame, gathered before anything is drawn.
    struct CameraPlan {
        Camera* camera;
        CameraView view;
        std::vector<Item> opaque, blended;
    };
    // Where this frame's cameras and GUI are drawn.
    enum class FrameIn {
        window,      // both into the window's framebuffer
        targets,     // both into the targets, copied to the window when shown
        kept_scene,  // the cameras into the targets, kept while the scene stands still; the GUI
                     // into the window over a copy of them
    };
    // A picture in the window: the fingerprints of its scene and of its GUI.
    struct WindowPicture {
        std::uint64_t scene = 0, gui = 0;
        bool operator==(const WindowPicture&) const = default;
    };

    Renderer(std::shared_ptr<GlContext> context, Log& log);
    std::string build_programs();
    const ShaderProgram& program(ProgramId id) const { return *programs_[static_cast<std::size_t>(id)]; }

    // Picks where the frame with the scene fingerprint `picture` is drawn; false when it
    // cannot be drawn.
    bool choose_frame(std::uint64_t picture);
    std::uint64_t scene_fingerprint(const std::vector<CameraPlan>& plans, const RenderSettings& settings) const;
    // Makes the targets `size` pixels; false, logged once, when the driver refuses them.
    bool targets_ready(glm::ivec2 size);
    // Binds the window's framebuffer (or the current target) and the frame's viewport.
    void bind(bool window) const;
    // Copies the picture drawn so far in the window into the current target, where the rest of
    // the frame is then drawn. False when there are no targets to be had.
    bool move_frame_into_targets();
    CameraPlan plan_camera(Camera& camera, const std::vector<MeshRenderer*>& renderers);
    void draw_camera(const CameraPlan& plan, const RenderSettings& settings);
    void paint_gui(Runtime& runtime);
    void copy_targets_to_window();
    // Clears the depth buffer under the screen rectangle the camera's things can cover.
    void clear_depth_under(const CameraPlan& plan);
    void draw_sky(const GpuMesh& dome, const RenderSettings& settings, const CameraView& view);
    void collect_items(const Camera& camera, const CameraView& view, const std::vector<MeshRenderer*>& renderers,
                       std::vector<Item>& opaque, std::vector<Item>& blended);
    // The upload to draw for `mesh` (uploaded as `full`) whose world box is `world_box`: the
    // coarsest of its stand-ins the view allows.
    const GpuMesh* level_of_detail(const Mesh& mesh, const GpuMesh* full, const Bounds& world_box,
                                   const CameraView& view);
    void draw_items(const std::vector<Item>& items, bool blended);
    void set_frame_uniforms(const ShaderProgram& p, const RenderSettings& settings, const CameraView& view);
    void blit(const Material& material);
    // The values a material gives its program: the program's defaults, then the material's own.
    void apply_material(ProgramId id, const Material* material);
    ProgramId mesh_program(const Material& material);
    ProgramId effect_program(const Material& material);
    void log_once(const std::string& line);

    std::shared_ptr<GlContext> context_;  // first: destroyed last, after every GL object
    Log& log_;
    std::array<std::unique_ptr<ShaderProgram>, program_count> programs_;
    std::unique_ptr<MeshCache> meshes_;
    std::shared_ptr<const Mesh> dome_;  // the sky
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Font> font_;
    std::unique_ptr<GuiPainter> gui_;
    std::unique_ptr<FrameTargets> targets_;
    unsigned empty_vertex_array_ = 0;  // for drawing the screen triangle, which has no vertices
    unsigned instances_ = 0;          // per-object matrices of one camera's batches
    unsigned repeat_sampler_ = 0;     // mesh textures tile
    std::vector<float> instance_data_;
    bool drawn_ = false;             // the frame holds this frame's cameras
    FrameIn frame_in_ = FrameIn::targets;
    glm::ivec2 frame_size_{0, 0};    // pixels of the frame being drawn
    Runtime* frame_runtime_ = nullptr;  // whose scene the frame is of
    std::uint64_t last_picture_ = 0;    // the fingerprint of the latest frame's scene
    std::optional<std::uint64_t> kept_scene_;  // the scene the targets hold alone, if they do
    int effect_blits_ = 0;                     // image effect passes in this frame
    bool effects_in_last_frame_ = false;
    std::optional<WindowPicture> window_shows_;  // unknown until a kept frame is shown
    WindowPicture showing_;                      // this frame's, over a kept scene
    bool frame_unchanged_ = false;               // and the window shows it already
    bool gui_drawn_ = false;         // and its GUI over them
    FrameStats stats_;
    struct Sun {
        glm::vec3 direction{0, -1, 0};  // the way the light travels
        glm::vec3 color{0.0f};          // times its intensity; black with no light in the scene
    } sun_;
    int frames_since_collect_ = 0;
    std::set<std::string> logged_;
};

}  // namespace engine
