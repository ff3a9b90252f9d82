/*
 * Adds back navigation to the click event, looking up GFlow at each click.
 */
#include "ui/GButtonBack.h"

#include "ui/GFlow.h"

void GButtonBack::Awake() {
    GButton::Awake();
    Base.OnClick.Add([] {
        if (GFlow* flow = GFlow::Instance()) flow->OnBack();
    });
}
