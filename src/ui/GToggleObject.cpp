/*
 * Switches two objects to opposite states, skipping an unset one.
 */
#include "ui/GToggleObject.h"

void GToggleObject::Set(bool value) {
    if (Active) Active->SetActive(value);
    if (InActive) InActive->SetActive(!value);
}
