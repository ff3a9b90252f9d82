#include "platform/EventSystem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/EventHandlers.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Hears every pointer, select and submit event and writes "name.Event" to the log.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
public:
    void OnPointerDown(PointerEventData& e) override {
        Write("Down");
        if (selectOnDown) e.eventSystem->SetSelectedGameObject(gameObject());
    }
    void OnPointerUp(PointerEventData&) override { Write("Up"); }
    void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(PointerEventData&) override { Write("Exit"); }
    void OnPointerClick(PointerEventData&) override { Write("Click"); }
    void OnSubmit(BaseEventData&) override { Write("Submit"); }
    void OnSelect(BaseEventData&) override { Write("Select"); }
    void OnDeselect(BaseEventData&) override { Write("Deselect"); }
    bool selectOnDown = false;

private:
    void Write(const char* what) { g_log.push_back(Name() + "." + what); }
};

class ClickOnly : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { g_log.push_back(Name() + ".Click"); }
};

class Dragger : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { g_log.push_back(Name() + ".BeginDrag"); }
    void OnDrag(PointerEventData& e) override { g_log.push_back(Name() + ".Drag@" + std::to_string(int(e.position.x))); }
    void OnEndDrag(PointerEventData&) override { g_log.push_back(Name() + ".EndDrag"); }
};

// Switches the event system off from inside a click, as an input blocker does.
class SwitchOffOnClick : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& e) override {
        g_log.push_back(Name() + ".SwitchOff");
        e.eventSystem->SetEnabled(false);
    }
};

class EventSystemTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        g_log.clear();
        Screen::SetSize(540, 960);
        GameObject* root = GameObject::CreateUI("Canvas");
        root->AddComponent<Canvas>();
        canvas = root->transform();
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }
    // An image centred at (x, y) screen pixels; the canvas is the screen, one unit a pixel.
    Image* Element(const char* name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::CreateUI(name, parent ? parent : canvas);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetSize(size);
        Vector3 world{center.x, center.y, 0};
        rt->SetPosition(world);
        return go->AddComponent<Image>();
    }
    template <class T = Recorder> T* Listen(Image* image) { return image->gameObject()->AddComponent<T>(); }
    // The log entries written while n frames ran.
    std::vector<std::string> Frames(int n) {
        g_log.clear();
        RunFrames(n);
        return g_log;
    }

    Transform* canvas = nullptr;
    EventSystem* system = nullptr;
    ScriptedInput input;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, TapOnAnElementPressesReleasesAndClicksIt) {
    Listen(Element("A", {100, 100}, {80, 80}));
    input.Tap({100, 100});
    EXPECT_EQ(Frames(3), (Log{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(EventSystemTest, ClickOnAnImageThatIsNotARaycastTargetGoesToTheElementBelow) {
    Listen(Element("Below", {100, 100}, {80, 80}));
    Image* cover = Element("Cover", {100, 100}, {80, 80});
    Listen(cover);
    cover->SetRaycastTarget(false);
    input.Tap({100, 100});
    EXPECT_EQ(Frames(3), (Log{"Below.Enter", "Below.Down", "Below.Up", "Below.Click", "Below.Exit"}));
    cover->SetRaycastTarget(true);
    input.Tap({100, 100});
    EXPECT_EQ(Frames(3), (Log{"Cover.Enter", "Cover.Down", "Cover.Up", "Cover.Click", "Cover.Exit"}));
}

TEST_F(EventSystemTest, SwitchedOffSystemDeliversNothing) {
    Image* a = Element("A", {100, 100}, {80, 80});
    Listen(a)->selectOnDown = true;
    system->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    input.Tap({100, 100});
    EXPECT_TRUE(Frames(3).empty());
    system->SetEnabled(true);
    input.Tap({100, 100});
    EXPECT_EQ(Frames(3).size(), 6u) << "switched on again, it delivers";
}

TEST_F(EventSystemTest, SwitchingOffMidPressLetsGoWithoutAClickAndIgnoresThatFinger) {
    Listen(Element("A", {100, 100}, {80, 80}));
    input.Press({100, 100});
    RunFrames(2);
    g_log.clear();
    system->SetEnabled(false);
    EXPECT_EQ(g_log, (Log{"A.Up", "A.Exit"}));
    system->SetEnabled(true);
    input.Release({100, 100});
    EXPECT_TRUE(Frames(2).empty()) << "a finger pressed before the switch-on does not click";
}

TEST_F(EventSystemTest, HandlerThatSwitchesTheSystemOffEndsTheFramesDelivery) {
    Image* a = Element("A", {100, 100}, {80, 80});
    Listen(a);
    Listen<SwitchOffOnClick>(a);
    Listen(Element("B", {400, 100}, {80, 80}));
    input.Press({100, 100}, 0);
    input.Press({400, 100}, 1);
    input.Wait(1);
    input.Release({100, 100}, 0);
    input.Release({400, 100}, 1);
    EXPECT_EQ(Frames(3), (Log{"A.Enter", "A.Down", "B.Enter", "B.Down", "A.Up", "A.Click", "A.SwitchOff", "B.Up", "B.Exit",
                              "A.Exit"}))
        << "B is let go without a click, and nothing is sent twice";
}

TEST_F(EventSystemTest, DownBubblesUpAndClickNeedsTheReleaseOverThePressedElement) {
    Image* button = Element("Button", {200, 200}, {200, 100});
    Listen(button);
    Element("Label", {200, 200}, {50, 20}, button->transform());
    input.Tap({200, 200});
    EXPECT_EQ(Frames(3), (Log{"Button.Enter", "Button.Down", "Button.Up", "Button.Click", "Button.Exit"}))
        << "the label has no handler, so its button hears the press";
    input.Press({200, 200});
    input.Wait(1);
    input.Move({400, 600});
    input.Wait(1);
    input.Release({400, 600});
    EXPECT_EQ(Frames(4), (Log{"Button.Enter", "Button.Down", "Button.Exit", "Button.Up"})) << "lifted elsewhere: no click";
}

TEST_F(EventSystemTest, ElementWithOnlyAClickHandlerStillGetsTheClick) {
    Listen<ClickOnly>(Element("Link", {100, 100}, {80, 80}));
    input.Tap({100, 100});
    EXPECT_EQ(Frames(3), (Log{"Link.Click"}));
}

TEST_F(EventSystemTest, MovingBetweenElementsExitsOneAndEntersTheOtherButNotTheirCommonParent) {
    Image* panel = Element("Panel", {270, 480}, {500, 500});
    Listen(panel);
    Listen(Element("Left", {150, 480}, {100, 100}, panel->transform()));
    Listen(Element("Right", {390, 480}, {100, 100}, panel->transform()));
    input.Press({150, 480});
    RunFrames(1);
    EXPECT_EQ(g_log, (Log{"Left.Enter", "Panel.Enter", "Left.Down"}));
    input.Move({390, 480});
    EXPECT_EQ(Frames(1), (Log{"Left.Exit", "Right.Enter"}));
    input.Move({600, 480});
    EXPECT_EQ(Frames(1), (Log{"Right.Exit", "Panel.Exit"}));
}

TEST_F(EventSystemTest, PointerIsOverARaycastTargetImageOnlyWhileOneIsUnderIt) {
    Element("Image", {100, 100}, {80, 80});
    Image* ghost = Element("Ghost", {400, 400}, {80, 80});
    ghost->SetRaycastTarget(false);
    struct Case { Vector2 at; bool over; };
    for (Case c : {Case{{100, 100}, true}, Case{{400, 400}, false}, Case{{300, 100}, false}}) {
        input.Press(c.at);
        RunFrames(1);
        EXPECT_EQ(system->IsPointerOverGameObject(0), c.over) << c.at.x;
        EXPECT_FALSE(system->IsPointerOverGameObject(1)) << "no second finger";
        input.Release(c.at);
        RunFrames(1);
        EXPECT_EQ(system->IsPointerOverGameObject(0), c.over) << "still answered in the frame it lifts";
        RunFrames(1);
        EXPECT_FALSE(system->IsPointerOverGameObject(0));
    }
}

TEST_F(EventSystemTest, RightMouseButtonMakesNoPointerEvents) {
    Listen(Element("A", {100, 100}, {80, 80}));
    input.MouseDown(MouseButton::Right, {100, 100});
    input.Wait(1);
    input.MouseUp(MouseButton::Right, {100, 100});
    EXPECT_TRUE(Frames(3).empty());
    input.MouseDown(MouseButton::Left, {100, 100});
    input.Wait(1);
    input.MouseUp(MouseButton::Left, {100, 100});
    EXPECT_EQ(Frames(3), (Log{"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}));
}

TEST_F(EventSystemTest, PressElsewhereDeselectsAndReturnSubmitsTheSelection) {
    Listen(Element("A", {100, 100}, {80, 80}))->selectOnDown = true;
    input.Tap({100, 100});
    EXPECT_EQ(Frames(3), (Log{"A.Enter", "A.Down", "A.Select", "A.Up", "A.Click", "A.Exit"}));
    EXPECT_EQ(system->CurrentSelectedGameObject()->Name(), "A");
    input.KeyPress(KeyCode::Return);
    EXPECT_EQ(Frames(2), (Log{"A.Submit"}));
    input.Tap({400, 400});
    EXPECT_EQ(Frames(3), (Log{"A.Deselect"}));
    EXPECT_EQ(system->CurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, DragPastTheThresholdTakesThePressFromTheElementInside) {
    Image* list = Element("List", {270, 480}, {500, 800});
    Listen<Dragger>(list);
    Listen(Element("Row", {270, 480}, {400, 100}, list->transform()));
    input.Press({270, 480});
    input.Wait(1);
    input.Move({275, 480});  // within the threshold
    input.Wait(1);
    input.Move({300, 480});
    input.Wait(1);
    input.Release({300, 480});
    EXPECT_EQ(Frames(5), (Log{"Row.Enter", "Row.Down", "List.BeginDrag", "Row.Up", "List.Drag@300", "List.EndDrag",
                              "Row.Exit"}));
}

TEST_F(EventSystemTest, TwoFingersEachClickTheirOwnElement) {
    Listen(Element("A", {100, 100}, {80, 80}));
    Listen(Element("B", {400, 100}, {80, 80}));
    input.Press({100, 100}, 0);
    input.Press({400, 100}, 1);
    input.Wait(1);
    input.Release({100, 100}, 0);
    input.Release({400, 100}, 1);
    Log log = Frames(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Click"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B.Click"), 1);
}

TEST_F(EventSystemTest, TestRaycasterSeamReplacesTheGraphics) {
    GameObject* world = GameObject::Create("World");
    world->AddComponent<Recorder>();
    system->SetRaycaster([world](Vector2 p, std::vector<GameObject*>& out) {
        if (p.x > 500) out.push_back(world);
    });
    input.Tap({520, 10});
    EXPECT_EQ(Frames(3), (Log{"World.Enter", "World.Down", "World.Up", "World.Click", "World.Exit"}));
}

}  // namespace
