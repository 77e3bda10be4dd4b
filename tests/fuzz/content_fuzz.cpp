// libFuzzer target for what a player's content brings to the screens. The first byte says what
// the rest is:
//   'm' a map: the game's loader, and a map that loads is briefed and played through the game's
//       bootstrap, headless, its screens drawn by the window's renderer onto a surface;
//   's' an SVG sprite: the sprite reader, rasterised at a few sizes;
//   'a' a sound file: the sound bank, as an effect at two pitches and played, and as a track.
// Besides not crashing, leaking or tripping the sanitizers, nothing may take long: libFuzzer's
// -timeout in run.sh stops an input that does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "frontend/font_locator.hpp"
#include "frontend/mixer_audio.hpp"
#include "frontend/scene_renderer.hpp"
#include "content/content.hpp"
#include "content/motion.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/skill_table.hpp"
#include "screens/game.hpp"
#include "screens/headless_flow.hpp"
#include "screens/screen_scenes.hpp"

using namespace quon;

namespace {

const std::filesystem::path kContent = QUON_SOURCE_DIR "/content";

// A folder of this process's own for the file under test, removed at exit.
const std::filesystem::path& Scratch() {
    static const struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("quon_content_fuzz_" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } folder;
    return folder.path;
}

void WriteScratch(const std::string& file, std::string_view bytes) {
    std::ofstream(Scratch() / file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The window's drawing, onto a software surface of the window's default size.
struct Screen {
    frontend::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)};
    frontend::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    MotionLibrary motion;
    std::unique_ptr<frontend::SpriteCache> sprites;
    std::unique_ptr<frontend::TextCache> text;
    std::unique_ptr<frontend::SceneRenderer> scene;

    Screen() {
        if (!renderer || TTF_Init() != 0) std::abort();
        ContentErrors errors;
        motion = MotionLibrary::Load(kContent / "animations.json", errors);
        const auto font = frontend::LocateFont("");
        if (!errors.empty() || !font) std::abort();
        sprites = std::make_unique<frontend::SpriteCache>(renderer.get(), kContent / "sprites");
        text = std::make_unique<frontend::TextCache>(renderer.get(), *font);
        scene = std::make_unique<frontend::SceneRenderer>(renderer.get(), *sprites, *text, motion);
    }
    void Draw(const engine::Engine& engine) {
        scene->Draw(engine, 1.0f / 60);
        sprites->EndFrame();
        text->EndFrame();
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

const Content& Catalogue() {
    static const Content content = [] {
        ContentErrors errors;
        Content loaded = Content::Load(kContent, SkillShapeOfType, errors);
        if (!errors.empty()) std::abort();
        return loaded;
    }();
    return content;
}

void Play(Game& game, std::string_view line) {
    std::string error;
    const auto tokens = ParseFlowTokens(line, error);
    if (!tokens) std::abort();
    for (const FlowToken& token : *tokens) PlayFlowToken(game, token, error);
}

void FuzzMap(std::string_view text) {
    ContentErrors errors;
    ContentErrors warnings;
    const std::optional<MapDescription> map = Catalogue().ParseMapText(text, "fuzz.json", errors, &warnings);
    if (map.has_value() == !errors.empty()) __builtin_trap();
    if (!map) return;
    GameOptions options;
    options.contentDir = kContent;
    options.engine.screenSize = {1280, 720};
    ContentErrors loadErrors;
    std::unique_ptr<Game> game = Game::Load(std::move(options), loadErrors);
    if (!game) std::abort();
    game->keeper().expectMapToLoad = true;
    game->keeper().mapL = *map;
    game->engine().scenes().LoadScene(kBriefingScene);
    game->RunFor(FlowTiming::kSceneSetUp);
    TheScreen().Draw(game->engine());
    Play(*game, "press:go");
    game->RunFor(FlowTiming::kSceneSetUp);
    TheScreen().Draw(game->engine());
    if (game->Mission() == nullptr) return;
    Play(*game, "up left skip right down rewind tap:0,0");
    TheScreen().Draw(game->engine());
}

void FuzzSprite(std::string_view svg) {
    WriteScratch("fuzz.svg", svg);
    frontend::SpriteCache sprites(TheScreen().renderer.get(), Scratch());
    if (!sprites.Size("fuzz")) return;
    for (auto [w, h] : {std::pair{64, 64}, std::pair{300, 90}, std::pair{17, 400}}) sprites.Texture("fuzz", w, h);
    sprites.SquarePicture("fuzz", 48);
}

void FuzzSound(std::string_view bytes) {
    static frontend::MixerAudio device({});
    if (!device.Open()) std::abort();
    WriteScratch("fuzz.wav", bytes);
    frontend::SoundBank bank({Scratch()});
    for (float pitch : {1.0f, 0.7f}) {
        if (Mix_Chunk* chunk = bank.Effect("fuzz", pitch)) Mix_PlayChannel(-1, chunk, 0);
    }
    if (Mix_Music* music = bank.Music("fuzz")) Mix_PlayMusic(music, 0);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0]) {
        case 'm':
            FuzzMap(rest);
            break;
        case 's':
            FuzzSprite(rest);
            break;
        case 'a':
            FuzzSound(rest);
            break;
        default:
            break;
    }
    return 0;
}
