/*
 * Turns the list of entity kinds into object templates. Registration stores builder functions and
 * creates no scene objects; a builder later makes the root, the body, the kind's component and the
 * frost, then runs the kind's own finishing step. That step receives the finished common parts
 * through Parts and wires extra children into the component's pointers. The children belong to the
 * scene tree, and the component merely points at them.
 */
#include "entities/entity_templates.hpp"

#include <functional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_kinds.hpp"

namespace quon {

namespace {

using engine::SceneObject;

constexpr engine::Vec3 kContainerKeyBadge{0.28f, -0.28f, -0.1f};
constexpr float kContainerKeyBadgeScale = 1.0f;

SceneObject& SpritePart(SceneObject& parent, std::string name, std::string_view sprite, int order) {
    SceneObject& part = engine::AddSpriteChild(parent, std::move(name), std::string(sprite), order);
    // A part without a sprite name still exists but stays hidden, so that a picture can be given
    // to it later through the stored pointer.
    part.sprite->visible = !sprite.empty();
    return part;
}

// Shared by the standalone frost template and the entity builder, so both give the same effect.
SceneObject& Frost(SceneObject& parent) {
    SceneObject& frost = parent.AddChild(std::string(looks::kFrostTemplate));
    engine::ParticleLook particles;
    particles.sprite = "frost";
    particles.sortingOrder = looks::kFrostOrder;
    frost.particles = particles;
    return frost;
}

// What a kind's builder gets to finish its own parts.
template <class Kind>
struct Parts {
    SceneObject& root;
    SceneObject& body;
    Kind& droid;
};

// An empty Finish is valid and means that the kind needs nothing beyond the common parts; the
// builder tests for it before calling.
template <class Kind>
using Finish = std::function<void(Parts<Kind>&)>;

// Every entity: the root carries the kind (and its animation player when the kind has one),
// its first child is the body, then the frost overlay.
template <class Kind>
engine::TemplateRegistry::Builder Entity(std::string name, DroidType type, NoteRef help,
                                         Finish<Kind> finish = {}) {
    // The builder outlives this call and can run many times, so it owns its name, help and finish
    // by value. The help is copied to the droid rather than moved, which leaves it intact for the
    // next entity.
    return [name = std::move(name), type, help = std::move(help),
            finish = std::move(finish)](SceneObject& parent) -> SceneObject& {
        SceneObject& root = parent.AddChild(name);
        const auto look = looks::LookOf(type);
        if (look && look->animated) {
            root.animation.emplace();
        }
        // The body has to be added before the frost: DroidRobot::LootMarkerParent takes child 0 of
        // the root for it. A type without a look gets an empty sprite name, hence a hidden body.
        SceneObject& body = SpritePart(root, "body", look ? look->sprite : "", looks::kEntityOrder);
        Kind& droid = root.AddComponent<Kind>();
        droid.MyType = type;
        droid.droidHelp = help;
        droid.frozenVFX = &Frost(root);
        // Runs last, when the component exists and its type, help and frost are set, because
        // finishers write into the component and may read its fields.
        if (finish) {
            Parts<Kind> parts{root, body, droid};
            finish(parts);
        }
        return root;
    };
}

template <class Kind>
void ContainerParts(Parts<Kind>& p) {
    // The container is the body itself, not a further child, so opening it animates the picture
    // that the entity shows at rest.
    p.droid.container = &p.body;
    p.body.animation.emplace();  // the suit opening, the crafting station's "Open"
    // Starts with no sprite and is therefore hidden until a loot picture is set.
    p.droid.lootObject = &SpritePart(p.root, "lootObject", "", looks::kEntityMarkOrder);
    // A badge in the lower right corner, over whatever the box shows of its loot.
    SceneObject& mark = SpritePart(p.root, "keyImage", "key_mark", looks::kKeyBadgeOrder);
    mark.SetLocalPosition(kContainerKeyBadge);
    mark.SetLocalScale({kContainerKeyBadgeScale, kContainerKeyBadgeScale, 1});
    // Off until the component switches it on through keyImage, which is why the pointer is kept
    // although the mark is inactive.
    mark.SetActive(false);
    p.droid.keyImage = &mark;
}

// Registers a kind's template under its prefab name, with the kind's help page.
struct KindRegistrar {
    engine::TemplateRegistry& templates;
    const NoteCatalogue& notes;

