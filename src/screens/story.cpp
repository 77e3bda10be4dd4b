// The story screen: illustrated slides changed behind the black shade.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "screens/start_flow.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;

constexpr const char* kCoverBlinkState = "slideCoverBlink";
constexpr engine::Vec2 kSlideSize{1640, 900};
constexpr engine::Color kSlideTitle{0.55f, 0.95f, 1, 1};
constexpr float kTextWidth = 540;
// Portrait: the picture across the top of a tall slide, the text in a wider column under it.
constexpr engine::Vec2 kPortraitSlideSize{1000, 1560};
constexpr float kPortraitTextWidth = 860;
constexpr float kPortraitPictureBottom = 750;  // below the slide's top

// Where the shown slide stands in its part of the story (the opening, the slide between the
// tutorial maps, the closing), as a row of dots.
std::string SlideDots(std::int32_t slide) {
    const auto index = static_cast<std::size_t>(slide);
    std::size_t first = 0, count = StoryDescription::kOpeningSlides;
    if (index == StoryDescription::kBetweenMapsSlide) {
        first = index;
        count = 1;
    } else if (index >= StoryDescription::kClosingSlide) {
        first = StoryDescription::kClosingSlide;
        count = StoryDescription::kSlideCount - first;
    }
    std::string dots;
    for (std::size_t i = 0; i < count; ++i) {
        dots += (dots.empty() ? "" : "  ") + std::string(first + i == index ? "\u25CF" : "\u25CB");
    }
    return count > 1 ? dots : "";
}

// About how tall the body text wraps in its column: the font's average letter is a little over
// half its size wide, and a line is 1.2 sizes high.
// The height the text takes at that size, wrapped to `width` (an estimate from its length).
float TextHeight(const std::string& text, float font, float width) {
    const float perLine = width / (font * 0.56f);
    const float lines = std::ceil(static_cast<float>(text.size()) / perLine);
    return std::max(lines, 1.0f) * font * 1.2f + 20;
}

void PlayShade(SceneObject* shade, const char* state) {
    if (shade == nullptr) return;
    shade->SetActive(true);
    shade->SetAsLastSibling();
    // A slide change lets the Next button through; only leaving the screen blocks presses.
    shade->rect->raycastTarget = false;
    if (shade->animation->state != state) shade->animation->Play(state);
}

}  // namespace

void Story::Start() {
    levelMapper = &QuonLevelMapper::Create(engine());
    levelMapper->ReStartTutorialMusic();
    levelMapper->showHubMessage = true;
    levelMapper->showMapMessage = true;
    levelMapper->tutorialActive = true;
    if (levelMapper->showFinalScreen) {
        tutorial->StartStep(Tutorial::kClosingStep);
    } else if (tutorial->step != 0) {
        StartSequence(ShowAfter(tutorial->slide, kReloadSlideDelay));
    } else {
        tutorial->StartStep(0);
    }
}

void Story::ChangeSlideWithShadow(std::int32_t slideIndex) {
    StopSequence(change_);
    change_ = StartSequence(SlideChange(slideIndex));
}

engine::Sequence Story::SlideChange(std::int32_t slideIndex) {
    interactable = false;
    // The first slide of a visit comes up with the screen's own opening shade.
    if (shown_ >= 0) {
        PlayShade(blackShadow, "BlackShadowClose");
        co_await engine::Wait(kShadeCloseSeconds);
        PlayShade(blackShadow, "BlackShadowOpens");
    }
    ChooseSlide(slideIndex);
    co_await engine::Wait(kInteractableAfter);
    interactable = true;
}

engine::Sequence Story::ShowAfter(std::int32_t slideIndex, float delay) {
    co_await engine::Wait(delay);
    ChangeSlideWithShadow(slideIndex);
}

void Story::ChooseSlide(std::int32_t slideIndex) {
    for (std::size_t i = 0; i < slides.size(); ++i) {
        slides[i]->SetActive(static_cast<std::int32_t>(i) == slideIndex);
    }
    shown_ = slideIndex >= 0 && slideIndex < static_cast<std::int32_t>(slides.size()) ? slideIndex : -1;
    engine::SetText(dots, shown_ >= 0 ? SlideDots(shown_) : "");
    // The story's last page has nowhere further to go but out of the game.
    const bool last = OnLastSlide();
    engine::SetActive(quitBtn, last);
    engine::SetActive(nextBtn, !last);
}

void Story::NextTutorialStep() {
    if (!interactable) return;
    interactable = false;
    if (slideArea != nullptr) {
        SceneObject& cover = screens::Widget(*slideArea, "cover", RectTransform::Stretch(), screens::kPanelSprite);
        cover.sprite->tint = engine::Color{1, 1, 1, 0.6f};
        cover.animation.emplace();
        cover.animation->Play(kCoverBlinkState);
        cover.Destroy(kCoverBlinkSeconds);
    }
    StartSequence(StepNextFrame());
}

