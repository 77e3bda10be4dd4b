/*
 * Registers the builders for the board's input marks, for button flashes and for the help pages
 * made from notes. Registering a help page only stores its builder, which holds the note and lays
 * out the panel when it is called. The two registration functions are independent of each other
 * and write to whichever registry they are given.
 */
#include "mission/input_templates.hpp"

#include <string>

#include "engine/scene_object.hpp"
#include "entities/board_looks.hpp"
#include "content/note_catalogue.hpp"
#include "mission/turn_effects.hpp"

namespace quon {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;

constexpr float kHelpTitleSize = 40;
constexpr float kHelpTextSize = 28;

SceneObject& Label(SceneObject& parent, std::string name, RectTransform rect, const std::string& text,
                   float size, Color colour) {
    SceneObject& label = parent.AddChild(std::move(name));
    label.rect = rect;
    engine::TextLook look;
    look.text = text;
    look.fontSize = size;
    look.color = colour;
    label.text = look;
    return label;
}

engine::TemplateRegistry::Builder HelpPanel(NoteRef note) {
    // The builder runs after HelpPanel has returned, so it keeps its own NoteRef.
    return [note = std::move(note)](SceneObject& parent) -> SceneObject& {
        // The panel carries the same name that its template is registered under.
        SceneObject& panel = parent.AddChild(note->deviceHelp);
        panel.rect = RectTransform::Stretch();
        if (!note->img.empty()) {
            SceneObject& picture = panel.AddChild("picture");
            picture.rect = RectTransform::At({0.5f, 1}, {130, 130}, {0, -30}, {0.5f, 1});
            engine::SpriteLook look;
            look.name = note->img;
            look.preserveAspect = true;
            picture.sprite = look;
        }
        // The picture starts 30 below the top edge and is 130 high, so it ends at 160 and the
        // title starts at 170; without a picture the title moves up to 30. The text starts 70
        // below the title's top and is 420 + top high: 250 from 240 down, or 390 from 100 down.
        // Either way it ends at 490, so a change to one number must keep the sum.
        const float top = note->img.empty() ? -30.0f : -170.0f;
        // A long title is set smaller rather than wrap up into the picture.
        Label(panel, "title", RectTransform::At({0.5f, 1}, {540, 60}, {0, top}, {0.5f, 1}), note->Title,
              kHelpTitleSize, Color::FromHex("#ffd23d"))
            .text->shrinkToFit = true;
        // The page ends above the records' factory link; a page of many levels is set smaller.
        SceneObject& text = Label(panel, "text", RectTransform::At({0.5f, 1}, {580, 420 + top}, {0, top - 70}, {0.5f, 1}),
                                  note->Text, kHelpTextSize, Color::White());
        // Label takes no alignment, so it is set on the finished look.
        text.text->align = engine::TextAlign::Left;
        text.text->shrinkToFit = true;
        return panel;
    };
}

}  // namespace

void RegisterInputTemplates(engine::TemplateRegistry& templates) {
    templates.Register(std::string(kPathTileTemplate),
                       Mark(std::string(kPathTileTemplate), "marker_step", looks::kStepMarkerOrder));
    templates.Register(std::string(kAttackTileTemplate),
                       Mark(std::string(kAttackTileTemplate), "marker_attack", looks::kStepMarkerOrder));
    templates.Register(std::string(kRedDotTemplate),
                       Sparks(std::string(kRedDotTemplate), Color::FromHex("#ff3d5a")));
    templates.Register(std::string(kWrongPlacementTemplate),
                       Sparks(std::string(kWrongPlacementTemplate), Color::FromHex("#ff8a3d")));
    templates.Register(std::string(kBlueLongButtonTemplate),
                       WidgetFlash(std::string(kBlueLongButtonTemplate), Color::Rgb8(56, 160, 255, 140)));
    // The same blue as the flash above, with alpha 230 in place of 140.
    templates.Register(std::string(kBlueLongButtonOpaqueTemplate),
                       WidgetFlash(std::string(kBlueLongButtonOpaqueTemplate), Color::Rgb8(56, 160, 255, 230)));
    templates.Register(std::string(kLogoutBlinkTemplate),
                       WidgetFlash(std::string(kLogoutBlinkTemplate), Color::Rgb8(80, 230, 140, 160)));
}

void RegisterHelpPanels(engine::TemplateRegistry& templates, const NoteCatalogue& notes) {
    auto add = [&templates](const NoteRef& note) {
        // The deviceHelp name is the registry key, so a note without one has no page to register.
        if (note != nullptr && !note->deviceHelp.empty()) {
            templates.Register(note->deviceHelp, HelpPanel(note));
        }
    };
    // Holds pointers, so the three lists are walked in one loop without being copied.
    for (const auto* list : {&notes.deviceHelp, &notes.droidHelp, &notes.droidHelpAdd}) {
        for (const NoteRef& note : *list) {
            add(note);
        }
    }
    // Here the notes are filed by kind; the kind itself is not needed, as the page goes by the
    // note's own name.
    for (const auto& [kind, note] : notes.droidHelpFor) {
        add(note);
    }
}

}  // namespace quon
