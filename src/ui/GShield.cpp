/*
 * Finds the shield's canvas, canvas group and button once, in Awake; GScenePopup tests the canvas
 * and button for null before using them.
 */
#include "ui/GShield.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "ui/GButton.h"

void GShield::Awake() {
    ShieldCanvas = GetComponent<engine::Canvas>();
    CanvasGroup = GetComponent<engine::CanvasGroup>();
    Button = GetComponentInChildren<GButton>(true);
}
