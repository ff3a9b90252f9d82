/*
 * Asks the widget factory for one handler type three times: with no template, with a template that
 * lacks the component, and with a complete one. The log sink collects error texts, so each step
 * can compare the exact message and clears the list before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "puzzle/Widget.h"
#include "support/EngineFixture.h"

namespace {

class ProbeWidgetHandler : public engine::Behaviour {
public:
    // The template is looked up as ProbeWidget, without the Handler ending, while the missing
    // component is reported under the full name.
    static constexpr const char* kTypeName = "ProbeWidgetHandler";
};

class WidgetTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture goes.
        engine::Log::SetSink({});
        EngineFixture::TearDown();
    }
    std::vector<std::string> errors;
};

// One test, in this order: the factory caches what it found.
TEST_F(WidgetTest, MissingTemplatesAndComponentsAreReportedByName) {
    EXPECT_EQ(puzzle::Widget::Create<ProbeWidgetHandler>(), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"No ProbeWidget.prefab found in Resources folder!"});

    errors.clear();
    // Registered after a failed lookup under the same name, so the factory must not remember the
    // miss.
    engine::Resources::RegisterTemplate("widgets/ProbeWidget", [](engine::Transform* parent) { return engine::GameObject::Create("Bare", parent); });
    EXPECT_EQ(puzzle::Widget::Create<ProbeWidgetHandler>(), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"Widget.Create Fail : ProbeWidgetHandler"});

    errors.clear();
    engine::Resources::RegisterTemplate("widgets/ProbeWidget", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Probe", parent);
        go->AddComponent<ProbeWidgetHandler>();
        return go;
    });
    auto* made = puzzle::Widget::Create<ProbeWidgetHandler>();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(made->transform()->Position(), engine::Vector3::Zero());
    // The cache key is the shortened name too.
    EXPECT_EQ(puzzle::Widget::resourceCache().count("ProbeWidget"), 1u);
}

}  // namespace
