// A component that plays clips from its object: one main clip (play, stop,
// loop) and any number of overlapping one-shots. Its sounds advance on scaled
// game time times the pitch, so a clip plays for length / pitch seconds of game
// time and stands still while the game is paused.
#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSource : public Component {
public:
    ClipPtr clip;                 // the main clip, played by play()
    bool loop = false;            // the main clip starts over at its end, until stopped
    bool mute = false;            // plays on unheard (gain 0); is_playing is unchanged
    bool spatial = false;         // 3D, heard from the object's position each frame; else 2D
    bool unscaled_time = false;   // advances on real time: heard through a pause (menu clicks)
    bool play_on_create = false;  // plays the main clip as soon as the source is created

    // 0..1; a value outside is clamped with a log line. Applies to playing sounds too.
    float volume() const { return volume_; }
    void set_volume(float volume);
    // Playback speed and pitch, >= 0: 1 as recorded, 2 twice as fast and an octave up, 0 holds
    // the sound still. A negative (or not finite) value becomes 0 with a log line.
    float pitch() const { return pitch_; }
    void set_pitch(float pitch);

    // Plays the main clip from its start, restarting it if it is playing; one-shots play on.
    void play();
    // Plays `clip` once over whatever this source plays, at volume() * volume_scale (0..1).
    void play_one_shot(const ClipPtr& one_shot, float volume_scale = 1);
    // Ends the main clip and every one-shot of this source.
    void stop();
    // True while the main clip plays: for its length / pitch seconds of game time, or for ever
    // when it loops or the pitch is 0.
    bool is_playing() const;
    // One-shots of this source still playing.
    int one_shots_playing() const;

    void on_create() override;

private:
    // A level outside 0..1 is clamped, naming the source and `what` in one log line.
    float checked_level(float level, const char* what) const;

    float volume_ = 1;
    float pitch_ = 1;
};

}  // namespace engine