    template <class Kind>
    void Add(const std::string& prefab, DroidType type, Finish<Kind> finish = {}) const {
        // The prefab name serves both as the registry key and as the name of the created root. The
        // help is looked up once, here, so later entities of the kind reuse that result without
        // going back to the catalogue.
        templates.Register(prefab, Entity<Kind>(prefab, type, notes.DroidHelpFor(type), std::move(finish)));
    }
};

}  // namespace

void RegisterEntityTemplates(engine::TemplateRegistry& templates, const DroidPrefab& prefabs,
                             const NoteCatalogue& notes) {
    // Registered under its own name as well, so the effect can be created apart from an entity.
    templates.Register(std::string(looks::kFrostTemplate), [](SceneObject& parent) -> SceneObject& {
        return Frost(parent);
    });

    // Holds references to both arguments, but is used only during this call; the stored builders
    // capture neither.
    const KindRegistrar kinds{templates, notes};
    kinds.Add<DroidRobot>(prefabs.droidRobotPrefab, DroidType::robot);
    kinds.Add<DroidAlerted>(prefabs.droidAlertedPrefab, DroidType::alerted,
                            [](Parts<DroidAlerted>& p) { p.droid.animatedPart = &p.body; });
    kinds.Add<DroidAlertedF>(prefabs.droidAlertedFPrefab, DroidType::fastalerted);
    kinds.Add<DroidTurret>(prefabs.droidTurretPrefab, DroidType::turret);
    kinds.Add<DroidHunter>(prefabs.droidHunterPrefab, DroidType::hunter, [](Parts<DroidHunter>& p) {
        p.droid.hunterBody = &p.body;
        SceneObject& chase = SpritePart(p.root, "shocker", "hunter_chase", looks::kEntityMarkOrder);
        // Built inactive, since the chase mark should not show on a newly created hunter.
        chase.SetActive(false);
        p.droid.shocker = &chase;
    });
    kinds.Add<DroidRadar>(prefabs.droidRadarPrefab, DroidType::droidRadar, [](Parts<DroidRadar>& p) {
        p.droid.RadarWave = &SpritePart(p.root, "radarWave", "radar_wave", looks::kRadarWaveOrder);
    });
    kinds.Add<DroidDisguise>(prefabs.droidDisguisePrefab, DroidType::droidDisguise,
                             [](Parts<DroidDisguise>& p) { p.droid.forDisguise = {&p.body}; });
    kinds.Add<DroidCard>(prefabs.droidCardPrefab, DroidType::card, ContainerParts<DroidCard>);
    kinds.Add<DroidSecretCard>(prefabs.droidSecretCardPrefab, DroidType::secretCard,
                               [](Parts<DroidSecretCard>& p) {
                                   // The shared container parts come first, so the wall is added
                                   // as a later child of the same root. Its sprite follows the
                                   // secretType that the component has at creation.
                                   ContainerParts(p);
                                   p.droid.externalWall1 = &SpritePart(
                                       p.root, "wall", looks::SecretWallSprite(p.droid.secretType),
                                       looks::kEntityWallOrder);
                               });
    kinds.Add<DroidLineCard>(prefabs.droidLineCardPrefab, DroidType::linecard);
    kinds.Add<DroidMine>(prefabs.droidMinePrefab, DroidType::mine,
                         [](Parts<DroidMine>& p) { p.droid.mineBody = &p.body; });
    kinds.Add<DroidTrap>(prefabs.droidTrapPrefab, DroidType::trap);
    kinds.Add<DroidTrain>(prefabs.droidTrainPrefab, DroidType::train, [](Parts<DroidTrain>& p) {
        // Arrows on the body's side panel; the train shows its direction by them alone.
        p.droid.arrow1 = &SpritePart(p.root, "arrow1", "train_arrow", looks::kEntityMarkOrder);
        p.droid.arrow2 = &SpritePart(p.root, "arrow2", "train_arrow", looks::kEntityMarkOrder);
        // Both arrows share a height and stand 0.18 apart. ArrowsTurnRight later changes their
        // scale alone, so these places hold for both directions.
        p.droid.arrow1->SetLocalPosition({-0.17f, -0.11f, 0});
        p.droid.arrow2->SetLocalPosition({0.01f, -0.11f, 0});
    });
    kinds.Add<DroidBlocked>(prefabs.droidBlockedPrefab, DroidType::blocked, [](Parts<DroidBlocked>& p) {
        p.droid.body = &p.body;
        p.droid.keyOpenImage =
            &SpritePart(p.root, "keyOpenImage", "lock_open_mark", looks::kEntityMarkOrder);
        // Passing the door its own type looks idle but draws the barrier: SetBlockType ends in
        // ShowLook, which needs the body pointer assigned above.
        p.droid.SetBlockType(p.droid._BlockType);
    });
}

}  // namespace quon
