/*
 * Checks a pool that copies a hidden original and hands out copies again once they are hidden.
 * There is no release call: a copy's active flag alone says whether it is free. The fixture builds
 * the original from a registered template under a parent object, and the last test uses the same
 * template to create a stand-alone instance.
 */
#include "framework/GPoolList.h"

#include <gmock/gmock.h>

#include "framework/ComponentExtension.h"
#include "framework/FrameworkFixture.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace framework_tests {
namespace {

class Tag : public engine::Component {};

class GPoolListTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The object is built under a name unlike the path's last part, so the last test can tell
        // which of the two a new instance takes.
        engine::Resources::RegisterTemplate("widgets/PoolItem", [](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("built", parent);
            go->AddComponent<Tag>();
            return go;
        });
        // Makes an ordinary scene active, so that landing in the persistent scene is a visible
        // result and not the default.
        engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Test"));
        parent_ = engine::GameObject::Create("List");
        const engine::Template* t = engine::Resources::LoadTemplate("widgets/PoolItem");
        original_ = engine::Instantiate(*t, parent_->transform())->GetComponent<Tag>();
        // The original serves as a pattern and is never handed out, so it stays hidden.
        original_->gameObject()->SetActive(false);
    }
    engine::GameObject* parent_ = nullptr;
    Tag* original_ = nullptr;
};

TEST_F(GPoolListTest, SpawnMakesCopiesUnderTheTemplatesParentAndReusesHiddenOnes) {
    int created = 0, spawned = 0;
    GPoolList<Tag> pool(
        original_, [&](Tag*) { ++created; },
        [&](Tag* t) {
            ++spawned;
            EXPECT_FALSE(t->gameObject()->ActiveSelf());  // the spawn callback comes before showing
        });
    Tag* a = pool.Spawn();
    Tag* b = pool.Spawn();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, original_);
    EXPECT_EQ(a->transform()->Parent(), parent_->transform());
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    // Hiding a frees it, so the third Spawn returns a and makes no copy. That gives two creations
    // but three spawn callbacks.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(spawned, 3);
}

TEST_F(GPoolListTest, ResetAllHidesEveryCopySoTheNextSpawnsReuseThemInOrder) {
    GPoolList<Tag> pool(original_);
    Tag* a = pool.Spawn();
    Tag* b = pool.Spawn();
    pool.ResetAll();
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_FALSE(b->gameObject()->ActiveSelf());
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(pool.Spawn(), b);
    // Still two after four spawns: the later pair came from the hidden copies.
    EXPECT_EQ(pool.Items().size(), 2u);
}

TEST_F(GPoolListTest, APoolWhoseTemplateIsGoneSpawnsNothing) {
    GPoolList<Tag> pool(original_);
    engine::Destroy(original_->gameObject());
    // Lets a frame pass so the destruction has taken effect before the pool looks for its
    // original.
    RunFrames(1);
    EXPECT_EQ(pool.Spawn(), nullptr);
}

TEST_F(GPoolListTest, CreateInstanceCopiesATemplateWithItsNameAcrossSceneChanges) {
    const engine::Template* t = engine::Resources::LoadTemplate("widgets/PoolItem");
    Tag* copy = ComponentExtension::CreateInstance<Tag>(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->Name(), "PoolItem");
    EXPECT_EQ(copy->gameObject()->scene(), engine::SceneManager::PersistentScene());
    // A null template gives a null result instead of a failure.
    EXPECT_EQ(ComponentExtension::CreateInstance(nullptr), nullptr);
}

}  // namespace
}  // namespace framework_tests
