#pragma once
// What a scene object shows. Plain observable state: the renderer draws it, tests read it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"

namespace quon::engine {

// A sprite drawn centred on the object (world) or inside its rect (canvas).
struct SpriteLook {
    std::string name;            // content/sprites/NAME.svg
    Color tint = Color::White();
    int sortingOrder = 0;
    bool visible = true;
    bool flipX = false, flipY = false;
    bool preserveAspect = false; // canvas only: fit inside the rect instead of stretching
    // World only: a look that seldom changes (a board's floor, ring and cell frames). The window
    // may keep the still looks drawn before any other as one picture, drawn anew when one of them
    // or the view changes; what shows is the same either way.
    bool still = false;
};

enum class TextAlign { Left, Center, Right };

struct TextLook {
    std::string text;
    Color color = Color::White();
    float fontSize = 25;         // canvas: reference pixels; world: points at 100 px per unit
    float wrapWidth = 0;         // world text: lines break past this many units; 0: only at '\n'
    TextAlign align = TextAlign::Center;
    // Canvas text: drawn smaller, when it must be, so that its lines fit the widget's height.
    bool shrinkToFit = false;
    int sortingOrder = 0;
    bool visible = true;
};

struct LineLook {
    std::vector<Vec3> points;    // world points (or local ones when !worldSpace)
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    std::string material;
    int sortingOrder = 0;
    bool worldSpace = true;
    bool visible = true;
};

// Presentation only: no particle is simulated by the rules.
struct ParticleLook {
    bool playing = false;
    float emissionRate = 10;     // particles per second
    float lifetime = 1;          // seconds per particle
    float simulationSpeed = 1;
    Color color = Color::White();
    std::string sprite;
    int sortingOrder = 0;
    void Play() { playing = true; }
    void Stop() { playing = false; }
};

// The animation player: states are played by name; the frontend turns them into motion.
struct AnimationLook {
    std::string state;           // last state played, "" before the first Play
    float speed = 1;
    float stateTime = 0;         // scaled seconds (times speed) since the state was played
    int totalPlays = 0;
    void Play(std::string_view name);
    int PlayCount(std::string_view name) const;

private:
    std::map<std::string, int, std::less<>> plays_;
};

}  // namespace quon::engine
