/*
 * Describes each entity kind as a table row and turns the rows into object templates. Registration
 * only stores builders under the prefab names; a builder creates objects when its template is
 * instantiated. Entity makes what the kinds share, a root with the component, a body and a frost
 * overlay, and then a kind's own Finish function adds further parts and points the component's
 * fields at them. Those fields are how the view classes reach their parts later.
 */
#include "entities/entity_templates.hpp"

#include <string>
#include <string_view>
#include <type_traits>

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
    // With an empty name the part starts hidden and draws nothing until a picture is chosen for
    // it.
    part.sprite->visible = !sprite.empty();
    return part;
}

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
    // These refer to objects still being built and are meant for the duration of the Finish call
    // only.
    SceneObject& root;
    SceneObject& body;
    Kind& droid;
};

// Every entity: the root carries the kind (and its animation player when the kind has one),
// its first child is the body, then the frost overlay; `Finish` adds the kind's own parts.
template <class Kind, auto Finish = nullptr>
engine::TemplateRegistry::Builder Entity(std::string name, const KindView& view, NoteRef help) {
    // The row is captured by reference, which works because rows live in the static kViews table
    // and outlast any stored builder. Name and help are held by value, and each built object gets
    // its own copy.
    return [name = std::move(name), &view, help = std::move(help)](SceneObject& parent) -> SceneObject& {
        SceneObject& root = parent.AddChild(name);
        if (view.animated) {
            root.animation.emplace();
        }
        // The body has to stay the first child: DroidLineCard::Start finds its beam as child 0.
        SceneObject& body = SpritePart(root, "body", view.sprite, looks::kEntityOrder);
        Kind& droid = root.AddComponent<Kind>();
        droid.MyType = view.type;
        droid.droidHelp = help;
        droid.frozenVFX = &Frost(root);
        // Finish runs last, when the root, body and component all exist. Kinds without one leave
        // it as a null pointer, which can't be called, so the branch is dropped at compile time.
        if constexpr (!std::is_null_pointer_v<decltype(Finish)>) {
            Parts<Kind> parts{root, body, droid};
            Finish(parts);
        }
        return root;
    };
}

template <class Kind>
void ContainerParts(Parts<Kind>& p) {
    // The body doubles as the container. It has no picture yet; AssignContainer gives it one at
    // start.
    p.droid.container = &p.body;
    // The card rows aren't marked animated, so the root has no player; the body carries one, and
    // PlayContainer uses it.
    p.body.animation.emplace();  // the suit opening, the crafting station's "Open"
    p.droid.lootObject = &SpritePart(p.root, "lootObject", "", looks::kEntityMarkOrder);
    // A badge in the lower right corner, over whatever the box shows of its loot.
    SceneObject& mark = SpritePart(p.root, "keyImage", "key_mark", looks::kKeyBadgeOrder);
    mark.SetLocalPosition(kContainerKeyBadge);
    mark.SetLocalScale({kContainerKeyBadgeScale, kContainerKeyBadgeScale, 1});
    // Inactive from the start, so a new container shows no key badge until something turns it on.
    mark.SetActive(false);
    p.droid.keyImage = &mark;
}

void AlertedParts(Parts<DroidAlerted>& p) { p.droid.animatedPart = &p.body; }

void HunterParts(Parts<DroidHunter>& p) {
    p.droid.hunterBody = &p.body;
    SceneObject& chase = SpritePart(p.root, "shocker", "hunter_chase", looks::kEntityMarkOrder);
    // The chase picture lies over the body and starts switched off.
    chase.SetActive(false);
    p.droid.shocker = &chase;
}

void RadarParts(Parts<DroidRadar>& p) {
    p.droid.RadarWave = &SpritePart(p.root, "radarWave", "radar_wave", looks::kRadarWaveOrder);
}

void DisguiseParts(Parts<DroidDisguise>& p) { p.droid.forDisguise = {&p.body}; }

