// Content paths and templates: what may be read, and copies of what templates build.
#include <string>

#include "platform/GameObject.h"
#include "platform/LifecycleProbe.h"
#include "platform/Resources.h"

using namespace engine;
using testing_support::Probe;

namespace {

class ResourcesTest : public testing_support::ProbeFixture {};

// Two dots are refused as a whole step of the path, even in "a/..", which would end at the root
// itself, but pass as part of a name, as in "a..b/c". Absolute paths, backslashes and the empty
// path are refused too, and a refusal is an empty string.
TEST_F(ResourcesTest, FilePathStaysInsideTheContentFolder) {
    const std::string root = Resources::ContentRoot();
    struct Case {
        const char* path;
        bool allowed;
    } cases[] = {
        {"Game/Images/Pack1", true}, {"a..b/c", true},   {"..", false},        {"../secret", false},
        {"a/../../b", false},        {"a/..", false},    {"/etc/passwd", false}, {"a\\..\\b", false},
        {"a\\b", false},             {"", false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.path);
        std::string file = Resources::FilePath(c.path, ".png");
        EXPECT_EQ(file, c.allowed ? root + "/" + c.path + ".png" : std::string());
    }
}

TEST_F(ResourcesTest, MissingTemplateIsNullWithAWarning) {
    EXPECT_EQ(Resources::LoadTemplate("Tests/Core/Nowhere"), nullptr);
    EXPECT_TRUE(LoggedAt(LogLevel::Warning, "Tests/Core/Nowhere"));
}

// A root with a probe and one child, as the game's prefabs are.
GameObject* BuildBadge(Transform* parent) {
    // A template builder makes its whole tree under the given parent and returns the root; the
    // probe records the calls it gets, such as Awake.
    GameObject* root = GameObject::Create("Badge", parent);
    root->AddComponent<Probe>("badge");
    GameObject::Create("Icon", root->transform());
    return root;
}

TEST_F(ResourcesTest, InstantiateOfATemplateAtAPlaceUnderAParent) {
    Resources::RegisterTemplate("Tests/Core/Badge", BuildBadge);
    const Template* badge = Resources::LoadTemplate("Tests/Core/Badge");
    ASSERT_NE(badge, nullptr);
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({100, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    // The place is in world units even though a parent is given. With the parent at x = 100 and a
    // scale of 2, world x = 40 becomes local (40 - 100) / 2 = -30.
    GameObject* copy = Instantiate(*badge, Vector3{40, 30, 0}, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Badge(Clone)");
    EXPECT_EQ(copy->Source(), badge);
    EXPECT_EQ(copy->transform()->Parent(), parent);
    EXPECT_NEAR(copy->transform()->Position().x, 40, 1e-4);
    EXPECT_NEAR(copy->transform()->Position().y, 30, 1e-4);
    EXPECT_NEAR(copy->transform()->LocalPosition().x, -30, 1e-4);
    EXPECT_NE(copy->transform()->Find("Icon"), nullptr);
    EXPECT_EQ(Count("badge.Awake"), 1u);
}

TEST_F(ResourcesTest, InstantiateOfAnObjectRebuildsItsTemplateWithItsPlacement) {
    Resources::RegisterTemplate("Tests/Core/Badge", BuildBadge);
    GameObject* original = Instantiate(*Resources::LoadTemplate("Tests/Core/Badge"));
    original->transform()->SetLocalPosition({1, 2, 0});
    original->transform()->SetLocalRotationZ(45);
    original->SetActive(false);
    // The copy takes its name, local position, rotation and active flag from the original, not
    // from the template. The original is already named "Badge(Clone)", so the suffix appears
    // twice.
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Badge(Clone)(Clone)");
    EXPECT_EQ(copy->transform()->LocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(copy->transform()->LocalRotationZ(), 45);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Source(), original->Source());
}

TEST_F(ResourcesTest, InstantiateOfAnObjectNotBuiltFromATemplateIsNullAndLogged) {
    GameObject* plain = GameObject::Create("plain");
    EXPECT_EQ(Instantiate(plain), nullptr);
    EXPECT_TRUE(LoggedAt(LogLevel::Error, "plain"));
    // The cast picks the overload that takes an object; a null one gives null back.
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
}

}  // namespace
