/*
 * Keeps a table that pairs each sound's name, description and loop flag with a function that
 * synthesizes it, and serves clips from it. A request by name locks the cache, looks for a
 * finished clip, and otherwise finds the recipe, runs it and stores the result. A request with a
 * field takes the same path, then wraps the samples in a second clip that carries the field's
 * name. The table is built once and only read afterwards, so it needs no lock; the two clip maps
 * share one mutex.
 */
#include "content/art/sounds.hpp"

#include <functional>
#include <iostream>
#include <map>
#include <mutex>

#include "content/art/sound_ambience.hpp"
#include "content/art/sound_animals.hpp"
#include "content/art/sound_synth.hpp"
#include "content/art/sound_theme.hpp"
#include "content/art/sound_ui.hpp"
#include "content/art/sound_weapons.hpp"

namespace content::art {

namespace {

struct Recipe {
    SoundEntry entry;
    // Runs the whole synthesis on each call; filling the table computes no samples.
    std::function<synth::Samples()> make;
};

std::vector<Recipe> make_recipes() {
    std::vector<Recipe> r;
    // The lambda copies n because it runs long after the loop variable is gone.
    for (int n = 1; n <= rifle_count; ++n)
        r.push_back({{"shot" + std::to_string(n), "rifle " + std::to_string(n) + "'s shot, lightest first", false},
                     [n] { return rifle_shot(n); }});
    // The helper refers to r only while the table is being filled; the stored lambda copies h, so
    // it stays valid once r is returned.
    const auto handle = [&r](std::string name, std::string what, Handling h) {
        r.push_back({{std::move(name), std::move(what), false}, [h] { return handling(h); }});
    };
    handle("boltStart", "bolt lifted and drawn back", Handling::bolt_start);
    handle("boltEnd", "bolt pushed home and locked", Handling::bolt_end);
    handle("reloadStart", "magazine released and slid out", Handling::reload_start);
    handle("reloadEnd", "magazine seated, catch snapping", Handling::reload_end);
    const auto ui = [&r](std::string name, std::string what, Cue c) {
        r.push_back({{std::move(name), std::move(what), false}, [c] { return cue(c); }});
    };
    ui("click", "button click", Cue::click);
    ui("success", "rising chime of a mission won", Cue::success);
    ui("failure", "falling tones of a mission lost", Cue::failure);
    ui("tick", "one tick of the last seconds, in a second-long clip", Cue::tick);
    for (AnimalKind a : animal_kinds) {
        const std::string kind(animal_name(a));
        r.push_back({{"death_" + kind, "a " + kind + "'s death cry", false}, [a] { return death_cry(a); }});
    }
    const auto strike = [&r](std::string name, std::string what, Surface s) {
        r.push_back({{std::move(name), std::move(what), false}, [s] { return impact(s); }});
    };
    strike("impact_flesh", "bullet into an animal: a soft thud", Surface::flesh);
    strike("impact_ground", "bullet into earth: a blow and falling grit", Surface::ground);
    strike("impact_wood", "bullet into a tree: a hollow knock", Surface::wood);
    strike("impact_rock", "bullet off stone: a crack and a ricochet", Surface::rock);
    r.push_back({{"case1", "a spent case landing", false}, [] { return case_tink(1.0f); }});
    r.push_back({{"case2", "a spent case landing, a little higher", false}, [] { return case_tink(1.12f); }});
    r.push_back({{"water", "gentle ripples at a lake shore", true}, [] { return water_loop(); }});
    r.push_back({{"menu_theme", "the menus' theme: a horn call over drum, bass and strings", true},
                 [] { return menu_theme(); }});
    return r;
}

// A function-local static is initialized once even if several threads arrive together. The vector
// never changes afterwards, so the pointers find() hands out stay valid.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> table = make_recipes();
    return table;
}

const Recipe* find(std::string_view name) {
    for (const Recipe& r : recipes())
        if (r.entry.name == name) return &r;
    return nullptr;
}

// Made clips, by name, and by name and field.
struct Cache {
    std::mutex mutex;
    // The transparent comparison lets made() search with a string_view without building a string
    // first.
    std::map<std::string, engine::ClipPtr, std::less<>> clips;
    // Keyed by sound, then field, so two sounds bound to the same field remain separate clips.
    std::map<std::pair<std::string, std::string>, engine::ClipPtr, std::less<>> bound;
};
Cache& cache() {
    static Cache c;
    return c;
}

// The caller must already hold c.mutex, which is not recursive and so cannot be taken again here.
// An unknown name is not remembered: each request for it searches the table and prints the message
// again.
engine::ClipPtr made(Cache& c, std::string_view name) {
    if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
    const Recipe* recipe = find(name);
    if (!recipe) {
        std::cerr << "sounds: no sound named \"" << name << "\"; nothing is bound\n";
        return nullptr;
    }
    // Synthesis happens under the caller's lock, so a second thread wanting the same sound waits
    // and then finds it finished.
    auto clip = std::make_shared<const engine::AudioClip>(std::string(name), recipe->make(), synth::rate);
    c.clips.emplace(std::string(name), clip);
    return clip;
}

}  // namespace

const std::vector<SoundEntry>& sound_table() {
    static const std::vector<SoundEntry> entries = [] {
        std::vector<SoundEntry> e;
        for (const Recipe& r : recipes()) e.push_back(r.entry);
        return e;
    }();
    return entries;
}

int sound_rate() { return synth::rate; }

engine::ClipPtr sound(std::string_view name) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return made(c, name);
}

engine::ClipPtr sound(std::string_view name, std::string_view field) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    const std::pair<std::string, std::string> key{name, field};
    if (auto it = c.bound.find(key); it != c.bound.end()) return it->second;
    // Calls made() rather than the one-argument sound(), which would try to lock the mutex this
    // function already holds.
    const engine::ClipPtr original = made(c, name);
    if (!original) return nullptr;
    // A new clip is needed because the original is const and shared under its own name.
    auto clip =
        std::make_shared<const engine::AudioClip>(std::string(field), original->samples(), original->sample_rate());
    c.bound.emplace(key, clip);
    return clip;
}

// Bypasses the cache and its lock, and stays silent about an unknown name.
std::vector<float> synthesize(std::string_view name) {
    const Recipe* recipe = find(name);
    return recipe ? recipe->make() : std::vector<float>{};
}

}  // namespace content::art
