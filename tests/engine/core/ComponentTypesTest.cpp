#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::Component;
using Engine::GameObject;

namespace {

// A four-deep tree with interfaces on the side (at offsets other than zero), and a class that has
// one interface twice over, which no cast can reach.
struct ITagged {
    virtual ~ITagged() = default;
    virtual std::string Label() const = 0;
};
struct IScored {
    virtual ~IScored() = default;
    int score = 7;
};
struct Level1 : Component {};
struct Level2 : Level1, ITagged {
    std::string Label() const override { return "level 2"; }
};
struct Level3 : Level2 {};
struct Level4 : Level3, IScored {
    std::string Label() const override { return "level 4"; }
};
struct Sideways : Component, IScored {};
struct TaggedLeft : ITagged {
    std::string Label() const override { return "left"; }
};
struct TaggedRight : ITagged {
    std::string Label() const override { return "right"; }
};
struct TwiceTagged : Component, TaggedLeft, TaggedRight {};

// What a cast of each component in turn gives, but for the one marked for destroy.
template <class T>
std::vector<T*> ByCast(const GameObject& o, const Component* destroyed) {
    std::vector<T*> out;
    for (const auto& c : o.Components())
        if (c.get() != destroyed)
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

class TypeTests : public WorldTest {
protected:
    TypeTests() {
        mixed = &world.CreateGameObject("Mixed");
        mixed->AddComponent<Level2>();
        mixed->AddComponent<Sideways>();
        mixed->AddComponent<TwiceTagged>();
        mixed->AddComponent<Level4>();
        mixed->AddComponent<Level1>();
        mixed->AddComponent<Level3>();
    }
    template <class T>
    void ExpectAsCast(const char* what) {
        SCOPED_TRACE(what);
        std::vector<T*> got;
        mixed->GetComponents<T>(got);
        const std::vector<T*> cast = ByCast<T>(*mixed, destroyed);
        EXPECT_EQ(got, cast);
        EXPECT_EQ(mixed->GetComponent<T>(), cast.empty() ? nullptr : cast.front());
        for (const auto& c : mixed->Components()) EXPECT_EQ(c->As<T>(), dynamic_cast<T*>(c.get()));
    }
    void ExpectAllAsCast() {
        ExpectAsCast<Component>("Component");
        ExpectAsCast<Level1>("Level1");
        ExpectAsCast<Level2>("Level2");
        ExpectAsCast<Level3>("Level3");
        ExpectAsCast<Level4>("Level4");
        ExpectAsCast<ITagged>("ITagged");
        ExpectAsCast<IScored>("IScored");
        ExpectAsCast<Sideways>("Sideways");
        ExpectAsCast<TaggedLeft>("TaggedLeft");
        ExpectAsCast<TwiceTagged>("TwiceTagged");
        ExpectAsCast<Recorder>("Recorder");
    }
    GameObject* mixed = nullptr;
    const Component* destroyed = nullptr;
};

TEST_F(TypeTests, EveryTypeTestAnswersAsACastWould) {
    ExpectAllAsCast();
    // Asked again, from what was learnt.
    ExpectAllAsCast();
    // The T comes back where it sits, not where the component starts.
    ASSERT_NE(mixed->GetComponent<IScored>(), nullptr);
    EXPECT_EQ(mixed->GetComponent<IScored>()->score, 7);
    EXPECT_EQ(mixed->GetComponent<ITagged>()->Label(), "level 2");
    std::vector<ITagged*> tagged;
    mixed->GetComponents<ITagged>(tagged);
    ASSERT_EQ(tagged.size(), 3u);
    EXPECT_EQ(tagged[1]->Label(), "level 4");
    EXPECT_EQ(mixed->GetComponent<TaggedRight>()->Label(), "right");
}

TEST_F(TypeTests, AComponentMarkedForDestroyIsPassedOverAtOnceAndCopiesAnswerAlike) {
    destroyed = mixed->GetComponent<Level2>();
    world.Destroy(*mixed->GetComponent<Level2>());
    EXPECT_EQ(mixed->GetComponent<Level2>(), mixed->GetComponent<Level4>());
    ExpectAllAsCast();
    world.Step();
    destroyed = nullptr;
    ExpectAllAsCast();
    GameObject* copy = world.Instantiate(*mixed);
    mixed = copy;
    ExpectAllAsCast();
    EXPECT_EQ(copy->GetComponent<ITagged>()->Label(), "level 4");
}

TEST_F(TypeTests, HierarchySearchesKeepTheirOrderAndTheirRuleOnInactiveObjects) {
    GameObject& root = world.CreateGameObject("Root");
    GameObject& off = root.CreateChild("Off");
    off.AddComponent<Level4>();
    off.SetActive(false);
    GameObject& on = root.CreateChild("On");
    on.AddComponent<Sideways>();
    GameObject& leaf = on.CreateChild("Leaf");
    leaf.AddComponent<Level3>();
    leaf.AddComponent<Level4>();

    EXPECT_EQ(root.GetComponentInChildren<IScored>(), static_cast<IScored*>(on.GetComponent<Sideways>()));
    EXPECT_EQ(root.GetComponentInChildren<IScored>(true), static_cast<IScored*>(off.GetComponent<Level4>()));
    std::vector<Level3*> all;
    root.GetComponentsInChildren<Level3>(all, true);
    EXPECT_EQ(all, (std::vector<Level3*>{off.GetComponent<Level4>(), leaf.GetComponent<Level3>(), leaf.GetComponent<Level4>()}));
    all.clear();
    root.GetComponentsInChildren<Level3>(all);
    EXPECT_EQ(all, (std::vector<Level3*>{leaf.GetComponent<Level3>(), leaf.GetComponent<Level4>()}));
    EXPECT_EQ(leaf.GetComponentInParent<Sideways>(), on.GetComponent<Sideways>());
    EXPECT_EQ(leaf.GetComponentInParent<ITagged>(), static_cast<ITagged*>(leaf.GetComponent<Level3>()));
    GameObject& below = off.CreateChild("Below");
    EXPECT_EQ(below.GetComponentInParent<Level4>(), nullptr);
    EXPECT_EQ(below.GetComponentInParent<Level4>(true), off.GetComponent<Level4>());
}

// Each world learns on its own: one that has never seen a class answers for it all the same.
TEST_F(TypeTests, TwoWorldsLearnApart) {
    ExpectAllAsCast();
    Engine::World other;
    GameObject& o = other.CreateGameObject("Elsewhere");
    auto& sideways = o.AddComponent<Sideways>();
    o.AddComponent<Level4>();
    EXPECT_EQ(o.GetComponent<IScored>(), static_cast<IScored*>(&sideways));
    EXPECT_EQ(o.GetComponent<Level1>(), o.GetComponent<Level4>());
    EXPECT_EQ(o.GetComponent<ITagged>()->Label(), "level 4");
}

// What every type test of a world gives for T: on each of `objects` (in walk order) and across the
// world, what a cast of each component in turn gives.
template <class T>
void ExpectWorldAsCast(Engine::World& world, const std::vector<GameObject*>& objects, const char* what) {
    SCOPED_TRACE(what);
    std::vector<T*> everywhere;
    for (GameObject* o : objects) {
        const std::vector<T*> cast = ByCast<T>(*o, nullptr);
        std::vector<T*> got;
        o->GetComponents<T>(got);
        EXPECT_EQ(got, cast) << o->Name();
        EXPECT_EQ(o->GetComponent<T>(), cast.empty() ? nullptr : cast.front()) << o->Name();
        for (const auto& c : o->Components()) EXPECT_EQ(c->As<T>(), dynamic_cast<T*>(c.get())) << o->Name();
        everywhere.insert(everywhere.end(), cast.begin(), cast.end());
    }
    std::vector<T*> found;
    world.FindObjectsOfType<T>(found);
    EXPECT_EQ(found, everywhere);
    EXPECT_EQ(world.FindObjectOfType<T>(), everywhere.empty() ? nullptr : everywhere.front());
}

struct Unscored : Component {};
struct Scored : Component, IScored {};

void ExpectWorldsAsCast(Engine::World& a, const std::vector<GameObject*>& inA, Engine::World& b,
                        const std::vector<GameObject*>& inB) {
    ExpectWorldAsCast<Scored>(b, inB, "Scored in B");
    ExpectWorldAsCast<Unscored>(b, inB, "Unscored in B");
    ExpectWorldAsCast<IScored>(b, inB, "IScored in B");
    ExpectWorldAsCast<Component>(b, inB, "Component in B");
    ExpectWorldAsCast<Scored>(a, inA, "Scored in A");
    ExpectWorldAsCast<Unscored>(a, inA, "Unscored in A");
    ExpectWorldAsCast<IScored>(a, inA, "IScored in A");
    ExpectWorldAsCast<Component>(a, inA, "Component in A");
}

// Class numbers are each world's own, so a copy from another world takes the numbers of the world
// it joins: world A numbers Scored first, and B copies A's Scored.
class CopyFromAnotherWorld : public ::testing::Test {
protected:
    CopyFromAnotherWorld() {
        Engine::Log::Clear();
        original.AddComponent<Scored>();
    }
    Engine::World a;
    GameObject& original = a.CreateGameObject("Scoring");
    Engine::World b;
};

// B numbers Unscored first, under the number A gave Scored.
TEST_F(CopyFromAnotherWorld, IsNumberedByTheWorldItJoins) {
    GameObject& unscoredObject = b.CreateGameObject("Unscored");
    unscoredObject.AddComponent<Unscored>();
    ASSERT_EQ(a.Types().IdOf<Scored>(), b.Types().IdOf<Unscored>());

    GameObject* copy = b.Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->GetWorld(), &b);
    EXPECT_EQ(&copy->GetScene(), &unscoredObject.GetScene());
    ExpectWorldsAsCast(a, {&original}, b, {&unscoredObject, copy});

    // What was learnt holds for every object of those classes made afterwards, in both worlds.
    GameObject& laterInB = b.CreateGameObject("Later");
    laterInB.AddComponent<Unscored>();
    laterInB.AddComponent<Scored>();
    GameObject& laterInA = a.CreateGameObject("Later");
    laterInA.AddComponent<Unscored>();
    ExpectWorldsAsCast(a, {&original, &laterInA}, b, {&unscoredObject, copy, &laterInB});

    // And back the other way.
    a.MakeCurrent();
    GameObject* back = a.Instantiate(laterInB);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(&back->GetWorld(), &a);
    ExpectWorldsAsCast(a, {&original, &laterInA, back}, b, {&unscoredObject, copy, &laterInB});
    EXPECT_TRUE(Engine::Log::Entries().empty());
}

// A world that has no scene yet keeps the copy in a scene of its own.
TEST_F(CopyFromAnotherWorld, GoesIntoTheWorldThatMadeItWhenThatHasNoSceneYet) {
    GameObject* copy = b.Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->GetWorld(), &b);
    ExpectWorldAsCast<Scored>(b, {copy}, "Scored in B");
    ExpectWorldAsCast<Scored>(a, {&original}, "Scored in A");
    EXPECT_EQ(b.Find("Scoring(Clone)"), copy);
    EXPECT_EQ(a.Find("Scoring(Clone)"), nullptr);
}

