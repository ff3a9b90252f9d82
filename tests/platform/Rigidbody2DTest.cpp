#include "platform/Rigidbody2D.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Rigidbody2DTest : public testing_support::EngineFixture {
protected:
    Rigidbody2D* Body() {
        auto* body = GameObject::Create("Lid")->AddComponent<Rigidbody2D>();
        body->SetMass(0.5f);
        body->SetInertia(2);
        body->SetGravity({0, -1000});
        return body;
    }
};

TEST_F(Rigidbody2DTest, AnImpulseThrowsTheBodyOnAnArcAndATorqueTurnsIt) {
    Rigidbody2D* body = Body();
    body->AddForce({150, 400});  // 300 and 800 units a second at half a unit of mass
    body->AddTorque(-200);       // -100 degrees a second
    RunSeconds(1);
    Vector3 p = body->transform()->LocalPosition();
    // x = 300 t, y = 800 t - 500 t², within one step's drift of the semi-implicit step.
    EXPECT_NEAR(p.x, 300, 1);
    EXPECT_NEAR(p.y, 300, 10);
    EXPECT_NEAR(body->Velocity().y, -200, 1);
    EXPECT_NEAR(body->transform()->LocalRotationZ(), -100, 1);
}

TEST_F(Rigidbody2DTest, AFrozenBodyStaysPutIgnoresImpulsesAndForgetsItsSpeed) {
    Rigidbody2D* body = Body();
    body->AddForce({100, 100});
    RunFrames(3);
    body->SetFrozen(true);
    Vector3 held = body->transform()->LocalPosition();
    body->AddForce({100, 100});
    body->AddTorque(50);
    RunSeconds(0.5f);
    EXPECT_EQ(body->transform()->LocalPosition(), held);
    EXPECT_EQ(body->transform()->LocalRotationZ(), 0);

    // Released, it starts from rest: only gravity moves it.
    body->SetFrozen(false);
    RunFrames(1);
    EXPECT_EQ(body->Velocity().x, 0);
    EXPECT_LT(body->Velocity().y, 0);
}

}  // namespace