engine::Sequence Story::StepNextFrame() {
    co_await engine::NextFrame();
    tutorial->NextStep();
}

void Story::Update() {
    if (exitQuestion != nullptr) exitQuestion->AnswerKeys();
}

void Story::QuitGame() {
    if (exitQuestion != nullptr) exitQuestion->Ask();
}

bool Story::OnLastSlide() const { return shown_ == static_cast<std::int32_t>(StoryDescription::kSlideCount) - 1; }

nlohmann::ordered_json Story::DumpScreen() const {
    nlohmann::ordered_json dump;
    dump["slide"] = shown_ >= 0 ? nlohmann::ordered_json(shown_) : nlohmann::ordered_json();
    dump["interactable"] = interactable;
    dump["tutorialStep"] = tutorial != nullptr ? tutorial->step : 0;
    dump["tutorialActive"] = levelMapper != nullptr && levelMapper->tutorialActive;
    dump["exitAsked"] = exitQuestion != nullptr && exitQuestion->Asked();
    return dump;
}

void BuildStoryScene(engine::Engine& engine, SceneObject& root, const StoryDescription& description) {
    const bool portrait = screens::PortraitWindow(engine);
    SceneObject& canvas = screens::ScreenCanvas(root, "Canvas", portrait);
    screens::Widget(canvas, "Background", screens::BackdropRect(portrait), "story_back");
    Story& story = canvas.AddComponent<Story>();
    story.tutorial = &Tutorial::FindOrCreate(engine, description);

    SceneObject& area = screens::Widget(canvas, "Slides", RectTransform::At({0.5f, 0.5f}, portrait ? kPortraitSlideSize : kSlideSize,
                                                                              {0, portrait ? 60.0f : 50.0f}));
    const float width = portrait ? kPortraitTextWidth : kTextWidth;
    // The text block's centre: beside the picture, or under it.
    const engine::Vec2 anchor = portrait ? engine::Vec2{0.5f, 0.5f} : engine::Vec2{1, 0.5f};
    const engine::Vec2 centre = portrait ? engine::Vec2{0, -kPortraitPictureBottom / 2} : engine::Vec2{-330, 0};
    story.slideArea = &area;
    for (std::size_t i = 0; i < description.slides.size(); ++i) {
        const StorySlide& authored = description.slides[i];
        SceneObject& slide = screens::Panel(area, "slide " + std::to_string(i), RectTransform::Stretch());
        SceneObject& picture = screens::Widget(
            slide, "picture",
            portrait ? RectTransform::At({0.5f, 1}, {920, 700}, {0, -kPortraitPictureBottom + 350})
                     : RectTransform::At({0, 0.5f}, {1000, 760}, {525, 0}),
            authored.picture);
        (void)picture;
        // The title sits just above its text, the pair centred beside the picture with a margin
        // between them, so no line runs over it.
        const float titleHeight = TextHeight(authored.title, screens::look::kTitleFont, width);
        const float textHeight = TextHeight(authored.text, screens::look::kBodyFont, width);
        const float block = titleHeight + textHeight;
        screens::Label(slide, "title",
                       RectTransform::At(anchor, {width, titleHeight}, {centre.x, centre.y + (block - titleHeight) / 2}),
                       authored.title, screens::look::kTitleFont, engine::TextAlign::Left, kSlideTitle);
        screens::Label(slide, "text",
                       RectTransform::At(anchor, {width, textHeight}, {centre.x, centre.y - (block - textHeight) / 2}),
                       authored.text, screens::look::kBodyFont, engine::TextAlign::Left, screens::look::kText);
        screens::MakeControl(slide, "slide", [&story] { story.NextTutorialStep(); });
        slide.SetActive(false);
        story.slides.push_back(&slide);
    }
    story.dots = &screens::Label(canvas, "Dots", RectTransform::At({0.5f, 0}, {600, 60}, {0, 70}), "",
                                 screens::look::kSmallFont, engine::TextAlign::Center, kSlideTitle);
    story.nextBtn = &screens::TextButton(canvas, "next", RectTransform::At({1, 0}, {360, 100}, {-240, 70}), "NEXT",
                                         [&story] { story.tutorial->NextStep(); }, screens::ButtonStyle::main);
    story.quitBtn = &screens::TextButton(canvas, "quit", RectTransform::At({1, 0}, {360, 100}, {-240, 70}),
                                         "EXIT GAME", [&story] { story.QuitGame(); }, screens::ButtonStyle::danger);
    story.quitBtn->SetActive(false);
    story.exitQuestion = &screens::ExitQuestionOver(canvas);
    story.blackShadow = &screens::AddShade(canvas);
}

}  // namespace quon
