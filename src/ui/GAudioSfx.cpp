/*
 * Passes clips and clicks on to the GAudio singleton, and does nothing when there is no instance.
 */
#include "ui/GAudioSfx.h"

#include "ui/GAudio.h"

void GAudioClipSfx::Play() const {
    if (auto* audio = GAudio::Instance()) audio->PlaySfx(AudioClip, Volume, Pitch);
}

void GAudioSourceSfx::Play() const {
    if (auto* audio = GAudio::Instance()) audio->PlaySfx(AudioClip, Volume, Pitch);
}

void GSoundPointer::React() {
    if (auto* audio = GAudio::Instance()) audio->PlayClick();
}