void SecretCardParts(Parts<DroidSecretCard>& p) {
    ContainerParts(p);
    // The wall hangs on the root beside the container, not under it, so SetHideTrue can deactivate
    // the container and leave the wall showing. Its first picture is for the default secret type;
    // TakeEntry replaces it with the map entry's.
    p.droid.externalWall1 =
        &SpritePart(p.root, "wall", looks::SecretWallSprite(p.droid.secretType), looks::kEntityWallOrder);
}

void MineParts(Parts<DroidMine>& p) { p.droid.mineBody = &p.body; }

// Arrows on the body's side panel; the train shows its direction by them alone.
void TrainParts(Parts<DroidTrain>& p) {
    p.droid.arrow1 = &SpritePart(p.root, "arrow1", "train_arrow", looks::kEntityMarkOrder);
    p.droid.arrow2 = &SpritePart(p.root, "arrow2", "train_arrow", looks::kEntityMarkOrder);
    // Both arrows sit at the same height, 0.18 apart. Their size and direction come from
    // ArrowsTurnRight when the train starts.
    p.droid.arrow1->SetLocalPosition({-0.17f, -0.11f, 0});
    p.droid.arrow2->SetLocalPosition({0.01f, -0.11f, 0});
}

void BlockedParts(Parts<DroidBlocked>& p) {
    p.droid.body = &p.body;
    p.droid.keyOpenImage = &SpritePart(p.root, "keyOpenImage", "lock_open_mark", looks::kEntityMarkOrder);
    // Comes after the body pointer is set, because the setter draws onto the body; earlier it
    // would find no body and draw nothing.
    p.droid.SetBlockType(p.droid._BlockType);
}

// An empty sprite: the look is chosen at start (a container's by its loot, a door's by its block).
constexpr KindView kViews[] = {
    // type                    sprite         animated builder
    {DroidType::robot,         "robot",       true,  Entity<DroidRobot>},
    {DroidType::alerted,       "alerted",     true,  Entity<DroidAlerted, AlertedParts>},
    {DroidType::fastalerted,   "fastalerted", true,  Entity<DroidAlertedF>},
    {DroidType::turret,        "turret",      true,  Entity<DroidTurret>},
    {DroidType::hunter,        "hunter",      true,  Entity<DroidHunter, HunterParts>},
    {DroidType::droidRadar,    "radar",       true,  Entity<DroidRadar, RadarParts>},
    {DroidType::droidDisguise, "disguise",    true,  Entity<DroidDisguise, DisguiseParts>},
    {DroidType::card,          "",            false, Entity<DroidCard, ContainerParts<DroidCard>>},
    {DroidType::secretCard,    "",            false, Entity<DroidSecretCard, SecretCardParts>},
    {DroidType::linecard,      "linecard",    false, Entity<DroidLineCard>},
    {DroidType::mine,          "mine",        false, Entity<DroidMine, MineParts>},
    {DroidType::trap,          "trap",        false, Entity<DroidTrap>},
    {DroidType::train,         "train",       true,  Entity<DroidTrain, TrainParts>},
    {DroidType::blocked,       "",            true,  Entity<DroidBlocked, BlockedParts>},
};

}  // namespace

const KindView* FindKindView(DroidType type) {
    for (const KindView& view : kViews) {
        if (view.type == type) return &view;
    }
    // No row means the view doesn't build this kind, so callers have to check for null. A found
    // row points into the static table and needs no release.
    return nullptr;
}

void RegisterEntityTemplates(engine::TemplateRegistry& templates, const DroidPrefab& prefabs,
                             const NoteCatalogue& notes) {
    // Frost also gets a template of its own, so the effect can be created by name without an
    // entity.
    templates.Register(std::string(looks::kFrostTemplate), [](SceneObject& parent) -> SceneObject& {
        return Frost(parent);
    });
    for (const KindView& view : kViews) {
        // A kind that has no prefab name is skipped and gets no template.
        if (const auto prefab = prefabs.GetPrefabType(view.type)) {
            // The prefab name serves twice: as the key the template is found under and as the name
            // of each root object it builds.
            templates.Register(std::string(*prefab), view.build(std::string(*prefab), view, notes.DroidHelpFor(view.type)));
        }
    }
}

}  // namespace quon