// Type tests made while a component is destroyed. Its teardown hook sees it whole; from its
// destructor on, its class is the one whose destructor runs, and it is no longer on its object.
struct Sight {
    bool looked = false;
    Component* self = nullptr;
    Component* cast = nullptr;  // what dynamic_cast gave there
    Component* as = nullptr;
    Component* first = nullptr;
    std::vector<Component*> all;
};
struct Leaf;
enum class LookIn { Nothing, Teardown, Destructor };
struct Doomed : Component {
    LookIn when = LookIn::Nothing;
    Sight* sight = nullptr;
    void Look();
    void OnTeardown() override {
        if (when == LookIn::Teardown) Look();
    }
    ~Doomed() override {
        if (when == LookIn::Destructor) Look();
    }
};
struct Leaf : Doomed {};
void Doomed::Look() {
    sight->looked = true;
    sight->self = this;
    sight->cast = dynamic_cast<Leaf*>(this);
    sight->as = As<Leaf>();
    sight->first = GetComponent<Leaf>();
    std::vector<Leaf*> all;
    GetComponents<Leaf>(all);
    sight->all.assign(all.begin(), all.end());
}

TEST(TypeTestsDuringADestroy, AnswerAsACastWouldThereAndLearnNothingFromAComponentNotWhole) {
    struct Case {
        const char* what;
        LookIn when;
        bool wholeObject;   // the object destroyed, not the component alone
        bool doomedFirst;   // on its object before its sibling (else after it)
        bool learntBefore;  // the pair known before the destroy (else first learnt in it)
        bool seesItself;    // its own look-ups still find it
    };
    const Case cases[] = {
        {"destructor, component destroyed after its sibling", LookIn::Destructor, false, false, false, false},
        {"destructor, pair known before", LookIn::Destructor, false, false, true, false},
        {"destructor, object destroyed", LookIn::Destructor, true, true, false, false},
        {"teardown hook, component destroyed", LookIn::Teardown, false, true, false, false},
        {"teardown hook, object destroyed", LookIn::Teardown, true, true, false, true},
        {"destructor, component destroyed before its sibling", LookIn::Destructor, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Log::Clear();
        Sight sight;
        Engine::World world;
        GameObject& witness = world.CreateGameObject("Witness");
        Leaf& witnessLeaf = witness.AddComponent<Leaf>();
        GameObject& object = world.CreateGameObject("Object");
        Leaf* doomed = c.doomedFirst ? &object.AddComponent<Leaf>() : nullptr;
        object.AddComponent<Unscored>();
        Leaf* sibling = &object.AddComponent<Leaf>();
        if (!doomed) doomed = &object.AddComponent<Leaf>();
        doomed->when = c.when;
        doomed->sight = &sight;
        if (c.learntBefore) {
            ASSERT_EQ(witnessLeaf.As<Leaf>(), &witnessLeaf);
        }
        if (c.wholeObject) {
            world.Destroy(object);
        } else {
            world.Destroy(*doomed);
        }
        world.Step();
        ASSERT_TRUE(sight.looked);
        EXPECT_EQ(sight.as, sight.cast);
        EXPECT_EQ(sight.cast, c.when == LookIn::Teardown ? sight.self : nullptr);
        const std::vector<Component*> expected =
            c.seesItself ? std::vector<Component*>{sight.self, sibling} : std::vector<Component*>{sibling};
        EXPECT_EQ(sight.first, expected.front());
        EXPECT_EQ(sight.all, expected);

        // What was learnt there holds for the components that are whole.
        EXPECT_EQ(witnessLeaf.As<Leaf>(), &witnessLeaf);
        EXPECT_EQ(witness.GetComponent<Leaf>(), &witnessLeaf);
        std::vector<GameObject*> objects{&witness};
        if (!c.wholeObject) {
            objects.push_back(&object);
            EXPECT_EQ(object.GetComponent<Leaf>(), sibling);
        }
        ExpectWorldAsCast<Leaf>(world, objects, "Leaf afterwards");
        ExpectWorldAsCast<Doomed>(world, objects, "Doomed afterwards");
        EXPECT_TRUE(Engine::Log::Entries().empty());
    }
}

// More classes, and more classes asked about, than the world makes room for at its start: the
// table grows under the rows already learnt and keeps every answer.
template <int N>
struct Asked {
    virtual ~Asked() = default;
};
template <int N>
struct Named {};
struct Newcomer : Level3 {};

// Packs expanded into arrays, not folds: clang caps a fold's nesting at 256 terms.
template <int... N>
int Misses(const GameObject& o, std::integer_sequence<int, N...>) {
    const bool missed[] = {o.GetComponent<Asked<N>>() == nullptr...};
    return static_cast<int>(std::count(std::begin(missed), std::end(missed), true));
}
template <int... N>
void Name(Engine::ComponentTypes& types, std::integer_sequence<int, N...>) {
    [[maybe_unused]] const int named[] = {((void)types.IdOf(typeid(Named<N>)), N)...};
}

TEST_F(TypeTests, PastTheRoomMadeAtTheStartEveryAnswerIsKept) {
    ExpectAllAsCast();
    std::vector<Level2*> found;
    world.FindObjectsOfType<Level2>(found);
    EXPECT_EQ(found, ByCast<Level2>(*mixed, nullptr));
    using Rows = std::make_integer_sequence<int, 300>;
    EXPECT_EQ(Misses(*mixed, Rows{}), 300);  // more rows than the first block holds
    ExpectAllAsCast();
    Name(world.Types(), std::make_integer_sequence<int, 1100>{});  // more classes than the table is wide
    EXPECT_GT(world.Types().Count(), 1100u);
    Newcomer& newcomer = mixed->AddComponent<Newcomer>();
    ExpectAllAsCast();
    ExpectAsCast<Newcomer>("Newcomer");
    EXPECT_EQ(Misses(*mixed, Rows{}), 300);
    found.clear();
    world.FindObjectsOfType<Level2>(found);
    EXPECT_EQ(found, ByCast<Level2>(*mixed, nullptr));
    EXPECT_EQ(found.back(), &newcomer);
}

}  // namespace
